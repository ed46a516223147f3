#include "platform/paycontrols/verbas/TKPX_BASE_TPLA_TCONTRATOMGR.h"

#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"

namespace pm {

bool TKPX_BASE_TPLA_TCONTRATOMGR::DeleteLanc(DbContext& db, int codEmp, int codCol, int codContTi, int codVer) {
    Transaction t(db.Connection(), db.WriteOptions());
    const uint64_t apagadas = t.Execute("delete from KPX_BASE_TPLA_TCONTRATO where BDCODEMP = ? and BDCODCOL = ? and "
                                       "BDCODCONTTI = ? and BDCODVER = ?",
                                       {codEmp, codCol, codContTi, codVer});
    t.Commit();
    return apagadas > 0;
}

}  // namespace pm
