/*
 * Holds the consults of the income tax tables: the tables, their competences, their bands, the
 * reductions and the bands of the reductions. In each one the constructor defines the columns,
 * SetDAOFactory creates the manager, and FormCreate runs the query once the base has prepared the
 * grid. Two of them have a second grid, refreshed by RefreshGridAux from the current row of the
 * first. Apart from the list of tables, they look at the edit that opened them, their owner, to
 * narrow the rows to the codes already typed.
 */
#include "frame/tables/ConsultasTabIr.h"

#include "frame/tables/TfrCadFaixasIr_Padrao.h"
#include "platform/db/Filter.h"
#include "platform/db/SqlIdentifier.h"
#include "platform/paycontrols/forms/TEdit_Codigo_Search_Folha.h"
#include "platform/staff/screens/CalculationKinds.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

namespace {

// The code typed in a master edit of the edit that opened the consult (its owner), taking only
// masters that are plain search edits or, with `folha`, payroll search edits; 0 when none holds one.
int CodigoDoMestre(const TComponent* opener, bool folha) {
    const auto* edit = dynamic_cast<const TEdit_Codigo_Padrao*>(opener);
    // An owner that is no code edit, or no owner at all, gives 0, which callers pass on as no code
    // chosen.
    if (edit == nullptr) return 0;
    for (TEdit_Codigo_Padrao* mestre : edit->MasterEdits()) {
        // Both casts are needed: a payroll search edit also has to pass as a plain search edit to
        // be taken, so ehBusca alone would not tell the two kinds apart.
        const bool ehFolha = dynamic_cast<TEdit_Codigo_Search_Folha*>(mestre) != nullptr;
        const bool ehBusca = dynamic_cast<TEdit_Codigo_Search_VEK*>(mestre) != nullptr;
        // The first match wins, in the order the masters were added. With a plain edit holding 1
        // and a payroll edit holding 12, folha false gives 1 and folha true gives 12. An empty
        // master is passed over rather than returned as 0.
        if (ehBusca && ehFolha == folha && mestre->ValorInformado()) return mestre->ValorInteger();
    }
    return 0;
}

}  // namespace

// --- TfrConsultaTabIr ---

TfrConsultaTabIr::TfrConsultaTabIr(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de tabelas de IRRF");
    fcTabIr = Add<TFieldsContainerFolha>("fcTabIr");
    fcTabIr->AddColuna("bdCODIR", "Código").SetChave();
    fcTabIr->AddColuna("BDDESCIR", "Descrição");
    fcTabIr->SetGrid(grGrid_Padrao_VEK);
}

TDAOFactory* TfrConsultaTabIr::SetDAOFactory() {
    // Possui takes over the manager and gives back the plain pointer kept in the field, so this
    // form has no release of its own to do. The other consults below follow the same pattern.
    tabelas_ = Possui(TIrMGR::CreateMgr(Servico<DbContext>(), this, false));
    return tabelas_;
}

void TfrConsultaTabIr::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    // The base FormCreate has to come first, because tabelas_ is null until SetDAOFactory has run.
    tabelas_->GetConsultaTabIR();
}

// --- TfrConsultaTabIrDados ---

