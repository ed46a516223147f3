/*
 * Collects the employee codes of a company that appear in any of three preview tables, reading
 * inside the caller's transaction and leaving it open.
 */
#include "termination/TConsultaPreviaRescisao.h"

#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {

// One table is enough to be listed, and the set holds each code once. The company is bound three
// times, one for each select of the union.
std::set<int> TConsultaPreviaRescisao::ColaboradoresComPrevia(Transaction& t, int empresa) {
    std::set<int> colaboradores;
    for (const DbRow& r : t.Query("select BDCODCOL from KPXF_EMP_TFOLHANORMAL_PREV_RESC where BDCODEMP = ? union "
                                  "select BDCODCOL from KPXF_EMP_TVERBAFN_PREV_RESC where BDCODEMP = ? union "
                                  "select BDCODCOL from KPXF_EMP_TVERBAFN_PREV_RESC_DET where BDCODEMP = ?",
                                  {empresa, empresa, empresa})
                             .rows)
        colaboradores.insert(r[0].AsInt32());
    return colaboradores;
}

}  // namespace pm
