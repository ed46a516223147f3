/*
 * Classifies a database failure by searching the engine codes and arguments stored in it. The
 * predicates go through HasEngineCode, which searches the whole list, so a code nested under a
 * more general one counts too.
 */
#include "platform/db/DbErrors.h"

#include <ibase.h>

#include <algorithm>

namespace pm {

bool EDatabaseError::HasEngineCode(intptr_t code) const {
    return std::find(engineCodes_.begin(), engineCodes_.end(), code) != engineCodes_.end();
}

bool EDatabaseError::IsUnknownObject() const {
    return HasEngineCode(isc_dsql_relation_err) || HasEngineCode(isc_dsql_field_err) ||
           HasEngineCode(isc_dsql_procedure_err);
}

bool EDatabaseError::IsDuplicateKey() const {
    return HasEngineCode(isc_unique_key_violation) || HasEngineCode(isc_no_dup);
}

bool EDatabaseError::IsForeignKeyViolation() const { return HasEngineCode(isc_foreign_key); }

std::string EDatabaseError::ForeignKeyTable() const {
    // isc_foreign_key takes the constraint, then its table.
    int n = 0;
    // The counter moves only on isc_foreign_key entries; other codes may lie between.
    for (const auto& [code, argument] : engineArguments_)
        if (code == isc_foreign_key && ++n == 2) return argument;
    return {};
}

}  // namespace pm
