#include "frame/tables/ConsultasTabIr.h"

#include "frame/tables/CadFaixasIr_Padrao.h"
#include "platform/core/Errors.h"
#include "platform/db/Filter.h"
#include "platform/db/SqlIdentifier.h"
#include "platform/paycontrols/forms/SearchEditFolha.h"
#include "platform/staff/screens/CalculationKinds.h"
#include "platform/vekcontrols/SearchEdit.h"
#include "platform/veklink/HostContext.h"

namespace pm {

namespace {

DbContext& BancoDe(const TfrSimples_VEK& consulta) {
    DbContext* db = consulta.Host().Db();
    if (db == nullptr) throw Error(consulta.ClassName() + " precisa do banco de dados do host");
    return *db;
}

// The code typed in a master edit of the edit that opened the consult (its owner), taking only
// masters that are plain search edits or, with `folha`, payroll search edits; 0 when none holds one.
int CodigoDoMestre(const TComponent* opener, bool folha) {
    const auto* edit = dynamic_cast<const TEdit_Codigo_Padrao*>(opener);
    if (edit == nullptr) return 0;
    for (TEdit_Codigo_Padrao* mestre : edit->MasterEdits()) {
        const bool ehFolha = dynamic_cast<TEdit_Codigo_Search_Folha*>(mestre) != nullptr;
        const bool ehBusca = dynamic_cast<TEdit_Codigo_Search_VEK*>(mestre) != nullptr;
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
    fcTabIr->SetPrivilegioForm("TfrCadTabIR");
    fcTabIr->SetGrid(grGrid_Padrao_VEK);
}

TDAOFactory* TfrConsultaTabIr::SetDAOFactory() {
    tabelas_ = TIrMGR::CreateMgr(BancoDe(*this), this, false);
    return tabelas_.get();
}

void TfrConsultaTabIr::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    tabelas_->GetConsultaTabIR();
}

void TfrConsultaTabIr::FormDestroy() {
    TfrConsulta_Padrao_VEK::FormDestroy();
    tabelas_.reset();
}

// --- TfrConsultaTabIrDados ---

TfrConsultaTabIrDados::TfrConsultaTabIrDados(TComponent* owner) : TfrConsulta_Padrao_Grid(owner) {
    SetCaption("Consulta de faixas do IRRF");
    TPreencheCombosRH::SetListaTipo(tipos_);
    fcDadosIr = Add<TFieldsContainerFolha>("fcDadosIr");
    fcDadosIr->AddColuna("BDCODIR", "Tabela de IR").SetChave().SetVisivel(false);
    fcDadosIr->AddColuna("BDCODDIR", "Código competência").SetChave();
    fcDadosIr->AddColuna("bdREFIR", "Referência").SetCompetencia();
    fcDadosIr->AddColuna("bdVALDEPIR", "Valor por dependente");
    fcDadosIr->AddColuna("bdDESCMINIR", "Desconto mínimo");
    fcDadosIr->AddColuna("BDTIPOCALCFIR", "Tipo de cálculo");
    fcDadosIr->AddColuna("BDCODTCA", "Código folha avulsa");
    fcDadosIr->AddColuna("BDDESCTCA", "Descrição folha avulsa");
    fcDadosIr->AddColuna("BDDESCONTOSIMPLIFICADO", "Valor desconto simplificado");
    fcDadosIr->SetPrivilegioForm("TfrCadTabIrrfDados");
    fcDadosIr->SetGrid(grGrid_Padrao_VEK);
    // The kind as its text: a filter typed on the column finds the kinds by their texts.
    grGrid_Padrao_VEK->OnMostraDado = [this](TObject*, const std::string& coluna, const DbValue& valor, std::string& texto) {
        if (SameIdentifier(coluna, "BDTIPOCALCFIR") && !valor.IsNull())
            texto = TPreencheCombosRH::GetDescTipo(tipos_, valor.AsInt32());
    };
    fcFaixasIr = Add<TFieldsContainerFolha>("fcFaixasIr");
    fcFaixasIr->AddColuna("BDORDEMIR", "Ordem");
    fcFaixasIr->AddColuna("BDFAIXAIR", "Faixa");
    fcFaixasIr->AddColuna("BDALIQIR", "Alíquota");
    fcFaixasIr->AddColuna("BDPARCDEDIR", "Parcela a deduzir");
    fcFaixasIr->SetGrid(grGridAggregate);
}

TDAOFactory* TfrConsultaTabIrDados::SetDAOFactory() {
    dados_ = TIrDadosMGR::CreateMgr(BancoDe(*this), this, false);
    return dados_.get();
}

TDAOFactory* TfrConsultaTabIrDados::SetDAOFactoryAggregate() {
    faixas_ = TIrFaixasMGR::CreateMgr(BancoDe(*this), this, false);
    return faixas_.get();
}

void TfrConsultaTabIrDados::RefreshGridAux() { faixas_->GetConsultaFaixasIR(dados_->GetCODIR(), dados_->GetCODDIR()); }

void TfrConsultaTabIrDados::FormCreate() {
    TfrConsulta_Padrao_Grid::FormCreate();
    dados_->GetConsultaIrDados(CodigoDoMestre(Owner(), false));
}

void TfrConsultaTabIrDados::FormDestroy() {
    TfrConsulta_Padrao_Grid::FormDestroy();
    faixas_.reset();
    dados_.reset();
}

// --- TfrConsultaTabIRFaixas ---

TfrConsultaTabIRFaixas::TfrConsultaTabIRFaixas(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de faixas do IRRF");
    fcFaixasIr = Add<TFieldsContainerFolha>("fcFaixasIr");
    fcFaixasIr->AddColuna("BDORDEMIR", "Ordem").SetChave();
    fcFaixasIr->AddColuna("BDFAIXAIR", "Base (a partir de)");
    fcFaixasIr->AddColuna("BDALIQIR", "Alíquota");
    fcFaixasIr->AddColuna("BDPARCDEDIR", "Parcela");
    fcFaixasIr->AddColuna("BDCODDIR", "Código competência");
    fcFaixasIr->SetPrivilegioForm("TfrCadTabIrFaixas");
    fcFaixasIr->SetGrid(grGrid_Padrao_VEK);
}

TDAOFactory* TfrConsultaTabIRFaixas::SetDAOFactory() {
    faixas_ = TIrFaixasMGR::CreateMgr(BancoDe(*this), this, false);
    return faixas_.get();
}

void TfrConsultaTabIRFaixas::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    const auto* opener = dynamic_cast<const TEdit_Codigo_Search_VEK*>(Owner());
    faixas_->GetConsultaFaixasIR(opener != nullptr ? opener->GetSQLEditsMaster() : Filter());
}

void TfrConsultaTabIRFaixas::FormDestroy() {
    TfrConsulta_Padrao_VEK::FormDestroy();
    faixas_.reset();
}

// --- TfrConsultaTabIRReducao ---

TfrConsultaTabIRReducao::TfrConsultaTabIRReducao(TComponent* owner) : TfrConsulta_Padrao_Grid(owner) {
    SetCaption("Consulta de dados ^IR (^Redução)");
    fcReducao = Add<TFieldsContainerFolha>("fcReducao");
    fcReducao->AddColuna("BDCODIR", "Tabela de IR").SetChave();
    fcReducao->AddColuna("BDCODIRRED", "Código").SetChave();
    fcReducao->AddColuna("BDREFIR", "Competência").SetCompetencia();
    fcReducao->AddColuna("BDCODTCA", "Folha avulsa");
    fcReducao->AddColuna("BDDESCTCA", "Descrição folha avulsa");
    fcReducao->SetGrid(grGrid_Padrao_VEK);
    fcItens = Add<TFieldsContainerFolha>("fcItens");
    fcItens->AddColuna("BDDESCTIPOCALC", "Tipo de cálculo");
    fcItens->SetGrid(grGridAggregate);
    grGridAggregate->OnMostraDado = [](TObject*, const std::string& coluna, const DbValue& valor, std::string& texto) {
        if (SameIdentifier(coluna, "BDDESCTIPOCALC") && !valor.IsNull())
            texto = TPreencheCombosRH::GetDescTipoFolhaCheckList(valor.AsInt32());
    };
}

TDAOFactory* TfrConsultaTabIRReducao::SetDAOFactory() {
    reducoes_ = TKPXF_TABELAS_TIRREDUCAOMGR::CreateMgr(BancoDe(*this), this, false);
    return reducoes_.get();
}

TDAOFactory* TfrConsultaTabIRReducao::SetDAOFactoryAggregate() {
    itens_ = TKPXF_TABELAS_TIRREDITENSMGR::CreateMgr(BancoDe(*this), this, false);
    return itens_.get();
}

void TfrConsultaTabIRReducao::RefreshGridAux() { itens_->SelectConsulta(reducoes_->GetCODIR(), reducoes_->GetCODIRRED()); }

void TfrConsultaTabIRReducao::FormCreate() {
    TfrConsulta_Padrao_Grid::FormCreate();
    // From a payroll code edit, the IR table is the plain search edit among its masters.
    const bool deFolha = dynamic_cast<const TEdit_Codigo_Search_Folha*>(Owner()) != nullptr;
    reducoes_->Select_Consulta(deFolha ? CodigoDoMestre(Owner(), false) : 0);
}

void TfrConsultaTabIRReducao::FormDestroy() {
    TfrConsulta_Padrao_Grid::FormDestroy();
    itens_.reset();
    reducoes_.reset();
}

// --- TfrConsultaTabIrReducaoFaixas ---

TfrConsultaTabIrReducaoFaixas::TfrConsultaTabIrReducaoFaixas(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de faixas do IRRF");
    fcFaixasIr = Add<TFieldsContainerFolha>("fcFaixasIr");
    fcFaixasIr->AddColuna("BDCODIR", "Tabela IR").SetChave();
    fcFaixasIr->AddColuna("BDCODIRRED", "Código").SetChave();
    fcFaixasIr->AddColuna("BDREFIR", "Competência").SetCompetencia();
    fcFaixasIr->AddColuna("BDCODFAIXA", "Ordem").SetChave();
    fcFaixasIr->AddColuna("BDVALORATE", "Limite de renda (até)");
    fcFaixasIr->AddColuna("BDLIMITEDED", "Redutor");
    fcFaixasIr->AddColuna("BDINDICE", "Indice");
    fcFaixasIr->SetPrivilegioForm("TfrCadTabIrFaixas");
    fcFaixasIr->SetGrid(grGrid_Padrao_VEK);
    grGrid_Padrao_VEK->OnMostraDado = [](TObject*, const std::string& coluna, const DbValue& valor, std::string& texto) {
        if (SameIdentifier(coluna, "BDINDICE")) texto = FormataNumero(valor, 6);
    };
}

TDAOFactory* TfrConsultaTabIrReducaoFaixas::SetDAOFactory() {
    faixas_ = TKPXF_TABELAS_TIRREDFAIXASMGR::CreateMgr(BancoDe(*this), this, false);
    return faixas_.get();
}

void TfrConsultaTabIrReducaoFaixas::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    int tabela = 0;
    int reducao = 0;
    if (dynamic_cast<const TEdit_Codigo_Search_Folha*>(Owner()) != nullptr) {
        tabela = CodigoDoMestre(Owner(), false);
        reducao = CodigoDoMestre(Owner(), true);
    }
    faixas_->SelectConsultaFaixasIR(tabela, reducao);
}

void TfrConsultaTabIrReducaoFaixas::FormDestroy() {
    TfrConsulta_Padrao_VEK::FormDestroy();
    faixas_.reset();
}

}  // namespace pm