TfrConsultaTabIrDados::TfrConsultaTabIrDados(TComponent* owner) : TfrConsulta_Padrao_Grid(owner) {
    SetCaption("Consulta de faixas do IRRF");
    // Fills the list of kinds that the grid's display handler below searches, so it lives in the
    // form for as long as the grid does.
    TPreencheCombosRH::SetListaTipo(tipos_);
    fcDadosIr = Add<TFieldsContainerFolha>("fcDadosIr");
    // Hidden, yet needed: it is half of the key, and the lower grid is queried with it together
    // with the competence code.
    fcDadosIr->AddColuna("BDCODIR", "Tabela de IR").SetChave().SetVisivel(false);
    fcDadosIr->AddColuna("BDCODDIR", "Código competência").SetChave();
    fcDadosIr->AddColuna("bdREFIR", "Referência").SetCompetencia();
    fcDadosIr->AddColuna("bdVALDEPIR", "Valor por dependente");
    fcDadosIr->AddColuna("bdDESCMINIR", "Desconto mínimo");
    fcDadosIr->AddColuna("BDTIPOCALCFIR", "Tipo de cálculo");
    fcDadosIr->AddColuna("BDCODTCA", "Código folha avulsa");
    fcDadosIr->AddColuna("BDDESCTCA", "Descrição folha avulsa");
    fcDadosIr->AddColuna("BDDESCONTOSIMPLIFICADO", "Valor desconto simplificado");
    fcDadosIr->SetGrid(grGrid_Padrao_VEK);
    SetExclusao(TExclusaoConsulta::Todos);
    // The kind as its text: a filter typed on the column finds the kinds by their texts.
    grGrid_Padrao_VEK->OnMostraDado = [this](TObject*, const std::string& coluna, const DbValue& valor, std::string& texto) {
        // The column name is compared as an identifier rather than as plain text. A null kind
        // leaves the text as the grid prepared it.
        if (SameIdentifier(coluna, "BDTIPOCALCFIR") && !valor.IsNull())
            texto = TPreencheCombosRH::GetDescTipo(tipos_, valor.AsInt32());
    };
    // The second container serves the lower grid. Its columns carry no key, as the rows are there
    // to be read for the competence selected above.
    fcFaixasIr = Add<TFieldsContainerFolha>("fcFaixasIr");
    fcFaixasIr->AddColuna("BDORDEMIR", "Ordem");
    fcFaixasIr->AddColuna("BDFAIXAIR", "Faixa");
    fcFaixasIr->AddColuna("BDALIQIR", "Alíquota");
    fcFaixasIr->AddColuna("BDPARCDEDIR", "Parcela a deduzir");
    fcFaixasIr->SetGrid(grGridAggregate);
}

TDAOFactory* TfrConsultaTabIrDados::SetDAOFactory() {
    dados_ = Possui(TIrDadosMGR::CreateMgr(Servico<DbContext>(), this, false));
    return dados_;
}

TDAOFactory* TfrConsultaTabIrDados::SetDAOFactoryAggregate() {
    faixas_ = Possui(TIrFaixasMGR::CreateMgr(Servico<DbContext>(), this, false));
    return faixas_;
}

// Both codes come from the row the main manager stands on, so the bands follow the selection in
// the upper grid.
void TfrConsultaTabIrDados::RefreshGridAux() { faixas_->GetConsultaFaixasIR(dados_->GetCODIR(), dados_->GetCODDIR()); }

void TfrConsultaTabIrDados::FormCreate() {
    TfrConsulta_Padrao_Grid::FormCreate();
    // Opened from a competence code edit, this takes the table typed in its master: with table 2
    // typed, the query receives 2. It receives 0 when no table was typed or the consult was opened
    // in another way.
    dados_->GetConsultaIrDados(CodigoDoMestre(Owner(), false));
}

// --- TfrConsultaTabIRFaixas ---

TfrConsultaTabIRFaixas::TfrConsultaTabIRFaixas(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de faixas do IRRF");
    fcFaixasIr = Add<TFieldsContainerFolha>("fcFaixasIr");
    // The order alone is the key here, as it is what the opening edit receives; table and
    // competence are already fixed by that edit's masters.
    fcFaixasIr->AddColuna("BDORDEMIR", "Ordem").SetChave();
    fcFaixasIr->AddColuna("BDFAIXAIR", "Base (a partir de)");
    fcFaixasIr->AddColuna("BDALIQIR", "Alíquota");
    fcFaixasIr->AddColuna("BDPARCDEDIR", "Parcela");
    fcFaixasIr->AddColuna("BDCODDIR", "Código competência");
    fcFaixasIr->SetGrid(grGrid_Padrao_VEK);
    SetExclusao(TExclusaoConsulta::Todos);
}

TDAOFactory* TfrConsultaTabIRFaixas::SetDAOFactory() {
    faixas_ = Possui(TIrFaixasMGR::CreateMgr(Servico<DbContext>(), this, false));
    return faixas_;
}

void TfrConsultaTabIRFaixas::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    const auto* opener = dynamic_cast<const TEdit_Codigo_Search_VEK*>(Owner());
    // On the bands screen the order edit has two masters of the same plain kind, so CodigoDoMestre
    // would give just the first of them. The opener's own filter is used instead, and an empty one
    // when the owner is not a search edit.
    faixas_->GetConsultaFaixasIR(opener != nullptr ? opener->GetSQLEditsMaster() : Filter());
}

