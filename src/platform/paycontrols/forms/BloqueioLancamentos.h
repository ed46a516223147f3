#pragma once
#include <string_view>

namespace pm {

class DbContext;

// Whether the entries of a resource (a screen's lock name, compared without regard to case) are
// locked for the company on the first day of the competence (YYYYMM) for the user: a lock row of
// TBLOQLAN_EMPRESA whose range holds that day (an open end holds every day after its start) and
// that lists the user in TBLOQLAN_USUARIO or lists nobody (then it binds every user).
bool TemBloqueioDeLancamentos(DbContext& db, int empresa, int referencia, std::string_view recurso, int usuario);

}  // namespace pm
