/*
 * Shows the termination reasons in a lookup grid keyed by code. The query runs in FormShow, ahead
 * of the base's own show step, so it is made at each show through the manager that SetDAOFactory
 * left in motivos_.
 */
#include "platform/screens/staff/TfrConsultaPrepResc.h"

#include "platform/db/DbContext.h"
#include "platform/staff/events/TPrepRescMGR.h"

namespace pm {

TfrConsultaPrepResc::TfrConsultaPrepResc(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de motivos de rescisão");
    fcMotivos = Add<TFieldsContainerFolha>("fcMotivos");
    fcMotivos->AddColuna("BDCODPRES", "Código").SetChave();
    fcMotivos->AddColuna("BDDESCPRES", "Descrição");
    fcMotivos->AddColuna("BDCODMOTESRESC", "Motivo eSocial");
    fcMotivos->AddColuna("BDPERCMULTAFGTS", "Multa FGTS (%)");
    fcMotivos->SetGrid(grGrid_Padrao_VEK);
}

TDAOFactory* TfrConsultaPrepResc::SetDAOFactory() {
    motivos_ = Possui(TPrepRescMGR::CreateMgr(Servico<DbContext>(), this));
    return motivos_;
}

void TfrConsultaPrepResc::FormShow() {
    motivos_->SelectConsulta();
    TfrConsulta_Padrao_VEK::FormShow();
}

}  // namespace pm
