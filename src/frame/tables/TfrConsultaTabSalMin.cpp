/*
 * Shows the minimum wage of each competence in a consult grid whose key is the competence itself;
 * FormCreate runs the base setup and then queries through salMin_, which SetDAOFactory must have
 * set by then.
 */
#include "frame/tables/TfrConsultaTabSalMin.h"


namespace pm {

TfrConsultaTabSalMin::TfrConsultaTabSalMin(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de salários mínimos");
    fcSalMin = Add<TFieldsContainerFolha>("fcSalMin");
    fcSalMin->AddColuna("bdREFSM", "Referência").SetChave().SetCompetencia();
    fcSalMin->AddColuna("bdSALMIN", "Salário mínimo");
    fcSalMin->SetGrid(grGrid_Padrao_VEK);
}

TDAOFactory* TfrConsultaTabSalMin::SetDAOFactory() {
    salMin_ = Possui(TSalMinMGR::CreateMgr(Servico<DbContext>(), this, false));
    return salMin_;
}

void TfrConsultaTabSalMin::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    salMin_->GetConsultaSalMin();
}

}  // namespace pm
