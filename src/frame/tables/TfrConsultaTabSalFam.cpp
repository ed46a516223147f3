#include "frame/tables/TfrConsultaTabSalFam.h"


namespace pm {

TfrConsultaTabSalFam::TfrConsultaTabSalFam(TComponent* owner) : TfrConsulta_Padrao_Grid(owner) {
    SetCaption("Consulta de salários família");
    fcSalFam = Add<TFieldsContainerFolha>("fcSalFam");
    fcSalFam->AddColuna("bdREFSF", "Referência").SetChave().SetCompetencia();
    fcSalFam->SetGrid(grGrid_Padrao_VEK);
    grGridAggregate->SetColunas({{"bdBASESF", "Base (até)"}, {"bdVALSF", "Valor"}});
    // No deletion here: a row is a whole competence, which the consult's row deletion cannot
    // remove; its bands are deleted on the table's screen or in the bands consult.
}

TDAOFactory* TfrConsultaTabSalFam::SetDAOFactory() {
    competencias_ = Possui(TSalFamFaixasMGR::CreateMgr(Servico<DbContext>(), this, false));
    return competencias_;
}

TDAOFactory* TfrConsultaTabSalFam::SetDAOFactoryAggregate() {
    faixas_ = Possui(TSalFamFaixasMGR::CreateMgr(Servico<DbContext>(), this, false));
    return faixas_;
}

void TfrConsultaTabSalFam::RefreshGridAux() { faixas_->GetConsultaSalFamFaixas(competencias_->GetREFSF()); }

void TfrConsultaTabSalFam::FormCreate() {
    TfrConsulta_Padrao_Grid::FormCreate();
    competencias_->GetConsultaSalFamFaixasPrincipal();
}

}  // namespace pm
