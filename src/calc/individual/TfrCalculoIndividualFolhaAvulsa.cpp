/*
 * Calculates, shows, saves and deletes one employee's loose payroll, keyed by company, employee,
 * payroll type and a full date. Entering the grid checks the type; ExisteFolha then looks the key
 * up, and the screen takes either the stored payroll (CarregaFolha) or a run of the engine
 * (CalculaFolha, RecalculaFolha). FCarregou tells which of the two is shown, and both the verbas
 * handed out and the accounting view depend on it. A run stays pending in FCalculo until
 * GravaFolha commits it or RollbackCalculo gives it up.
 */
#include "calc/individual/TfrCalculoIndividualFolhaAvulsa.h"

#include "calc/individual/TEventosRescisaoCalculo.h"
#include "calc/individual/abas/TSqlHistorico.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/TCalculo_FolhaAvulsa.h"
#include "platform/screens/paycontrols/TStringGrid_Calculo.h"
#include "platform/screens/paycontrols/TObjetoNaLista.h"
#include "platform/screens/paycontrols/TfrConsultaContabilizacao.h"
#include "platform/paycontrols/verbas/TFichaIRRFMGR.h"
#include "platform/paycontrols/verbas/TKPXF_EMP_TFOLHAAVULSAMGR.h"
#include "platform/paycontrols/verbas/TKPXF_EMP_TVERBAFAMGR.h"
#include "platform/paycontrols/verbas/TKPX_BASE_TTIPOCALCAVULMGR.h"
#include "platform/staff/contract/TParCalculo.h"
#include "platform/staff/contract/TTabelasCalculo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/Events.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPageControl.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TTabSheet.h"
#include "platform/vekcontrols/TDateTime_Padrao_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TInteger_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/TString_Padrao_VEK.h"
#include "platform/vekcontrols2/TRemuneracaoESocial.h"
#include "platform/vekcontrols2/TevtPadraoVEK.h"

