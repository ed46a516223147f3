/*
 * Shows the bands of the IR reductions in a consult grid, keyed by table, reduction code and band
 * order together. The constructor sets up the columns and the number format, and FormCreate reads
 * two codes from the opener's masters and hands them to the manager that SetDAOFactory stored in
 * faixas_. That manager must be in place before the query.
 */
#include "frame/tables/TfrConsultaTabIrReducaoFaixas.h"

#include "frame/tables/CodigoDoMestre.h"
#include "frame/tables/TfrCadFaixasIr_Padrao.h"
#include "platform/db/SqlIdentifier.h"
#include "platform/screens/paycontrols/TEdit_Codigo_Search_Folha.h"

namespace pm {

TfrConsultaTabIrReducaoFaixas::TfrConsultaTabIrReducaoFaixas(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de faixas do IRRF");
    fcFaixasIr = Add<TFieldsContainerFolha>("fcFaixasIr");
    fcFaixasIr->AddColuna("BDCODIR", "Tabela IR").SetChave();
    fcFaixasIr->AddColuna("BDCODIRRED", "Código").SetChave();
    fcFaixasIr->AddColuna("BDREFIR", "Competência").SetCompetencia();
    fcFaixasIr->AddColuna("BDCODFAIXA", "Ordem").SetChave();
    fcFaixasIr->AddColuna("BDVALORATE", "Limite de renda (até)");
    fcFaixasIr->AddColuna("BDLIMITEDED", "Redutor");
    fcFaixasIr->AddColuna("BDINDICE", "Índice");
    fcFaixasIr->SetGrid(grGrid_Padrao_VEK);
    SetExclusao(TExclusaoConsulta::Todos);
    grGrid_Padrao_VEK->OnMostraDado = [](TObject*, const std::string& coluna, const DbValue& valor, std::string& texto) {
        // The index is written with FormataNumero's argument of 6; the other columns keep the text
        // the grid gives them.
        if (SameIdentifier(coluna, "BDINDICE")) texto = FormataNumero(valor, 6);
    };
}

TDAOFactory* TfrConsultaTabIrReducaoFaixas::SetDAOFactory() {
    faixas_ = Possui(TKPXF_TABELAS_TIRREDFAIXASMGR::CreateMgr(Servico<DbContext>(), this, false));
    return faixas_;
}

void TfrConsultaTabIrReducaoFaixas::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    int tabela = 0;
    int reducao = 0;
    // Both codes stay 0 when the owner is not a payroll code edit. The flag passed to
    // CodigoDoMestre tells the two lookups apart: false for the table, true for the reduction.
    if (dynamic_cast<const TEdit_Codigo_Search_Folha*>(Owner()) != nullptr) {
        tabela = CodigoDoMestre(Owner(), false);
        reducao = CodigoDoMestre(Owner(), true);
    }
    faixas_->SelectConsultaFaixasIR(tabela, reducao);
}

}  // namespace pm
