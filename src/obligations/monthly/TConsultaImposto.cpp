/*
 * Looks up the due day and payment document of one tax, telling a tax that is not stored (no
 * value) from one with null columns (zeros).
 */
#include "obligations/monthly/TConsultaImposto.h"

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/ReadRows.h"

namespace pm {

std::optional<TConsultaImposto::Vencimento> TConsultaImposto::DoImposto(DbContext& db, int64_t imposto) {
    const DbRows r = ReadRows(db, 
       "select coalesce(imp.BDDIAVENCTO, 0), coalesce(imp.BDDOCARRECADACAO, 0) from TIMPOSTO imp where imp.BDCODIMP = ?", {imposto});
    if (r.rows.empty()) return std::nullopt;
    return Vencimento{r.rows[0][0].AsInt32(), r.rows[0][1].AsInt32()};
}

}  // namespace pm
