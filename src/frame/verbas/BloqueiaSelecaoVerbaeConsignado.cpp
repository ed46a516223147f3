/*
 * Tells whether a verba may be picked by hand: the check by code reads the classification from the
 * register and hands it to the check by classification with modo 1.
 */
#include "frame/verbas/BloqueiaSelecaoVerbaeConsignado.h"

#include "platform/dao/TSQLMGR.h"
#include "platform/paycontrols/verbas/ClassificacaoVerba.h"

namespace pm {

namespace {
constexpr std::string_view kConsignados = "0.030.1";
}

bool BloqueiaSelecaoVerbaeConsignado(std::string_view classificacao, int modo) {
    return modo == 1 && ClassificacaoVerba::ComparaClassificacoes(classificacao, kConsignados);
}

bool VerbaBloqueadaParaSelecao(DbContext& db, int codVer) {
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(db);
    sql->CommandText("select V.BDCLAVER from KPX_BASE_TVERBAS V where V.BDCODVER = ?", CommandMode::Open, {codVer});
    // IsEmpty is tested first, so an unregistered code gives false before any field is read.
    return !sql->IsEmpty() && BloqueiaSelecaoVerbaeConsignado(sql->FN("BDCLAVER").AsString(), 1);
}

}  // namespace pm
