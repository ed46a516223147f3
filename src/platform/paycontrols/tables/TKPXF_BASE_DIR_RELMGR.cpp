/*
 * Selects the one folder row by its fixed code and hands out its text; the select must run before
 * the getter.
 */
#include "platform/paycontrols/tables/TKPXF_BASE_DIR_RELMGR.h"

#include "platform/core/Texts.h"
#include "platform/db/Filter.h"

namespace pm {

void TKPXF_BASE_DIR_RELMGR::pSelectDiretorioEspelhoResumo() { Select(Filter().Where("BDCODIGO", kCodigo)); }

std::string TKPXF_BASE_DIR_RELMGR::GetDIRETORIO() const {
    if (IsEmpty() || Eof()) return {};
    // A NULL folder reads as empty, like a missing row.
    const DbValue v = FN("BDDIRETORIO").Value();
    return v.IsNull() ? std::string() : std::string(Trim(v.AsString()));
}

}  // namespace pm
