/*
 * Shows the IR tables by code and description in a consult grid, the code being the key;
 * FormCreate loads them through tabelas_, which SetDAOFactory must have set before the query runs.
 */
#include "frame/tables/TfrConsultaTabIr.h"

namespace pm {

TfrConsultaTabIr::TfrConsultaTabIr(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de tabelas de IRRF");
    fcTabIr = Add<TFieldsContainerFolha>("fcTabIr");
    fcTabIr->AddColuna("bdCODIR", "Código").SetChave();
    fcTabIr->AddColuna("BDDESCIR", "Descrição");
    fcTabIr->SetGrid(grGrid_Padrao_VEK);
}

TDAOFactory* TfrConsultaTabIr::SetDAOFactory() {
    tabelas_ = Possui(TIrMGR::CreateMgr(Servico<DbContext>(), this, false));
    return tabelas_;
}

void TfrConsultaTabIr::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    tabelas_->GetConsultaTabIR();
}

}  // namespace pm