namespace pm {
namespace {

// The owner whose four raw values open a stored loose payroll at once.
constexpr std::string_view kResumoESocial = "FRRELATORIORESUMOESOCIAL";

}  // namespace

TfrCalculoIndividualFolhaAvulsa::TfrCalculoIndividualFolhaAvulsa(TComponent* owner) : TfrPadraoCalculo_Individual(owner) {
    SetCaption("Cálculo de folha avulsa");
    // The log lines take the caption of the date through lbReferencia, so it has to point at the
    // label renamed here.
    lbReferencia = lbREFFN;
    lbREFFN->SetCaption("Data:");
    edREFFN->SetTipo(TTipoData::tdData);
    edREFFN->SetHint("Data do cálculo | F2 - Traz a data atual / Barra de espaço - Limpa o campo");

    lbCODTCA = Add<TLabel>("lbCODTCA");
    lbCODTCA->SetCaption("Tipo folha avulsa:");
    edCODTCA = Add<TEdit_Codigo_Search_VEK>("edCODTCA");
    edCODTCA->SetPesquisa("KPX_BASE_TTIPOCALCAVUL", "BDCODTCA", "BDDESCTCA");
    edCODTCA->SetMaxLength(4);
    edCODTCA->SetAceitaVazio(false);
    edCODTCA->SetAceitaZero(false);
    edCODTCA->OnChange = [this](TObject* sender) { ChaveAlterada(sender); };
    // An exit flagged by GetExitAcima, or an edit already inconsistent, skips both the description
    // and the check. Otherwise a refused type aborts the exit, after TipoValido has shown its
    // message.
    edCODTCA->OnExit = [this](TObject*) {
        if (edCODTCA->GetExitAcima() || edCODTCA->Inconsistente()) return;
        pnCODTCA->SetCaption(edCODTCA->Descricao());
        if (!TipoValido(true)) Abort();
    };
    pnCODTCA = Add<TPanel>("pnCODTCA");
    sbCODTCA = Add<TSpeedButton>("sbCODTCA");
    sbCODTCA->SetCaption("...");
    sbCODTCA->SetHint("Consulta de tipos de folha avulsa (F9)");
    sbCODTCA->OnClick = [this](TObject*) { edCODTCA->AbreConsulta(); };
    // The type's row comes under the employee, before the date and the grid, as the tab order goes.
    PoeAbaixoDosCampos({lbREFFN, edREFFN, sgVerbas, pcCalculo, sbStatus});
    // The type is chosen before the date, whose exit enters the grid.
    std::vector<TWinControl*> ordem;
    // The type is skipped where it stands and put in just before the date, so it enters the list
    // once: children A, edREFFN, B, edCODTCA become A, edCODTCA, edREFFN, B.
    for (TWinControl* c : TabChildren()) {
        if (c == edCODTCA) continue;
        if (c == edREFFN) ordem.push_back(edCODTCA);
        ordem.push_back(c);
    }
    // The whole list is renumbered from 0, so no two of these controls share a tab position.
    for (size_t i = 0; i < ordem.size(); ++i) ordem[i]->SetTabOrder(static_cast<int>(i));

    pnDescContab = Valor(tsBases, "pnDescContab", "Contabilização:", "Contabilização");
    pnDescContab->SetHint("Contabilização | Clique para ver os lançamentos contábeis do cálculo");
    pnDescContab->OnClick = Method(this, &TfrCalculoIndividualFolhaAvulsa::pnDescContabClick);
    // The worksheet button is usable only from a successful entry into the grid, in
    // BeforeGridVerbasEnter, until the grid is left.
    sgVerbas->OnExit = [this](TObject*) { spPlanilhaLancamento->SetEnabled(false); };
}

TfrCalculoIndividualFolhaAvulsa::~TfrCalculoIndividualFolhaAvulsa() = default;

// Creates the managers and the engine that the other methods use without testing for null, so it
// must run before them.
void TfrCalculoIndividualFolhaAvulsa::FormCreate() {
    TfrPadraoCalculo_Individual::FormCreate();
    DbContext& db = Db();
    FDAOFolhaAvulsa = Possui(TKPXF_EMP_TFOLHAAVULSAMGR::CreateMgr(db, this, false));
    // A second manager of the same table: the accounting view queries through this one, and
    // FDAOFolhaAvulsa keeps the row that CarregaFolha and ExcluiFolha read.
    FConsContabilizacaoMGR = Possui(TKPXF_EMP_TFOLHAAVULSAMGR::CreateMgr(db, this, false));
    FDAOFichaIR = Possui(TFichaIRRFMGR::CreateMgr(db, this, false));
    GetDAOVerbas();
    FCalculo = TCalculo_FolhaAvulsa::Create(db, this, "dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON", 0, 0);
    FCalculo->pGravaCalculo(false);
    FCalculo->FIndividual = true;
    // The engine reports into its own list, which Executa copies to the screen's list after a run.
    FCalculo->SetInconsistencia(inconsistenciasMotor_);
    edREFFN->SetData(Host().DataAtual());
    FCarregou = false;
    pcCalculo->SetActivePage(tsHistorico);
}

// Only year and month are compared: with today 20 March, a typed 5 March stays, while 28 February
// gives way to 20 March. Validity is tested first, so the date is not read from an edit that holds
// none.
void TfrCalculoIndividualFolhaAvulsa::FormShow() {
    TfrPadraoCalculo_Individual::FormShow();
    // the session's competence the frame typed gives way to the day
    if (!edREFFN->ValidaData() || edREFFN->GetData().GetAnoMes() != Host().DataAtual().GetAnoMes())
        edREFFN->SetData(Host().DataAtual());
}

void TfrCalculoIndividualFolhaAvulsa::FormDestroy() {
    TfrPadraoCalculo_Individual::FormDestroy();
    // The engine is null from here on, which is why SaiDoCalculo and TemCalculoPendente test it
    // before use.
    FCalculo.reset();
}

TKPXF_EMP_TVERBAFAMGR* TfrCalculoIndividualFolhaAvulsa::GetDAOVerbas() {
    // Created at the first call and kept; the pointer returned is not the caller's to free.
    if (FDAOVerbaFA == nullptr) FDAOVerbaFA = Possui(TKPXF_EMP_TVERBAFAMGR::CreateMgr(Db(), this, false));
    return FDAOVerbaFA;
}

int TfrCalculoIndividualFolhaAvulsa::TipoFolha() const { return edCODTCA->ValorInteger(); }

TDateTime_VEK TfrCalculoIndividualFolhaAvulsa::Data() const {
    // Text that is not a valid date gives an empty date instead of an error.
    return edREFFN->ValidaData() ? edREFFN->GetData() : TDateTime_VEK();
}

std::string TfrCalculoIndividualFolhaAvulsa::ChaveCalculo() const {
    // two types on one date are two loose payrolls
    return TfrPadraoCalculo_Individual::ChaveCalculo() + "|" + std::to_string(TipoFolha());
}

// Tests from the cheapest to the dearest: blank, zero, then the database for a registered and an
// active type. The first failure decides the message, and avisa false gives the same answer
// silently. The active flag is read only after the select has found the row.
bool TfrCalculoIndividualFolhaAvulsa::TipoValido(bool avisa) {
    const auto recusa = [&](const char* texto) {
        if (avisa) DlgWarOk(this, texto);
        return false;
    };
    if (!edCODTCA->ValorInformado()) return recusa("Informe o tipo de folha avulsa.");
    if (TipoFolha() == 0) return recusa("O tipo de folha avulsa não pode ser zero.");
    auto tipos = TKPX_BASE_TTIPOCALCAVULMGR::CreateMgr(Db(), this, false);
    if (!tipos->Select_CalculoInd(TipoFolha())) return recusa("Tipo de folha avulsa não cadastrado!");
    if (!tipos->GetATIVO()) return recusa("Tipo de folha avulsa inativo!");
    return true;
}

// The eSocial summary report opens a stored loose payroll with four raw values: company, employee,
// type and the date as text; each is typed in its edit in turn and the grid entered.
void TfrCalculoIndividualFolhaAvulsa::SetListaObj(const TListaObj& lista) {
    TfrPadraoCalculo_Individual::SetListaObj(lista);
    const std::string dono = Owner() != nullptr ? ToUpper(Owner()->Name()) : std::string();
    // The owner's name is compared in upper case and by its beginning, so a suffix on the name
    // still matches. Any other owner or count leaves the list to the base class alone.
    if (lista.Count() != 4 || !dono.starts_with(kResumoESocial)) return;
    const auto* empresa = lista.As<TInteger_VEK>(0);
    const auto* colaborador = lista.As<TInteger_VEK>(1);
    const auto* tipo = lista.As<TInteger_VEK>(2);
    const auto* data = lista.As<TString_Padrao_VEK>(3);
    // One value of an unexpected type stops here, before any edit is touched, so the key is never
    // half typed.
    if (!empresa || !colaborador || !tipo || !data) return;
    const std::pair<TEdit_Codigo_Search_VEK*, int64_t> codigos[] = {
        {edCODEMP, empresa->GetValor()}, {edCODCOL, colaborador->GetValor()}, {edCODTCA, tipo->GetValor()}};
    // The order matters: company, then employee, then type, each focused before it gets its value,
    // as a person would type them.
    for (const auto& [edit, valor] : codigos) {
        if (edit->CanFocus()) edit->SetFocus();
        edit->Vale(valor);
        edit->AtualizaDescricao();
    }
    pnCODTCA->SetCaption(edCODTCA->Descricao());
    if (edREFFN->CanFocus()) edREFFN->SetFocus();
    edREFFN->SetText(data->GetValor());
    // Moving the focus to the grid goes through the same entry checks as a person's, so a refused
    // type stops this opening too.
    if (sgVerbas->CanFocus()) sgVerbas->SetFocus();
}

void TfrCalculoIndividualFolhaAvulsa::pInicioContabilizacao() {
    TfrPadraoCalculo_Individual::pInicioContabilizacao();
    // Emptied at the start so that the totals weighed in pFimContabilizacao hold nothing of the
    // run before.
    FCalculo->GetContabilizacao().ClearContabilizacao();
    FCalculo->FBuscaContab = true;
    FCalculo->FBuscaVerbas = true;
}

void TfrCalculoIndividualFolhaAvulsa::pFimContabilizacao() {
    TfrPadraoCalculo_Individual::pFimContabilizacao();
    // the run's accounting balances by construction: earnings on the debit side, net pay and
    // deductions on the credit side
    if (TemCalculoPendente() && !FCalculo->GetContabilizacao().Debito_Credito_Lote_OK())
        InconsistenciasCalc->Add_Atencao("A contabilização do cálculo não fecha: débito " +
                                         FCalculo->GetContabilizacao().FValor_Debito.ToString(2) + ", crédito " +
                                         FCalculo->GetContabilizacao().FValor_Credito.ToString(2) + ".");
}

void TfrCalculoIndividualFolhaAvulsa::SetListaObjBases(TListaObj& lista) {
    TfrPadraoCalculo_Individual::SetListaObjBases(lista);
    // Selected again at each opening, so the IR sheet follows the key now typed.
    FDAOFichaIR->Select_Calculo_FolhaAvulsa_PLR(Empresa(), Colaborador(), TipoFolha(), Data());
    lista.Add(std::make_shared<TObjetoNaLista<TFichaIRRFMGR>>(*FDAOFichaIR));
}

void TfrCalculoIndividualFolhaAvulsa::CarregaPlanilhaLancamentos() {
    if (!spPlanilhaLancamento->Visible()) return;
    // The list carries no names, so the order is the contract with the worksheet: company,
    // employee, date, type.
    TListaObj lista;
    lista.Add(edCODEMP);
    lista.Add(edCODCOL);
    lista.Add(std::make_shared<TDateTime_Padrao_VEK>(Data()));
    lista.Add(edCODTCA);
    // What the worksheet entered changes the payroll: it is calculated again when it closes.
    TWeakRef<TStringGrid_Calculo> grade(sgVerbas);
    // The callback holds the grid weakly: if the grid is gone when the worksheet closes, nothing
    // is recalculated.
    TPackages_Padrao_VEK::CarregaFormParamsObj(GetFormPlanilha(), this, lista, nullptr, [grade](TForm&) {
        if (TStringGrid_Calculo* g = grade.Get()) g->ExecuteCtrlF5();
    });
}

void TfrCalculoIndividualFolhaAvulsa::BeforeGridVerbasEnter(bool& pode) {
    TfrPadraoCalculo_Individual::BeforeGridVerbasEnter(pode);
    // A refusal by the base class stands, and the type is not checked on top of it, so the person
    // gets one message.
    if (!pode) return;
    // a payroll of no type would pay nothing of its own: the type edit's refusal, before the grid
    if (!TipoValido(true)) {
        pode = false;
        if (edCODTCA->CanFocus()) edCODTCA->SetFocus();
        return;
    }
    ChaveNaGrade();
    spPlanilhaLancamento->SetEnabled(true);
}

void TfrCalculoIndividualFolhaAvulsa::MontaInterfaceCalculo() {
    TfrPadraoCalculo_Individual::MontaInterfaceCalculo();
    // Set after the base class has done its own set-up, so this value is the one that stands.
    FPermiteDemitidos = true;
}

void TfrCalculoIndividualFolhaAvulsa::SaiDoCalculo() {
    if (FCalculo) FCalculo->FreeCalc();
}

void TfrCalculoIndividualFolhaAvulsa::RollbackCalculo() { FCalculo->RollbackCalculo(); }

// Must run before CarregaFolha: it positions FDAOFolhaAvulsa on the header row and fills
// armazenadas_, both of which CarregaFolha reads. The verbas are cleared first, so a key with no
// payroll leaves none of the previous one behind.
bool TfrCalculoIndividualFolhaAvulsa::ExisteFolha() {
    armazenadas_.Clear();
    FCarregou = FDAOFolhaAvulsa->TemFolhaNaData(Empresa(), Colaborador(), TipoFolha(), Data());
    if (!FCarregou) return false;
    GetDAOVerbas()->Select_CalculoIndividual(Empresa(), Colaborador(), TipoFolha(), Data());
    armazenadas_ = FDAOVerbaFA->Verbas();
    return true;
}

void TfrCalculoIndividualFolhaAvulsa::CarregaFolha() {
    const TKPXF_EMP_TFOLHAAVULSAMGR& f = *FDAOFolhaAvulsa;
    TBasesFolha& b = FBasesFolha;
    // Reset first, so a base that the loose payroll does not fill keeps its default and not the
    // figure of the calculation shown before.
    b = TBasesFolha();
    b.FSalarioBase = f.GetSALBASEFA();
    b.FBaseINSSN = f.Valor("BDBINSSFA");
    b.FValorINSSN = f.Valor("BDINSSFA");
    b.FBaseFGTSN = f.Valor("BDBFGTSFA");
    b.FValorFGTSN = f.Valor("BDFGTSFA");
    b.FBaseIRN = f.Valor("BDBIRRFFA");
    b.FValorIRN = f.Valor("BDIRRFFA");
    b.FValorSalFam = f.Valor("BDSALFAMFA");
    b.FBaseRais = f.Valor("BDBRAISFA");
    b.FValorDepN = f.Valor("BDDEPFA");
    b.FBaseINSS13 = f.Valor("BDBINSS13FA");
    b.FValorINSS13 = f.Valor("BDINSS13FA");
    b.FBaseFGTS13 = f.Valor("BDBFGTS13FA");
    b.FValorFGTS13 = f.Valor("BDFGTS13FA");
    b.FBaseIR13 = f.Valor("BDBIRRF13FA");
    b.FValorIR13 = f.Valor("BDIRRF13FA");
    FLiquido = f.GetLIQUIDO();
    TContabilizacaoMGR contabilizacao;
    // Debit and credit are not read from the header: they are worked out again from the stored
    // verbas.
    contabilizacao.Contabiliza(armazenadas_);
    b.FDebito = contabilizacao.FValor_Debito;
    b.FCredito = contabilizacao.FValor_Credito;
}

TVerbasCalc TfrCalculoIndividualFolhaAvulsa::VerbasDoCalculo() {
    return FCarregou ? armazenadas_ : FCalculo->GetVerbasCalc();
}

bool TfrCalculoIndividualFolhaAvulsa::TemCalculoPendente() const { return FCalculo && FCalculo->Pendentes() > 0; }

// Runs the engine for the typed key: with null it calculates from scratch, with a list it
// calculates from the grid's rows. Type and date go to the engine before the selection.
void TfrCalculoIndividualFolhaAvulsa::Executa(TListaVerbasGrid* editadas) {
    FCalculo->SetCodTCA(TipoFolha());
    FCalculo->SetDataPagto(Data());
    const TDateTime_VEK data = Data();
    TTabelasCalculo tabelas;
    TParCalculo par;
    par.wFiltraRescisoes = 99;
    par.wFiltraTransferencias = 99;
    par.wFiltraSituacoes = 0;
    par.wFiltraFerias = 0;
    par.wFiltraFolhaNormal = 0;
    par.wFiltra13Salario = 0;
    par.wRecalcula = true;
    // the keys reach the selection as the integers typed, never as the edits' text
    FCalculo->Select_Calc(TSelecaoCalculo::DoColaborador(data.GetAnoMes(), Empresa(), Colaborador())
                              .NoPeriodo(data.FirstDayOfMonth(), data),
                          tabelas, par);
    // With nobody selected the engine is not run; the reason goes to the inconsistency list and no
    // exception is raised.
    if (FCalculo->Eof()) {
        InconsistenciasCalc->Add_Erro("Colaborador " + std::to_string(Colaborador()) + " não encontrado na empresa " +
                                      std::to_string(Empresa()) + " em " + data.GetParseToStr(FmtDate) + ".");
        return;
    }
    // The grid's edits are a new calculation: the one pending is given up first.
    if (editadas != nullptr && sgVerbas->FAlterouCalculo) FCalculo->RollbackCalculo();
    if (editadas == nullptr) FCalculo->Execute();
    else FCalculo->ExecuteCalc(*editadas);
    FLiquido = FCalculo->GetIntCalc().GetLiquido();
    CopiaInconsistencias(inconsistenciasMotor_);
}

void TfrCalculoIndividualFolhaAvulsa::CalculaFolha(TListaVerbasGrid& lista) {
    InconsistenciasCalc->Clear();
    TfrPadraoCalculo_Individual::CalculaFolha(lista);
    // Cleared before the run, so that VerbasDoCalculo and the accounting view turn to the engine
    // and no longer to the stored verbas.
    FCarregou = false;
    Executa(nullptr);
    lista.Assign(FCalculo->GetVerbasCalc());
    FBasesFolha = FCalculo->BasesFolha();
}

void TfrCalculoIndividualFolhaAvulsa::RecalculaFolha(TListaVerbasGrid& lista) {
    InconsistenciasCalc->Clear();
    TfrPadraoCalculo_Individual::RecalculaFolha(lista);
    FCarregou = false;
    // The engine gets the grid's own list, and unlike in CalculaFolha nothing is assigned to it
    // afterwards.
    Executa(&lista);
    FBasesFolha = FCalculo->BasesFolha();
}

void TfrCalculoIndividualFolhaAvulsa::GetDataDePagamento(TDateTime_VEK& data) { data = Data(); }

int TfrCalculoIndividualFolhaAvulsa::GetTipoCalculo() const {
    // Read from the type's register at each call, so the answer follows the type in the edit
    // without a copy to keep in step.
    auto tipos = TKPX_BASE_TTIPOCALCAVULMGR::CreateMgr(Db(), nullptr, false);
    tipos->Select_CalculoInd(edCODTCA->ValorInteger());
    return tipos->GetCODCTP();
}

// Saves what the engine holds pending, not the rows passed in, which are ignored. The commit comes
// first, and the events and the export test then work in the same transaction. The answer of that
// test is only noted here; AposGravar asks the question.
void TfrCalculoIndividualFolhaAvulsa::GravaFolha(const TListaVerbasGrid&) {
    FCalculo->CommitCalculo(Transacao());
    EventosRescisao();
    FCalculo->GetVerbasNao().Clear();
    perguntaExportacao_ = TEventosRescisaoCalculo::FaltaExportacaoInicial(Transacao(), Empresa(), Colaborador());
}

void TfrCalculoIndividualFolhaAvulsa::EventosRescisao() {
    TEventosRescisaoCalculo::Gera(Transacao(), Db(), this, InconsistenciasCalc, Empresa(), Colaborador(), Referencia(), true);
}


// Asked once the save has landed: the export runs its own work, never inside the save.
void TfrCalculoIndividualFolhaAvulsa::AposGravar() {
    InconsistenciasCalc->Execute();
    if (!perguntaExportacao_) return;
    // Cleared before the question, so one save asks it once at most.
    perguntaExportacao_ = false;
    TEventosRescisaoCalculo::OfereceExportacaoInicial(*this, edCODEMP, edCODCOL);
}

// The rows go first; the exclusion of the statement they declared is asked in the same
// transaction and decided when it commits, once they are gone.
void TfrCalculoIndividualFolhaAvulsa::ExcluiFolha() {
    InconsistenciasCalc->Clear();
    // A copy of the header taken before the rows are deleted, because the statement's identifier
    // is still needed afterwards.
    const TKPXF_EMP_TFOLHAAVULSA cabecalho = FDAOFolhaAvulsa->Registro();
    TKPXF_EMP_TFOLHAAVULSAMGR::ExcluiCalc(Transacao(), Empresa(), Colaborador(), TipoFolha(), Data());
    // declared with the month's other statements: the month is declared again without it
    ExcluiDemonstrativo(cabecalho.GetIDDEMONSTRATIVO(), TRemuneracaoESocial::kTipoCalculoFolhaAvulsa, Data().GetAnoMes());
}

void TfrCalculoIndividualFolhaAvulsa::AposExcluir() {
    if (InconsistenciasCalc->Count() > 0) InconsistenciasCalc->Execute();
}

void TfrCalculoIndividualFolhaAvulsa::SetDadosLogGrava(std::vector<std::string>& linhas) {
    TfrPadraoCalculo_Individual::SetDadosLogGrava(linhas);
    // Gives a line such as "Tipo folha avulsa: 12 - " followed by the description shown in the
    // panel. The net pay is logged on saving only; SetDadosLogExclui leaves it out.
    linhas.push_back(lbCODTCA->Caption() + " " + std::string(Trim(edCODTCA->Text())) + " - " + pnCODTCA->Caption());
    linhas.push_back(lbReferencia->Caption() + " " + edREFFN->Text());
    linhas.push_back(LinhaLiquido(FLiquido));
}

void TfrCalculoIndividualFolhaAvulsa::SetDadosLogExclui(std::vector<std::string>& linhas) {
    TfrPadraoCalculo_Individual::SetDadosLogExclui(linhas);
    linhas.push_back(lbCODTCA->Caption() + " " + std::string(Trim(edCODTCA->Text())) + " - " + pnCODTCA->Caption());
    linhas.push_back(lbReferencia->Caption() + " " + edREFFN->Text());
}

SqlCommand TfrCalculoIndividualFolhaAvulsa::GetSqlHistorico() {
    // The type is not passed, so the history is not narrowed to the loose payroll type on screen.
    return TSqlHistorico::GetSqlHistorico(Empresa(), Colaborador(), Referencia());
}

// The accounting entries of the loose payroll shown: the stored one's as the accounting view keeps
// them, the one calculated from the engine's pending verbas, none before the company's accounting
// of the payroll starts.
void TfrCalculoIndividualFolhaAvulsa::pnDescContabClick(TObject*) {
    if (!CalculoAberto()) return;
    if (FCarregou) {
        TfrConsultaContabilizacao::pAbreConsultaContabilizacao(
            *this, "Contabilização do cálculo gravado",
            FConsContabilizacaoMGR->ConsultaContabilizacao(Empresa(), Colaborador(), TipoFolha(), Data()));
        return;
    }
    std::vector<TLancamentoContabil> lancamentos = TContabilizacaoMGR::ContabilizaLoteVerificacao(FCalculo->GetVerbasCalc());
    const TDateTime_VEK inicio = TContabilizacaoMGR::InicioContabilizacao(Db(), Empresa());
    // With a start of 1 April, a payroll of 20 March shows an empty view, and one of 1 April shows
    // its entries. A company with no start date keeps the entries.
    if (!inicio.IsEmpty() && Data() < inicio) lancamentos.clear();
    TfrConsultaContabilizacao::pAbreConsultaContabilizacao(*this, "Contabilização do cálculo (prévia)", lancamentos);
}

}  // namespace pm
