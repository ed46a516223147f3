#include "calc/individual/VerbaZeradaDaPlanilha.h"

#include "platform/paycontrols/model/TVerbaCalc.h"
#include "platform/paycontrols/verbas/TKPX_BASE_TPLA_TCONTRATOMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Events.h"

namespace pm {
namespace {

// The origins a worksheet of entries gives: the entry's reference, its cost-centre split, the hour
// card and the entry's value.
bool DaPlanilha(TOrVerba origem) {
    return origem == TOrVerba::tovPlanLanc || origem == TOrVerba::tovCartaoPonto || origem == TOrVerba::tovPlanLancRateio ||
           origem == TOrVerba::tovPlanLancValor;
}

}  // namespace

bool ConfirmaVerbaZeradaDaPlanilha(TComponent& tela, DbContext& db, int codEmp, int codCol, int codContTi,
                                   const TVerbaCalc& verba) {
    if (!DaPlanilha(verba.FOrVerba)) return true;
    const int resposta = MessageDlgVEK(&tela, "Esta verba está lançada na planilha de lançamentos.\rO que fazer?",
                                       TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel},
                                       {"Apenas zerar a verba no cálculo", "Zerar a verba e apagar da planilha", "Cancelar"});
    if (resposta == mrYes) return true;
    if (resposta != mrNo) return false;
    TKPX_BASE_TPLA_TCONTRATOMGR::DeleteLanc(db, codEmp, codCol, codContTi, verba.codigo);
    return true;
}

}  // namespace pm
