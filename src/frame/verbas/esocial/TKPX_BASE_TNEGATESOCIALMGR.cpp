#include "frame/verbas/esocial/TKPX_BASE_TNEGATESOCIALMGR.h"

#include "platform/db/Transaction.h"

namespace pm {

std::unique_ptr<TKPX_BASE_TNEGATESOCIALMGR> TKPX_BASE_TNEGATESOCIALMGR::CreateMgrFirst0(DbContext& db, TComponent* owner,
                                                                                         bool cad) {
    auto mgr = CreateMgr(db, owner, cad);
    mgr->OpenEmpty();
    return mgr;
}

void TKPX_BASE_TNEGATESOCIALMGR::DeleteConfigVerba(Transaction& t, int codigoNegativa) const {
    t.Execute("delete from KPX_BASE_TNEGATESOCIAL where BDCODVERNEG = ?", {codigoNegativa});
}

}  // namespace pm
