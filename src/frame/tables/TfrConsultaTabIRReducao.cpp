/*
 * Shows income tax reductions, with the calculation kinds of the selected one in a detail grid.
 * Each grid has its own container and manager, and RefreshGridAux links them through the two-part
 * key of the current reduction. The kinds are stored as numbers and are put into words only when a
 * cell is shown. FormCreate limits the list to one table when a payroll code edit opened the
 * consult.
 */
#include "frame/tables/TfrConsultaTabIRReducao.h"

#include "frame/tables/CodigoDoMestre.h"
#include "platform/db/Filter.h"
#include "platform/db/SqlIdentifier.h"
#include "platform/screens/paycontrols/TEdit_Codigo_Search_Folha.h"
#include "platform/screens/staff/TPreencheCombosRH.h"

namespace pm {

TfrConsultaTabIRReducao::TfrConsultaTabIRReducao(TComponent* owner) : TfrConsulta_Padrao_Grid(owner) {
    SetCaption("Consulta de dados ^IR (^Redução)");
    fcReducao = Add<TFieldsContainerFolha>("fcReducao");
    fcReducao->AddColuna("BDCODIR", "Tabela de IR").SetChave();
    // The reduction code is a key together with the table, and both are needed to find the kinds
    // in RefreshGridAux.
    fcReducao->AddColuna("BDCODIRRED", "Código").SetChave();
    fcReducao->AddColuna("BDREFIR", "Competência").SetCompetencia();
    fcReducao->AddColuna("BDCODTCA", "Folha avulsa");
    fcReducao->AddColuna("BDDESCTCA", "Descrição folha avulsa");
    fcReducao->SetGrid(grGrid_Padrao_VEK);
    SetExclusao(TExclusaoConsulta::Todos);
    fcItens = Add<TFieldsContainerFolha>("fcItens");
    fcItens->AddColuna("BDDESCTIPOCALC", "Tipo de cálculo");
    fcItens->SetGrid(grGridAggregate);
    // The handler captures nothing from the form: the description depends on the stored number
    // alone.
    grGridAggregate->OnMostraDado = [](TObject*, const std::string& coluna, const DbValue& valor, std::string& texto) {
        // The text is replaced only for a kind that is present; a null or another column keeps
        // what the grid supplied.
        if (SameIdentifier(coluna, "BDDESCTIPOCALC") && !valor.IsNull())
            texto = TPreencheCombosRH::GetDescTipoFolhaCheckList(valor.AsInt32());
    };
}

TDAOFactory* TfrConsultaTabIRReducao::SetDAOFactory() {
    reducoes_ = Possui(TKPXF_TABELAS_TIRREDUCAOMGR::CreateMgr(Servico<DbContext>(), this, false));
    return reducoes_;
}

TDAOFactory* TfrConsultaTabIRReducao::SetDAOFactoryAggregate() {
    // This second manager holds the kinds, so selecting them leaves the current row of reducoes_
    // in place.
    itens_ = Possui(TKPXF_TABELAS_TIRREDITENSMGR::CreateMgr(Servico<DbContext>(), this, false));
    return itens_;
}

// The kinds are queried by table and reduction code, since passing the reduction code alone would
// not tell apart equal codes of different tables.
void TfrConsultaTabIRReducao::RefreshGridAux() { itens_->SelectConsulta(reducoes_->GetCODIR(), reducoes_->GetCODIRRED()); }

void TfrConsultaTabIRReducao::FormCreate() {
    TfrConsulta_Padrao_Grid::FormCreate();
    // From a payroll code edit, the IR table is the plain search edit among its masters.
    const bool deFolha = dynamic_cast<const TEdit_Codigo_Search_Folha*>(Owner()) != nullptr;
    // The type of the owner is tested first, so the masters are searched only for a payroll code
    // edit. For other openers 0 is passed, meaning that no table was chosen.
    reducoes_->Select_Consulta(deFolha ? CodigoDoMestre(Owner(), false) : 0);
}

}  // namespace pm
