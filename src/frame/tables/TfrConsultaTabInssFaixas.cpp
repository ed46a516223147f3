/*
 * Shows INSS bands in a consult grid, each with its order, upper base and rate. FormCreate queries
 * through faixas_, so SetDAOFactory must have stored the manager there first.
 */
#include "frame/tables/TfrConsultaTabInssFaixas.h"

#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

TfrConsultaTabInssFaixas::TfrConsultaTabInssFaixas(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de faixas do INSS");
    fcFaixas = Add<TFieldsContainerFolha>("fcFaixas");
    fcFaixas->AddColuna("BDORDEM", "Ordem").SetChave();
    fcFaixas->AddColuna("BDFAIXAINSS", "Base (até)");
    fcFaixas->AddColuna("BDALIQINSS", "Alíquota");
    fcFaixas->SetGrid(grGrid_Padrao_VEK);
    SetExclusao(TExclusaoConsulta::Todos);
}

TDAOFactory* TfrConsultaTabInssFaixas::SetDAOFactory() {
    faixas_ = Possui(TInssFaixasMGR::CreateMgr(Servico<DbContext>(), this, false));
    return faixas_;
}

void TfrConsultaTabInssFaixas::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    // An owner that is not a search edit gives a null here, and the query then runs with a default
    // Filter() instead of the edit's master conditions.
    const auto* edit = dynamic_cast<const TEdit_Codigo_Search_VEK*>(Owner());
    faixas_->getConsultaInssFaixas(edit != nullptr ? edit->GetSQLEditsMaster() : Filter());
}

}  // namespace pm
