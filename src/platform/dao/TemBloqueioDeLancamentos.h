#pragma once
#include <string_view>

namespace pm {

class DbContext;
class TDateTime_VEK;

// Whether the host's entry locks forbid the user to enter or calculate under the resource
// `recurso` (a screen name, compared in upper case) for the company in the competence YYYYMM: a
// lock row of the resource for the company whose range (both ends locked, an end left empty
// open) touches a day of the month, and that applies to the user (it lists no user, or lists
// this one).
bool TemBloqueioDeLancamentos(DbContext& db, int empresa, int referencia, std::string_view recurso, int usuario);
// The same for one day: a lock whose range holds the date.
bool TemBloqueioDeLancamentos(DbContext& db, int empresa, const TDateTime_VEK& data, std::string_view recurso, int usuario);

}  // namespace pm
