/*
 * Reads which pay items play which role in a relation's field, both for the grid and for the check
 * that the configuration is complete.
 */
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

bool TKPX_BASE_TPREPVERBAS_RELMGR::Select_VerificacaoRelatorio(int relacao, int campo) {
    // Grouping gives one row per distinct role and no row when nothing is configured; a bare count
    // would give a row even then, and IsEmpty could not tell.
    CommandText("select R.BDTIPOCODVERREL, count(*) QTD from KPX_BASE_TPREPVERBAS_REL R where R.BDCODREL = ? and "
                "R.BDCAMPOREL = ? group by R.BDTIPOCODVERREL",
                CommandMode::Open, {relacao, campo});
    if (relacao != kRelacao13Ferias) return IsEmpty();
    bool ferias = false, umTerco = false;
    for (First(); !Eof(); Next()) {
        // A null role becomes empty text and so matches neither role.
        const std::string papel = FN("BDTIPOCODVERREL").IsNull() ? std::string() : FN("BDTIPOCODVERREL").AsString();
        ferias = ferias || papel == "0";
        umTerco = umTerco || papel == "1";
    }
    // True means still incomplete: roles 0 and 2 give true because the third is missing, while 0,
    // 1 and 3 give false.
    return !(ferias && umTerco);
}

}  // namespace pm
