#include "platform/staff/registers/TKPX_BASE_TPREPVERBAS_RELMGR.h"

namespace pm {

std::unique_ptr<TKPX_BASE_TPREPVERBAS_RELMGR> TKPX_BASE_TPREPVERBAS_RELMGR::CreateMgrFirst0(DbContext& db,
                                                                                            TComponent* owner, bool cad) {
    auto mgr = CreateMgr(db, owner, cad);
    mgr->OpenEmpty();
    return mgr;
}

void TKPX_BASE_TPREPVERBAS_RELMGR::Select_ConsultaGridCadastro(int relacao, int campo) {
    CommandText(
        "select R.BDCODREL, R.BDCAMPOREL, R.BDCODVER, V.BDDESCVER, R.BDTIPOCODVERREL from KPX_BASE_TPREPVERBAS_REL R "
        "left join KPX_BASE_TVERBAS V on V.BDCODVER = R.BDCODVER where R.BDCODREL = ? and R.BDCAMPOREL = ? "
        "order by R.BDCODVER",
        CommandMode::Open, {relacao, campo});
}

}  // namespace pm
