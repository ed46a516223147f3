/*
 * Shows the banks in a lookup grid keyed by code. SetDAOFactory creates the manager and keeps it
 * in bancos_, which is null until then, so it must run before FormCreate asks for the list.
 */
#include "platform/screens/staff/TfrConsultaBancos.h"

#include "platform/staff/registers/TBancosMGR.h"

namespace pm {

TfrConsultaBancos::TfrConsultaBancos(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de bancos");
    fcBancos = Add<TFieldsContainerFolha>("fcBancos");
    fcBancos->AddColuna("BDCODBAN", "Código").SetChave();
    fcBancos->AddColuna("BDNOMBAN", "Banco");
    fcBancos->SetGrid(grGrid_Padrao_VEK);
}

TDAOFactory* TfrConsultaBancos::SetDAOFactory() {
    bancos_ = Possui(TBancosMGR::CreateMgr(Servico<DbContext>(), this, false));
    return bancos_;
}

void TfrConsultaBancos::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    bancos_->getConsultaBancos();
}

}  // namespace pm