// --- TfrConsultaTabIRReducao ---

TfrConsultaTabIRReducao::TfrConsultaTabIRReducao(TComponent* owner) : TfrConsulta_Padrao_Grid(owner) {
    SetCaption("Consulta de dados ^IR (^Redução)");
    fcReducao = Add<TFieldsContainerFolha>("fcReducao");
    // A reduction is identified by table and code together, so both are key columns, and both are
    // shown because the list may span several tables.
    fcReducao->AddColuna("BDCODIR", "Tabela de IR").SetChave();
    fcReducao->AddColuna("BDCODIRRED", "Código").SetChave();
    fcReducao->AddColuna("BDREFIR", "Competência").SetCompetencia();
    fcReducao->AddColuna("BDCODTCA", "Folha avulsa");
    fcReducao->AddColuna("BDDESCTCA", "Descrição folha avulsa");
    fcReducao->SetGrid(grGrid_Padrao_VEK);
    SetExclusao(TExclusaoConsulta::Todos);
    // The lower grid lists the calculation kinds that the selected reduction serves.
    fcItens = Add<TFieldsContainerFolha>("fcItens");
    fcItens->AddColuna("BDDESCTIPOCALC", "Tipo de cálculo");
    fcItens->SetGrid(grGridAggregate);
    grGridAggregate->OnMostraDado = [](TObject*, const std::string& coluna, const DbValue& valor, std::string& texto) {
        // Despite its name, the column arrives as the number of the kind and is turned into text
        // here. The names come from the check list of kinds, not from the list used by the
        // competence consult.
        if (SameIdentifier(coluna, "BDDESCTIPOCALC") && !valor.IsNull())
            texto = TPreencheCombosRH::GetDescTipoFolhaCheckList(valor.AsInt32());
    };
}

TDAOFactory* TfrConsultaTabIRReducao::SetDAOFactory() {
    reducoes_ = Possui(TKPXF_TABELAS_TIRREDUCAOMGR::CreateMgr(Servico<DbContext>(), this, false));
    return reducoes_;
}

TDAOFactory* TfrConsultaTabIRReducao::SetDAOFactoryAggregate() {
    itens_ = Possui(TKPXF_TABELAS_TIRREDITENSMGR::CreateMgr(Servico<DbContext>(), this, false));
    return itens_;
}

// The pair of codes of the current reduction selects its kinds; one code without the other would
// not identify it.
void TfrConsultaTabIRReducao::RefreshGridAux() { itens_->SelectConsulta(reducoes_->GetCODIR(), reducoes_->GetCODIRRED()); }

void TfrConsultaTabIRReducao::FormCreate() {
    TfrConsulta_Padrao_Grid::FormCreate();
    // From a payroll code edit, the IR table is the plain search edit among its masters.
    const bool deFolha = dynamic_cast<const TEdit_Codigo_Search_Folha*>(Owner()) != nullptr;
    // With any other opener, 0 is passed and the masters are not looked at, even if it has some.
    reducoes_->Select_Consulta(deFolha ? CodigoDoMestre(Owner(), false) : 0);
}

// --- TfrConsultaTabIrReducaoFaixas ---

TfrConsultaTabIrReducaoFaixas::TfrConsultaTabIrReducaoFaixas(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de faixas do IRRF");
    fcFaixasIr = Add<TFieldsContainerFolha>("fcFaixasIr");
    // Three key columns identify a band: table, reduction code and order. The competence between
    // them is there for the reader and is not part of the key.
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
        // Six decimals are what the entry screen accepts for the index, so a value such as
        // 0,133145 is shown in full instead of being cut to the two decimals of an amount.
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
    // Both codes stay 0 unless a payroll search edit opened the consult, as the order edit of the
    // reduction bands screen does.
    if (dynamic_cast<const TEdit_Codigo_Search_Folha*>(Owner()) != nullptr) {
        tabela = CodigoDoMestre(Owner(), false);
        // The same masters are walked twice, told apart by type: the plain edit holds the table
        // and the payroll one holds the reduction. With table 1 and reduction 12 typed the query
        // gets 1 and 12; with the reduction left blank it gets 1 and 0.
        reducao = CodigoDoMestre(Owner(), true);
    }
    faixas_->SelectConsultaFaixasIR(tabela, reducao);
}

}  // namespace pm
