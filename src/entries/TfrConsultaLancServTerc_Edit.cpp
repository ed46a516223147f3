/*
 * Reuses the inherited services consult, replacing only its query so that the competence from the
 * host context joins company and third party.
 */
#include "entries/TfrConsultaLancServTerc_Edit.h"

#include "platform/paycontrols/autonomo/TKPX_BASE_TSERVTERCMGR.h"
#include "platform/veklink/THostContext.h"

namespace pm {

TfrConsultaLancServTerc_Edit::TfrConsultaLancServTerc_Edit(TComponent* owner)
    : TfrConsultaLancamentoServicosTerc(owner, true) {}

void TfrConsultaLancServTerc_Edit::getConsulta(int empresa, int terceiro) {
    servicos_->getConsulta(empresa, terceiro, Host().GetRefMicro());
}

}  // namespace pm
