#pragma once
#include <cstdint>
#include <string_view>

namespace pm {

class DbContext;
class TComponent;

// The usage counter of the screens' features (table TCONTADOR_RECURSOS): after a confirmed save
// or a finished run a screen counts one use of a numbered feature, keyed by its class, the
// feature and the system kind (2 for payroll).
struct TResourceCountVEK {
    // One use, committed at once. The count never stands in the user's way: a failure (no
    // database, a held row) goes to the technical log and the screen goes on.
    static void Increment(const TComponent& form, int recurso, int tipo);
    // The uses counted so far.
    static int64_t Count(DbContext& db, std::string_view form, int recurso, int tipo);
};

}  // namespace pm
