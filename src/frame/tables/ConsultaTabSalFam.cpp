/*
 * Shows the family allowance in two grids: the competences in the main one and, below, the bands
 * of the competence selected. Two managers of the same class feed them, so reading the bands does
 * not move the list of competences. RefreshGridAux links the two by passing the current competence
 * to the bands query.
 */
#include "frame/tables/ConsultaTabSalFam.h"

#include "platform/core/Errors.h"
#include "platform/veklink/HostContext.h"

namespace pm {

TfrConsultaTabSalFam::TfrConsultaTabSalFam(TComponent* owner) : TfrConsulta_Padrao_Grid(owner) {
    SetCaption("Consulta de salários família");
    fcSalFam = Add<TFieldsContainerFolha>("fcSalFam");
    fcSalFam->AddColuna("bdREFSF", "Referência").SetChave().SetCompetencia();
    fcSalFam->SetPrivilegioForm("TfrCadTabSalFamilia");
    fcSalFam->SetGrid(grGrid_Padrao_VEK);
    grGridAggregate->SetColunas({{"bdBASESF", "Base (até)"}, {"bdVALSF", "Valor"}});
    // A row here is a whole competence, which the consult's row deletion cannot remove: its bands
    // are deleted on the table's screen or in the bands consult.
    spExcluir->SetVisible(false);
    spExcluirTodos->SetVisible(false);
}

TDAOFactory* TfrConsultaTabSalFam::SetDAOFactory() {
    DbContext* db = Host().Db();
    if (db == nullptr) throw Error("A consulta de salários família precisa do banco de dados do host");
    competencias_ = TSalFamFaixasMGR::CreateMgr(*db, this, false);
    return competencias_.get();
}

TDAOFactory* TfrConsultaTabSalFam::SetDAOFactoryAggregate() {
    // The database is not tested here: SetDAOFactory does that and is relied on to run first.
    faixas_ = TSalFamFaixasMGR::CreateMgr(*Host().Db(), this, false);
    return faixas_.get();
}

// Reads the competence from the row the main manager stands on, so it has to run again whenever
// that row changes.
void TfrConsultaTabSalFam::RefreshGridAux() { faixas_->GetConsultaSalFamFaixas(competencias_->GetREFSF()); }

void TfrConsultaTabSalFam::FormCreate() {
    TfrConsulta_Padrao_Grid::FormCreate();
    competencias_->GetConsultaSalFamFaixasPrincipal();
}

void TfrConsultaTabSalFam::FormDestroy() {
    TfrConsulta_Padrao_Grid::FormDestroy();
    faixas_.reset();
    competencias_.reset();
}

}  // namespace pm
