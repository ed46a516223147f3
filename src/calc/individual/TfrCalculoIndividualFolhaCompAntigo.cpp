/*
 * Drives the screen that calculates, reloads, stores and deletes the complementary payroll of one
 * employee, keyed by company, employee, competence and payment date. PodeEntrarGrid checks the
 * key, looks for a stored complement through ExisteFolha and, for a new one, opens the
 * additional-data dialog. From then on FCarrego decides where the verbas come from: the rows read
 * by SelecionaComplemento, or the engine FCalculo as run by Executa. GravaFolha commits the
 * engine's result and ExcluiFolha removes the stored rows, both on the screen's transaction.
 * FJaExecutouExisteFolha caches the lookup and must go back to 0 when the key or the stored rows
 * may have changed.
 */
#include "calc/individual/TfrCalculoIndividualFolhaCompAntigo.h"

#include <map>
#include <optional>

#include "calc/individual/TConsultaFolhaComplementarIndividual.h"
#include "calc/individual/abas/TAbaMultiplosVinculos.h"
#include "calc/individual/abas/TAbaReintegracao.h"
#include "calc/individual/abas/TAbaRescisao.h"
#include "calc/individual/TEventosRescisaoCalculo.h"
#include "calc/individual/abas/TSqlHistorico.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/guias/TGPSEmitidosFolhaVEKMGR.h"
#include "platform/paycontrols/calculo/TCalculo_FolhaComplementar.h"
#include "platform/screens/paycontrols/TDadosInconsFolha.h"
#include "platform/screens/paycontrols/TListBases.h"
#include "platform/screens/paycontrols/TStringGrid_Calculo.h"
#include "platform/screens/paycontrols/TfrConsultaContabilizacao.h"
#include "platform/paycontrols/verbas/TColConCalcMGR.h"
#include "platform/paycontrols/verbas/TFichaFGTSMGR.h"
#include "platform/paycontrols/verbas/TFichaINSSMGR.h"
#include "platform/paycontrols/verbas/TFichaIRRFMGR.h"
#include "platform/paycontrols/verbas/TFichaRaisMGR.h"
#include "platform/staff/events/TRHF_COLCON_MVINCMGR.h"
#include "platform/screens/paycontrols/TObjetoNaLista.h"
#include "platform/paycontrols/verbas/TFolhaComplementarMGR.h"
#include "platform/paycontrols/verbas/TFolhaNormalMGR.h"
#include "platform/paycontrols/verbas/THist_FolhaDetalheMGR.h"
#include "platform/paycontrols/verbas/TRH_EMP_TFOLHACOMPMGR.h"
#include "platform/paycontrols/verbas/TVerbaFCompMGR.h"
#include "platform/staff/contract/TParCalculo.h"
#include "platform/staff/contract/TTabelasCalculo.h"
#include "platform/staff/events/TRescisaoMGR.h"
#include "platform/staff/managers/TRH_COLCONMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/Events.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPageControl.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TStringGrid.h"
#include "platform/ui/TTabSheet.h"
#include "platform/ui/TToolBar.h"
#include "platform/vekcontrols/TBoolean_VEK.h"
#include "platform/vekcontrols/TDialogoSemTela.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TInteger_VEK.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols2/TRemuneracaoESocial.h"
#include "platform/vekcontrols2/TevtFechaEvPerZorel.h"
#include "platform/vekcontrols2/TevtPadraoVEK.h"
#include "platform/vekcontrols2/TevtReabreEvPerZorel.h"

namespace pm {
namespace {

constexpr const char* kDadosFolhaComplementar = "TfrDadosFolhaComplementar";
// Indexed from 0 for Sunday to 6 for Saturday; the payment date's OnChange computes its index in
// that order, so the entries cannot be rearranged.
constexpr const char* kDiasSemana[] = {"Domingo", "Segunda-feira", "Terça-feira", "Quarta-feira",
                                       "Quinta-feira", "Sexta-feira", "Sábado"};
// The kind of complement declared in its own competence, whatever its agreement.
constexpr int kTipoDeclaradoNaCompetencia = 5;
constexpr int kReciboComplementar = 7;

// Takes a competence as year times 100 plus month, so 202403 is March 2024.
std::string MesFormatado(int yyyymm) { return TReferencia_VEK(yyyymm).GetParseToStr(FmtMonthYear); }

}  // namespace

TfrCalculoIndividualFolhaCompAntigo::TfrCalculoIndividualFolhaCompAntigo(TComponent* owner)
    : TfrPadraoCalculo_Individual(owner) {
    SetCaption("Cálculo de folha complementar individual");
    // Alias of the same label: LinhasDaChave reads the caption through lbReferencia, so the log
    // shows whatever caption the competence has on screen.
    lbReferencia = lbREFFN;
    lbREFFN->SetCaption("Comp. folha normal:");
    edREFFN->SetAceitaVazio(true);

    lbDataPagamento = Add<TLabel>("lbDataPagamento");
    lbDataPagamento->SetCaption("Data de pagamento:");
    edDataPagFolhaComp = Add<TEdit_Date_Padrao_VEK>("edDataPagFolhaComp");
    edDataPagFolhaComp->SetAceitaVazio(true);
    edDataPagFolhaComp->SetHint("Data de pagamento da folha complementar | F9 - Consulta");
    lbDiaSemana = Add<TLabel>("lbDiaSemana");
    // Runs on each change of the date, so the weekday beside it and the calculation key follow
    // what is typed. Pagamento gives an empty date while the text is not valid, and the weekday is
    // blanked then.
    edDataPagFolhaComp->OnChange = [this](TObject* sender) {
        const TDateTime_VEK d = Pagamento();
        // Day 0 gives index 4, Quinta-feira, and day 3 gives (3 + 4) % 7 = 0, Domingo. The second
        // "+ 7) % 7" is for negative day counts, where % keeps the sign: day -5 gives -1, then 6,
        // Sábado, instead of an index before the array.
        lbDiaSemana->SetCaption(d.IsEmpty() ? std::string() : kDiasSemana[((d.SysDays() + 4) % 7 + 7) % 7]);
        ChaveAlterada(sender);
    };
    edDataPagFolhaComp->OnEnter = [this](TObject*) { spPlanilhaLancamento->SetEnabled(false); };
    edDataPagFolhaComp->OnExit = [this](TObject*) {
        // Going back to an earlier field, or a date already marked inconsistent, skips the check,
        // so the person can go and correct the competence without being held here. Otherwise a
        // refused date ends the exit with Abort.
        if (edDataPagFolhaComp->GetExitAcima() || edDataPagFolhaComp->Inconsistente()) return;
        if (!ValidaPagamento()) Abort();
    };
    edDataPagFolhaComp->OnKeyDown = [this](TObject*, uint16_t& key, TShiftState shift) {
        if (key == VK_F9 && shift == TShiftState{}) {
            // Zeroing the key consumes F9, so nothing else handles it after the lookup opens.
            key = 0;
            ClickConsulta();
        }
    };
    // Copies the handler assigned just above, so this line has to stay after that assignment; F9
    // then opens the same lookup from both fields.
    edREFFN->OnKeyDown = edDataPagFolhaComp->OnKeyDown;
    lbRefVincFN = Add<TLabel>("lbRefVincFN");
    // A screen is laid out in the order its controls were made: the payment date's row goes under
    // the competence, the grid and the tabs after it.
    std::vector<TControl*> depois;
    // Collects the controls made after the competence edit and before the payment date's label.
    // The flag is set after the push, so edREFFN itself is left out. They are gathered first
    // because changing parents inside this loop would alter the child list it is walking.
    for (int i = 0, apos = 0; i < ControlCount() && Controls(i) != lbDataPagamento; ++i) {
        if (apos) depois.push_back(Controls(i));
        if (Controls(i) == edREFFN) apos = 1;
    }
    // Taking each control off the form and putting it back moves it to the end of the child list,
    // behind the payment date's row and lbRefVincFN. The collected order is kept, so these
    // controls stay in sequence among themselves.
    for (TControl* c : depois) {
        c->SetParent(nullptr);
        c->SetParent(this);
    }
    // the payment date comes after the competence; leaving it enters the grid
    std::vector<TWinControl*> ordem;
    // Rebuilds the tab order: the payment date is skipped where it stands and put in again right
    // after the competence. The numbers are assigned afterwards from the finished list, because
    // setting them during the walk could reorder what is being walked.
    for (TWinControl* c : TabChildren()) {
        if (c == edDataPagFolhaComp) continue;
        ordem.push_back(c);
        if (c == edREFFN) ordem.push_back(edDataPagFolhaComp);
    }
    for (size_t i = 0; i < ordem.size(); ++i) ordem[i]->SetTabOrder(static_cast<int>(i));

    spImpressora = Add<TSpeedButton>("spImpressora", tbPadrao);
    spImpressora->SetCaption("Impressão do recibo");
    spImpressora->SetHint("Impressão do recibo");
    spImpressora->OnClick = Method(this, &TfrCalculoIndividualFolhaCompAntigo::spImpressoraClick);
    spOutDados = Add<TSpeedButton>("spOutDados", tbPadrao);
    spOutDados->SetCaption("Informações adicionais");
    spOutDados->SetHint("Informações adicionais");
    spOutDados->SetEnabled(false);
    spOutDados->OnClick = Method(this, &TfrCalculoIndividualFolhaCompAntigo::spOutDadosClick);
    edCODEMP->OnEnter = [this](TObject*) { spImpressora->SetEnabled(false); };
    // A new employee may be typed from here on, so the additional data stays disabled until
    // ExisteFolha finds a stored complement or CalculaFolha runs.
    edCODCOL->OnEnter = [this](TObject*) {
        spImpressora->SetEnabled(true);
        spOutDados->SetEnabled(false);
    };
    // Enter or Tab on the company: a company inactive in the working competence is told as the key
    // goes down, and again as it comes up where the company keeps the focus.
    edCODEMP->OnKeyDown = [this](TObject*, uint16_t& key, TShiftState) {
        if (key == VK_RETURN || key == VK_TAB) ListaEmpresasInativas("folha complementar");
    };
    edCODEMP->OnKeyUp = edCODEMP->OnKeyDown;
    // Leaving the grid forgets the cached answer of ExisteFolha, so the next entry, possibly with
    // another key, asks the database again.
    sgVerbas->OnExit = [this](TObject*) { FJaExecutouExisteFolha = 0; };

    AddPaineisGRRF();
    pnDescContab = Valor(tsBases, "pnDescContab", "Contabilização:", "Contabilização");
    pnDescContab->SetHint("Contabilização | Clique para ver os lançamentos contábeis do cálculo");
    pnDescContab->OnClick = Method(this, &TfrCalculoIndividualFolhaCompAntigo::pnDescContabClick);

    abasRescisao.Cria(*this);
    tsMultiplosVinculos = AddTab("tsMultiplosVinculos", "Múltiplos vínculos");
    sgMV = Add<TStringGrid>("sgMV", tsMultiplosVinculos);
    sgMV->SetFixedCols(0);
}

TfrCalculoIndividualFolhaCompAntigo::~TfrCalculoIndividualFolhaCompAntigo() = default;

void TfrCalculoIndividualFolhaCompAntigo::FormCreate() {
    TfrPadraoCalculo_Individual::FormCreate();
    // the GRRF details are the bases consult's, where the installation has it
    LigaConsultaBases(*pnDescGRRF, static_cast<int>(TTipoBaseDetalhe::GRRF));
    DbContext& db = Db();
    FTipoFolhaComplementar = 3;
    FDataGRRF = TDateTime_VEK();
    FJaExecutouExisteFolha = 0;
    // Separate managers are kept even for the same table, because each holds its own current rows:
    // walking one must not move the row another is being read from.
    CriaGerenciadoresDoComplemento(db);
    FFolCompFN = Possui(TRH_EMP_TFOLHACOMPMGR::CreateMgr(db, this, false));
    FDAOHist_Detalhe = Possui(THist_FolhaDetalheMGR::CreateMgr(db, this, false));
    FMultVincDAO = Possui(TRHF_COLCON_MVINCMGR::CreateMgr(db, this, false));
    FDAOFichaIR = Possui(TFichaIRRFMGR::CreateMgr(db, this, false));
    FDAOFichaFFIR = Possui(TFichaIRRFMGR::CreateMgr(db, this, false));
    FDAOFichaINSS = Possui(TFichaINSSMGR::CreateMgr(db, this, false));
    FDAOFichaFGTS = Possui(TFichaFGTSMGR::CreateMgr(db, this, false));
    FDAOFichaRais = Possui(TFichaRaisMGR::CreateMgr(db, this, false));
    FDAOColConCalc = Possui(TColConCalcMGR::CreateMgr(db, this, false));
    FCalculo = TCalculo_FolhaComplementar::Create(db, this, "dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON", 0, 0);
    // The engine reports into inconsistenciasMotor_, a list of its own; Executa copies it to the
    // screen's InconsistenciasCalc when a run ends.
    FCalculo->SetInconsistencia(inconsistenciasMotor_);
    // Storing is a step of its own here: GravaFolha asks for it with CommitCalculo, on the
    // screen's transaction.
    FCalculo->pGravaCalculo(false);
    FCalculo->FCalcFolCompFN = false;
    FCalculo->FIndividual = true;
    edDataPagFolhaComp->SetData(Host().DataAtual());
    pcCalculo->SetActivePage(tsMultiplosVinculos);
}

void TfrCalculoIndividualFolhaCompAntigo::FormShow() {
    TfrPadraoCalculo_Individual::FormShow();
    SetRefVincFN(0);
}

void TfrCalculoIndividualFolhaCompAntigo::FormDestroy() {
    TfrPadraoCalculo_Individual::FormDestroy();
    // The engine is gone after this, which is why SaiDoCalculo, TemCalculoPendente and
    // DadosConsultaBases test FCalculo before using it.
    FCalculo.reset();
}

// Folds an invalid date into an empty one, so callers need only test IsEmpty and never work with
// half-typed text.
TDateTime_VEK TfrCalculoIndividualFolhaCompAntigo::Pagamento() const {
    return edDataPagFolhaComp->ValidaData() ? edDataPagFolhaComp->GetData() : TDateTime_VEK();
}

// Received in arrears means that the competence's year is before the payment's year; months do not
// count. Competence 202312 paid in January 2024 gives 2023 < 2024, true; 202401 paid in December
// 2024 is false. Without a competence or a valid payment date the answer is false.
bool TfrCalculoIndividualFolhaCompAntigo::EhRRA() const {
    const TDateTime_VEK pagamento = Pagamento();
    return Referencia() != 0 && !pagamento.IsEmpty() && Referencia() / 100 < pagamento.Year();
}

// Sets the field and its caption together, so the notice on screen cannot differ from the value
// PreparaMotor hands to the engine. Zero means no linked normal payroll and clears the text.
void TfrCalculoIndividualFolhaCompAntigo::SetRefVincFN(int refVincFN) {
    FRefVincFN = refVincFN;
    lbRefVincFN->SetCaption(refVincFN == 0 ? std::string() : "Pagamento na folha normal de " + MesFormatado(refVincFN));
}

std::string TfrCalculoIndividualFolhaCompAntigo::ChaveCalculo() const {
    // two payment dates of one competence are two complements
    return TfrPadraoCalculo_Individual::ChaveCalculo() + "|" + std::to_string(Pagamento().ToInt());
}

void TfrCalculoIndividualFolhaCompAntigo::GetDataDePagamento(TDateTime_VEK& data) { data = Pagamento(); }

// A payment in a month after the competence is accepted at once: for 202405, any day of June 2024
// passes. In the competence's own month or earlier it needs one of two exceptions read from the
// database: the company pays inside the competence, or a termination was paid strictly before this
// date. A termination paid on the same day does not qualify. Missing dates also pass, since
// BeforeGridVerbasEnter is what refuses them.
bool TfrCalculoIndividualFolhaCompAntigo::ValidaPagamento() {
    const TDateTime_VEK pagamento = Pagamento();
    if (pagamento.IsEmpty() || Referencia() == 0 || pagamento.GetAnoMes() > Referencia()) return true;
    const TConsultaFolhaComplementarIndividual::TPagamentoNaCompetencia regra =
        TConsultaFolhaComplementarIndividual(Db(), Empresa(), Colaborador()).PagamentoNaCompetencia(Referencia());
    const bool pagaNaCompetencia = regra.empresaPagaNaCompetencia;
    const bool rescisaoPagaAntes = !regra.pagamentoRescisao.IsEmpty() && regra.pagamentoRescisao < pagamento;
    if (pagaNaCompetencia || rescisaoPagaAntes) return true;
    DlgInfOk(this, "Data de pagamento da folha complementar incompatível com a competência da folha normal!");
    // Marks the edit, so its OnExit lets the person leave without running this check again while
    // the mark stands.
    edDataPagFolhaComp->SetInconsistente(true);
    return false;
}

bool TfrCalculoIndividualFolhaCompAntigo::PossuiCalculo(int codEmp, int codCol, int competencia, int pagamento) {
    // Uses a manager of its own, so asking about any key leaves FFolhaCompDAO on the row that
    // CarregaFolha and ExcluiFolha read.
    auto mgr = TFolhaComplementarMGR::CreateMgr(Db(), nullptr, false);
    return mgr->TemFolha_CalculoIndividual(codEmp, codCol, competencia, pagamento);
}

// Takes in the additional data of the complement. Setting FDeveContinuarFC at the end is what
// PreparaMotorEInfAdicionais reads as confirmation after its dialog closes; if this is not called,
// the entry is given up.
void TfrCalculoIndividualFolhaCompAntigo::ConfirmaInfAdicionais(int tipo, int acordo, const TDateTime_VEK& dataGRRF,
                                                                int refVincFN, const TDateTime_VEK& pagamento) {
    FTipoFolhaComplementar = tipo;
    FCodigoAcConv = acordo;
    FDataGRRF = dataGRRF;
    SetRefVincFN(refVincFN);
    // An empty or unchanged date leaves everything as it was. A changed one has to reach the edit
    // and also the two copies held by the grid, and a calculation already open is run again
    // through ExecuteF5 because its result belonged to the old date.
    if (!pagamento.IsEmpty() && pagamento != Pagamento()) {
        edDataPagFolhaComp->SetData(pagamento);
        sgVerbas->FRefCalculo = pagamento.GetAnoMes();
        sgVerbas->FDataPagamento = pagamento;
        if (CalculoAberto()) sgVerbas->ExecuteF5();
    }
    FDeveContinuarFC = true;
}

void TfrCalculoIndividualFolhaCompAntigo::BeforeGridVerbasEnter(bool& pode) {
    // the competence and the payment date are told in the complement's own words
    if (edCODEMP->ValorInformado() && edCODCOL->ValorInformado()) {
        // Tested only once company and employee are informed; with either missing, pode is left
        // alone and the inherited checks deal with it.
        if (Referencia() == 0) pode = RecusaEntrada("Referência da folha normal não informada", edREFFN);
        else if (Pagamento().IsEmpty())
            pode = RecusaEntrada("Data de pagamento da folha complementar não informada", edDataPagFolhaComp);
    }
    if (pode) TfrPadraoCalculo_Individual::BeforeGridVerbasEnter(pode);
    // The agreement, the type and the linked payroll are cleared on each attempt, allowed or
    // refused, so values of a previous complement do not stay behind. CarregaFolha sets them from
    // a stored complement and ConfirmaInfAdicionais from the additional data.
    FCodigoAcConv = 0;
    FTipoFolhaComplementar = 0;
    SetRefVincFN(0);
}

// The checks go from refusals that need only the key to the step that opens a dialog, so nobody
// fills in additional data for a complement that would be refused anyway. The grid receives its
// key only after all of them pass.
bool TfrCalculoIndividualFolhaCompAntigo::PodeEntrarGrid() {
    const int empresa = Empresa(), colaborador = Colaborador(), competencia = Referencia();
    const TDateTime_VEK pagamento = Pagamento();
    if (!TfrPadraoCalculo_Individual::PodeEntrarGrid() || !ConfereFolhaNormal()) return false;
    // paid inside that month's normal payroll, it would be paid twice
    if (FFolCompFN->SearchProcessoCalculo(empresa, colaborador, competencia, competencia, pagamento.GetAnoMes()))
        return RecusaEntrada("Foi encontrada uma indicação de que essa folha complementar será/foi paga na folha normal em " +
                                 MesFormatado(pagamento.GetAnoMes()),
                             edDataPagFolhaComp);
    // Other complements of the competence stop only a new one. If a complement with exactly this
    // payment date is already stored, it may still be opened, and AfterOnLoadOrExecuteCalculo then
    // decides whether it can be changed.
    const std::string outras = OutrasComplementares(false);
    if (!outras.empty() && !PossuiCalculo(empresa, colaborador, competencia, pagamento.ToInt())) {
        sgVerbas->setPodeCalcular(false);
        return RecusaEntrada("Colaborador com folha complementar calculada na mesma competência:\r" + outras, edDataPagFolhaComp);
    }
    if (!PreparaMotorEInfAdicionais()) return false;
    ChaveNaGrade();
    // Read from the edit again, not from the local taken at the top: the additional-data dialog
    // may have changed the payment date through ConfirmaInfAdicionais, and the local would still
    // hold the old one.
    sgVerbas->FRefCalculo = Pagamento().GetAnoMes();
    sgVerbas->FDataPagamento = Pagamento();
    return true;
}

// No normal payroll in the competence: a notice projected into it is what the complement pays;
// otherwise the person decides, unless the employee had left or was not yet admitted.
bool TfrCalculoIndividualFolhaCompAntigo::ConfereFolhaNormal() {
    const int empresa = Empresa(), colaborador = Colaborador(), competencia = Referencia();
    const TDateTime_VEK pagamento = Pagamento();
    // Cleared first, so a raise date found for an earlier key cannot reach the engine through
    // PreparaMotor.
    FDataAumProjecao = TDateTime_VEK();
    DbContext& db = Db();
    auto normal = TFolhaNormalMGR::CreateMgr(db, nullptr, false);
    if (!normal->TemFolhaNoMes(empresa, colaborador, competencia)) {
        auto rescisao = TRescisaoMGR::CreateMgr(db, nullptr);
        if (rescisao->Search_Calc_ProjecaoAviso(empresa, colaborador, competencia)) {
            const TDateTime_VEK projecao = rescisao->FN("BDPROJECAOAVISO").AsDate();
            // The complement must be calculated in the very month the notice is projected into.
            // With a projection ending in June 2024, competence 202405 is refused and the message
            // names the month to use.
            if (projecao.GetAnoMes() != competencia)
                return RecusaEntrada("A folha complementar deve ser calculada na referência " + MesFormatado(projecao.GetAnoMes()), edREFFN);
            DlgInfOk(this, "Existe rescisão com projeção de aviso dentro da competência da folha normal informada:\r^Data da rescisão: " +
                               rescisao->GetDataRescisao_String() + "\r" + "^Projeção do aviso: " +
                           projecao.GetParseToStr(FmtDate));
            // a raise that takes effect inside the projected notice is what this complement pays
            if (!rescisao->FN("BDDATAEFEITOHAUM").IsNull()) FDataAumProjecao = rescisao->FN("BDDATAEFEITOHAUM").AsDate();
        } else if (!PossuiCalculo(empresa, colaborador, competencia, pagamento.ToInt())) {
            // Refuses only a termination of an earlier month: one of 202403 stops competence
            // 202404, while one of 202404 goes on to the question below. A reference of 0 is not
            // taken as a termination. This whole branch is skipped for a complement already
            // stored, which can be reopened without a normal payroll.
            if (rescisao->Search_Calc_Ind2(empresa, colaborador, competencia) && rescisao->FN("BDREFRESCISAO").AsInteger() > 0 &&
                rescisao->FN("BDREFRESCISAO").AsInteger() < competencia)
                return RecusaEntrada("Esse colaborador/contribuinte já foi desligado da empresa (" +
                                         rescisao->GetDataRescisao_String() + ")",
                                     edREFFN);
            // Compared by month: an admission in 202405 refuses competence 202404, while any
            // admission day inside the competence is accepted.
            auto colab = TRH_COLCONMGR::CreateMgr(db, nullptr, false);
            if (colab->Select_Adm(empresa, colaborador) && colab->GetDATAADMCOL().GetAnoMes() > competencia)
                return RecusaEntrada("A data de admissão é posterior a competência do cálculo (" +
                                         colab->GetDATAADMCOL().GetParseToStr(FmtDate) + ")",
                                     edCODCOL);
            if (MessageDlgVEK(this, "Não existe folha normal calculada em " + MesFormatado(competencia) + "." + "\r\r" + "Deseja continuar?",
                              TMsgDlgType::mtInformation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}) != mrYes) {
                // Answering no returns the person to the competence, the field that has to change,
                // when it can take the focus.
                if (edREFFN->CanFocus()) edREFFN->SetFocus();
                return false;
            }
        }
    }
    return true;
}

bool TfrCalculoIndividualFolhaCompAntigo::PreparaMotorEInfAdicionais() {
    const TDateTime_VEK pagamento = Pagamento();
    // This screen handles one payment date, so the start and the end of the engine's payment range
    // are the same day.
    FCalculo->FDataPagFolhaCompIni = FCalculo->FDataPagFolhaComp = pagamento;
    FCalculo->FRefFolhaComp = pagamento.GetAnoMes();
    // Reset for each entry: pFimContabilizacao withdraws the confirmation while this flag is set,
    // so one left from the last calculation would block the next.
    FCalculo->FSemDiferenca = false;
    if (!ConfereAntesDosDadosAdicionais()) return false;
    // A new complement is completed in the additional-data dialog first; given up, the grid stays shut.
    if (!ExisteFolha()) {
        // ExisteFolha sets FDeveContinuarFC to true when it starts, so finding it false here means
        // that it was cleared during the lookup.
        if (!FDeveContinuarFC) return false;  // the lookup itself refused the entry
        TListaObj lista;
        // Tells the dialog that the complement is not stored yet; spOutDadosClick passes the real
        // answer in the same position.
        lista.Add(std::make_shared<TBoolean_VEK>(false));
        // Lowered just before the dialog opens, so closing it without confirming leaves it false
        // and the entry ends below. ConfirmaInfAdicionais raises it again.
        FDeveContinuarFC = false;
        {
            // Nobody watching, the run's values complete the dialog and confirm it.
            std::optional<TDialogoSemTela> semTela;
            if (ValoresDialogo() || !Dialogs().Interactive())
                semTela.emplace(TApplication::For(*this), NomeValoresDialogo(), ValoresDialogo(), "spConfirmar");
            TPackages_Padrao_VEK::CarregaFormModal(GetFormDadosAdicionais(), this, lista);
        }
        // The dialog may have changed the payment date, which is part of the key, so the cached
        // answer no longer counts.
        FJaExecutouExisteFolha = 0;
        if (!FDeveContinuarFC) {
            if (edDataPagFolhaComp->CanFocus()) edDataPagFolhaComp->SetFocus();
            return false;
        }
    }
    return true;
}

// Sets the selection filters for one run. Values are written into par on every call, except the
// one limited to the first calculation, which a recalculation leaves as TParCalculo created it.
void TfrCalculoIndividualFolhaCompAntigo::ParametrosDoCalculo(TParCalculo& par, bool primeiro) {
    par.wFiltraRescisoes = 99;
    par.wFiltraTransferencias = 0;
    par.wFiltraFerias = 0;
    par.wFiltraSituacoes = 99;
    par.wFiltra13Salario = 0;
    par.wFiltraFolhaNormal = 0;
    // Applied only when calculating from scratch, that is, when Executa received no edited list.
    if (primeiro) par.wFiltraEmpComp1312 = 0;
    par.wRecalcula = true;
}

void TfrCalculoIndividualFolhaCompAntigo::MontaInterfaceCalculo() {
    TfrPadraoCalculo_Individual::MontaInterfaceCalculo();
    // a complement pays what is due after a termination too
    FPermiteDemitidos = true;
}

void TfrCalculoIndividualFolhaCompAntigo::SaiDoCalculo() {
    // Guarded because FormDestroy releases the engine and leaves this pointer null.
    if (FCalculo) FCalculo->FreeCalc();
    SetRefVincFN(0);
}

void TfrCalculoIndividualFolhaCompAntigo::RollbackCalculo() { FCalculo->RollbackCalculo(); }

// Looks the complement up once per visit and loads its verbas. FJaExecutouExisteFolha is 0 before
// the lookup, 1 when found and 2 when not found, so a "no" is cached as well and repeated calls do
// not query again.
bool TfrCalculoIndividualFolhaCompAntigo::ExisteFolha() {
    FDeveContinuarFC = true;
    if (Empresa() == 0 || Colaborador() == 0) return false;
    // With an empty payment date and no earlier lookup the state is still 0, so the answer is
    // false and nothing is cached; the lookup happens once a date is given.
    if (FJaExecutouExisteFolha != 0 || Pagamento().IsEmpty()) return FJaExecutouExisteFolha == 1;
    const int pagamento = Pagamento().ToInt();
    TVerbasCalc verbasArmazenadas;
    const bool existe = SelecionaComplemento(pagamento, verbasArmazenadas);
    spOutDados->SetEnabled(existe);
    // Cleared before the result is used, so when nothing is found no verbas of another complement
    // stay in memory.
    armazenadas_.Clear();
    if (existe) {
        // each verba with how the engine reached it, as the grid showed it when calculated
        std::map<int, std::string> detalhes;
        // Several detail rows may belong to one verba; their texts are joined in the order read,
        // with a line break between them. Rows "a" and "b" of the same verba become "a", a new
        // line and "b", with no break before the first.
        for (FDAOHist_Detalhe->First(); !FDAOHist_Detalhe->Eof(); FDAOHist_Detalhe->Next()) {
            std::string& texto = detalhes[FDAOHist_Detalhe->GetCODVER()];
            texto += (texto.empty() ? "" : "\n") + FDAOHist_Detalhe->GetDETALHEFND();
        }
        // Works on a plain vector of the verbas and builds a new collection from it. Verbas
        // without a detail row keep the detail they came with.
        std::vector<TVerbaCalc> verbas = verbasArmazenadas.Itens();
        for (TVerbaCalc& v : verbas)
            if (const auto d = detalhes.find(v.codigo); d != detalhes.end()) v.detalhe = d->second;
        armazenadas_ = TVerbasCalc(std::move(verbas));
    }
    FJaExecutouExisteFolha = existe ? 1 : 2;
    // FCarrego makes VerbasDoCalculo return armazenadas_ instead of the engine's verbas;
    // CalculaFolha and RecalculaFolha turn it off.
    FCarrego = existe;
    FCarregou = existe;
    return existe;
}

// Leaves four managers on the same complement: header, verbas, calculation details and the bases
// of the complements before it. CarregaFolha depends on them, so this must have succeeded first.
// When the header is not found the others are not queried and verbas is left untouched.
bool TfrCalculoIndividualFolhaCompAntigo::SelecionaComplemento(int pagamento, TVerbasCalc& verbas) {
    if (!FFolhaCompDAO->TemFolha_CalculoIndividual(Empresa(), Colaborador(), Referencia(), pagamento)) return false;
    FVerbaFCDAO->Select_CalculoIndividual(Empresa(), Colaborador(), Referencia(), pagamento);
    verbas = FVerbaFCDAO->Verbas();
    FDAOHist_Detalhe->Select_ProcessoCalculoFC(Empresa(), Colaborador(), Referencia(), pagamento);
    FBaseFCAntesDAO->Select_CalculoIndividual_Comp(Empresa(), Colaborador(), pagamento, Referencia());
    return true;
}

void TfrCalculoIndividualFolhaCompAntigo::CriaGerenciadoresDoComplemento(DbContext& db) {
    FFolhaCompDAO = Possui(TFolhaComplementarMGR::CreateMgr(db, this, true));
    FConsContabilizacaoMGR = Possui(TFolhaComplementarMGR::CreateMgr(db, this, false));
    FVerbaFCDAO = Possui(TVerbaFCompMGR::CreateMgr(db, this, true));
    FBaseFCAntesDAO = Possui(TVerbaFCompMGR::CreateMgr(db, this, false));
}

const TDAOFactory& TfrCalculoIndividualFolhaCompAntigo::CabecalhoArmazenado() const { return *FFolhaCompDAO; }

const TDAOFactory& TfrCalculoIndividualFolhaCompAntigo::VerbasArmazenadas() const { return *FVerbaFCDAO; }

// The flag tells whether the call comes after a calculation or load (true) or before the entry
// (false); this version ignores it and gives the same list for both.
std::string TfrCalculoIndividualFolhaCompAntigo::OutrasComplementares(bool) {
    return FConsContabilizacaoMGR->TemFolhaComplementar_Comp(Empresa(), Colaborador(), Referencia(), Pagamento());
}

// Covers the competence up to UltimaCompetencia, so a complement that spans several competences
// brings the entries of the whole range.
std::vector<TLancamentoContabil> TfrCalculoIndividualFolhaCompAntigo::LancamentosArmazenados() {
    return FConsContabilizacaoMGR->ConsultaContabilizacao(Empresa(), Colaborador(), Referencia(), UltimaCompetencia(),
                                                   Pagamento().ToInt());
}

std::string TfrCalculoIndividualFolhaCompAntigo::GetFormDadosAdicionais() const { return kDadosFolhaComplementar; }

// Decides whether 13th-salary figures belong to this competence: December (202412 % 100 is 12), a
// termination or projected notice in the month, or a Verde Amarelo employee. The month is tested
// first, so a December competence costs no query.
bool TfrCalculoIndividualFolhaCompAntigo::Condicao13() const {
    const int competencia = Referencia();
    if (competencia % 100 == 12) return true;
    if (TConsultaFolhaComplementarIndividual(Db(), Empresa(), Colaborador()).RescisaoOuProjecaoNoMes(competencia)) return true;
    return TRH_COLCONMGR::CreateMgr(Db(), nullptr, false)->IsColaboradorVerdeAmarelo(Empresa(), Colaborador(), competencia);
}

// Fills the screen's totals from the stored complement without running the engine. It reads the
// rows that ExisteFolha selected and the verbas kept in armazenadas_, so that lookup has to come
// first.
void TfrCalculoIndividualFolhaCompAntigo::CarregaFolha() {
    TBasesFolha& b = FBasesFolha;
    // Starts from a blank structure, because the 13th-salary fields are filled only under the
    // condition below and would otherwise keep the values of the previous complement.
    b = TBasesFolha();
    const TDAOFactory& f = CabecalhoArmazenado();
    const auto valor = [&f](const char* coluna) { return f.FN(coluna).AsCurrency(); };
    // A null column counts as 0, the same value the screen uses for no type, no agreement and no
    // linked payroll.
    const auto inteiro = [&f](const char* coluna) { return f.FN(coluna).IsNull() ? 0 : f.FN(coluna).AsInteger(); };
    b.FSalarioBase = valor("BDSALBASEFC");
    b.FValorINSSN = valor("BDINSSFC");
    b.FValorFGTSN = valor("BDFGTSFC");
    b.FBaseIRN = valor("BDBIRRFFC");
    b.FValorIRN = valor("BDIRRFFC");
    b.FValorSalFam = valor("BDSALFAMFC");
    b.FBaseRais = valor("BDBRAISFC");
    b.FBaseINSSN = valor("BDBINSSFC");
    b.FBaseFGTSN = valor("BDBFGTSFC");
    // One stored column of dependants' deduction serves the month and vacation here, and the 13th
    // salary further down.
    b.FValorDepN = b.FValorDepFer = valor("BDDEPFC");
    const bool decimo13 = Condicao13();
    if (decimo13) {
        b.FValorINSS13 = valor("BDINSS13FC");
        b.FValorFGTS13 = valor("BDFGTS13FC");
        b.FBaseIR13 = valor("BDBIRRF13FC");
        b.FValorIR13 = valor("BDIRRF13FC");
        b.FBaseINSS13 = valor("BDBINSS13FC");
        b.FBaseFGTS13 = valor("BDBFGTS13FC");
        b.FValorDep13 = valor("BDDEPFC");
    }
    FTipoFolhaComplementar = inteiro("BDCODTIPOFC");
    FCodigoAcConv = inteiro("BDCODACCONV");
    // The column is read only if the header has it; otherwise the complement is treated as not
    // linked to a normal payroll.
    SetRefVincFN(f.HasField("BDREFVINCFN") ? inteiro("BDREFVINCFN") : 0);
    FDataGRRF = f.FN("BDDATAGRRFFC").IsNull() ? TDateTime_VEK() : f.FN("BDDATAGRRFFC").AsDate();
    FLiquido = valor("BDLIQUIDO");
    // The stored bases cover this complement alone; this adds those of the month's other
    // calculations. With an INSS base of 500 here, 2000 in the normal payroll and 300 in an
    // earlier complement, the total shown is 2800.
    SomaBasesDosOutrosCalculos(b, decimo13);
    TContabilizacaoMGR contabilizacao;
    // Debit and credit are worked out again from the stored verbas, not read from the header.
    contabilizacao.Contabiliza(armazenadas_);
    b.FDebito = contabilizacao.FValor_Debito;
    b.FCredito = contabilizacao.FValor_Credito;
    FBasesResc.pZeraValores();
}

// What the competence's normal payroll and the complements paid before took.
void TfrCalculoIndividualFolhaCompAntigo::SomaBasesDosOutrosCalculos(TBasesFolha& b, bool decimo13) {
    // Governs only the normal payroll's FGTS bases, for the month and for the 13th salary; the
    // earlier complements below add theirs in either case.
    const bool fgtsDaNormal = SomaFGTSDaFolhaNormal();
    // The indexes follow the column order of the select in BasesDaFolhaNormal: INSS, FGTS, RAIS,
    // INSS of the 13th, FGTS of the 13th. Changing that select means changing them here. With no
    // normal payroll the loop adds nothing.
    for (const DbRow& n : BasesDaFolhaNormal().rows) {
        b.FBaseINSSN += n[0].AsCurrency();
        if (fgtsDaNormal) b.FBaseFGTSN += n[1].AsCurrency();
        b.FBaseRais += n[2].AsCurrency();
        if (decimo13) {
            b.FBaseINSS13 += n[3].AsCurrency();
            if (fgtsDaNormal) b.FBaseFGTS13 += n[4].AsCurrency();
        }
    }
    TDAOFactory& antes = ComplementosAnteriores();
    for (antes.First(); !antes.Eof(); antes.Next()) {
        b.FBaseINSSN += antes.FN("BDBINSS").AsCurrency();
        b.FBaseFGTSN += antes.FN("BDBFGTS").AsCurrency();
        b.FBaseRais += antes.FN("BDBRAIS").AsCurrency();
        // The family-allowance base gets its amounts only here: CarregaFolha sets the value of
        // that benefit but not its base.
        b.FBaseSalFam += antes.FN("BDBSALFAM").AsCurrency();
        if (decimo13) {
            b.FBaseINSS13 += antes.FN("BDBINSS13").AsCurrency();
            b.FBaseFGTS13 += antes.FN("BDBFGTS13").AsCurrency();
        }
    }
}

DbRows TfrCalculoIndividualFolhaCompAntigo::VerbasComIncidencias(const char* tabela, const char* valor, int contrato) {
    return TConsultaFolhaComplementarIndividual(Db(), Empresa(), Colaborador()).VerbasComIncidencias(tabela, valor, Referencia(), contrato);
}

DbRows TfrCalculoIndividualFolhaCompAntigo::VerbasDaFolhaNormal() { return VerbasComIncidencias("KPXF_EMP_TVERBAFN", "BDVALVFN", 0); }

// One line per base the verba takes part in, with the incidence it has there (the month,
// vacation, the 13th salary); RAIS, salário-família and PIS know only the month.
void TfrCalculoIndividualFolhaCompAntigo::MontaBasesTotais_Complementares(TListBases& bases, TListBases& irOutros,
                                                                          TListBases& outrasInformacoes, TListBases& multVinc) {
    TfrPadraoCalculo_Individual::MontaBasesTotais_Complementares(bases, irOutros, outrasInformacoes, multVinc);
    // The inherited call fills the four lists; these two are emptied and built again from the
    // normal payroll's verbas, while irOutros and outrasInformacoes keep what it put there.
    bases.Clear();
    multVinc.Clear();
    const std::string competencia = MesFormatado(Referencia());
    for (const DbRow& v : VerbasDaFolhaNormal().rows) {
        const int codigo = v[0].AsInt32();
        const std::string descricao = v[1].IsNull() ? std::string() : v[1].AsString();
        // A null type counts as an earning.
        const TTipoCodVerba tipo = v[2].IsNull() ? TTipoCodVerba::Provento : static_cast<TTipoCodVerba>(v[2].AsInt32());
        const Currency valor = v[3].AsCurrency();
        const auto inteiro = [&](size_t i) { return v[i].IsNull() ? 0 : v[i].AsInt32(); };
        const auto marca = [&](size_t i) { return !v[i].IsNull() && v[i].AsString() == "TRUE"; };
        // Columns 4 to 6 carry the incidence as a code and pass through unchanged; the other three
        // are reduced to 0 or 1. So an incidence of 2 stays 2 under INSS but becomes 1 under
        // salário-família.
        const std::pair<TTipoBaseDetalhe, int> linhas[] = {
            {TTipoBaseDetalhe::INSS, inteiro(4)},          {TTipoBaseDetalhe::FGTS, inteiro(5)},
            {TTipoBaseDetalhe::IRRF, inteiro(6)},          {TTipoBaseDetalhe::Rais, marca(7) ? 1 : 0},
            {TTipoBaseDetalhe::SalarioFamilia, inteiro(8) != 0 ? 1 : 0}, {TTipoBaseDetalhe::PIS, marca(9) ? 1 : 0}};
        // Incidence 0 means the verba is not in that base. One with INSS 1, FGTS 1, IRRF 0 and
        // RAIS TRUE, and nothing else, gives three lines.
        for (const auto& [base, incidencia] : linhas)
            if (incidencia != 0) bases.pAdd(base, incidencia, codigo, descricao, tipo, valor, competencia);
    }
    // Only the first record of other employments is used. It gives one INSS and one IRRF line,
    // both with code 0 because they belong to no verba, and dated with the record's own month
    // instead of the screen's.
    FMultVincDAO->Select_Calc(Empresa(), Colaborador(), Referencia());
    FMultVincDAO->First();
    if (FMultVincDAO->Eof()) return;
    const std::string refMV = MesFormatado(FMultVincDAO->GetREFCOL());
    multVinc.pAdd(TTipoBaseDetalhe::INSS, 1, 0, "MÚLTIPLOS VÍNCULOS", TTipoCodVerba::Provento, FMultVincDAO->GetBASEINSSNCOL(), refMV);
    multVinc.pAdd(TTipoBaseDetalhe::IRRF, 1, 0, "MÚLTIPLOS VÍNCULOS", TTipoCodVerba::Provento, FMultVincDAO->GetBASEIRRFNCOL(), refMV);
}

void TfrCalculoIndividualFolhaCompAntigo::MontaBasesRescisao(TBasesResc& bases) {
    TfrPadraoCalculo_Individual::MontaBasesRescisao(bases);
    // Replaces whatever the inherited call gathered with this screen's own termination bases,
    // which loading and calculating reset to zero.
    bases = FBasesResc;
}

DbRows TfrCalculoIndividualFolhaCompAntigo::BasesDaFolhaNormal() {
    // A short read transaction of its own, closed before returning; the rows are already in
    // memory, so the caller can walk them afterwards.
    Transaction leitura(Db().Connection(), DbContext::ReadOptions());
    DbRows normal = leitura.Query("select BDBINSSFN, BDBFGTSFN, BDBRAISFN, BDBINSS13FN, BDBFGTS13FN from "
                                  "KPXF_EMP_TFOLHANORMAL where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ?",
                                  {Empresa(), Colaborador(), Referencia()});
    leitura.Commit();
    return normal;
}

TDAOFactory& TfrCalculoIndividualFolhaCompAntigo::ComplementosAnteriores() { return *FBaseFCAntesDAO; }

// The single point that chooses between stored and calculated verbas, so FCarrego has to be
// correct before it is called.
TVerbasCalc TfrCalculoIndividualFolhaCompAntigo::VerbasDoCalculo() {
    return FCarrego ? armazenadas_ : FCalculo->GetVerbasCalc();
}

bool TfrCalculoIndividualFolhaCompAntigo::TemCalculoPendente() const { return FCalculo && FCalculo->Pendentes() > 0; }

void TfrCalculoIndividualFolhaCompAntigo::pInicioContabilizacao() {
    TfrPadraoCalculo_Individual::pInicioContabilizacao();
    // Entries of the previous run are dropped before the new ones are gathered.
    FCalculo->GetContabilizacao().ClearContabilizacao();
    FCalculo->FInicioContabilizacao = true;
}

void TfrCalculoIndividualFolhaCompAntigo::pFimContabilizacao() {
    TfrPadraoCalculo_Individual::pFimContabilizacao();
    pVerificaContabilizacao(*FCalculo, true);
    // Can only withdraw the permission given by the checks above, never grant it: a calculation
    // that the engine marks as having no difference is not confirmed.
    FPodeConfirmar = FPodeConfirmar && !FCalculo->FSemDiferenca;
}

// Runs the engine for the key on screen. A null list means a calculation from scratch; otherwise
// the verbas edited in the grid are the input. The fields set on the engine first must be in place
// before Select_Calc and the execution.
void TfrCalculoIndividualFolhaCompAntigo::Executa(TListaVerbasGrid* editadas) {
    const int competencia = Referencia();
    const TReferencia_VEK mes(competencia);
    FCalculo->FRefFolhaNormal = competencia;
    FCalculo->FDataPagFolhaComp = Pagamento();
    FCalculo->FTipoFolhaComp = FTipoFolhaComplementar;
    FCalculo->FDataGRRFFC = FDataGRRF;
    FCalculo->FCodigoAcConv = FCodigoAcConv;
    FCalculo->FInicioContabilizacao = true;
    TTabelasCalculo tabelas;
    TParCalculo par;
    PreparaMotor(par, editadas == nullptr);
    // the keys reach the selection as the integers typed, never as the edits' text
    FCalculo->Select_Calc(TSelecaoCalculo::DoColaborador(competencia, Empresa(), Colaborador()), tabelas, par);
    // The selection brought no employee: the error goes to the screen's list and the engine is not
    // executed.
    if (FCalculo->Eof()) {
        InconsistenciasCalc->Add_Erro(ColaboradorNaoEncontrado(competencia));
        return;
    }
    FCalculo->FAdicVerbasFN = editadas != nullptr;
    // When the grid was changed, the engine's previous result is undone before the edited verbas
    // are calculated.
    if (editadas != nullptr && sgVerbas->FAlterouCalculo) FCalculo->RollbackCalculo();
    if (editadas == nullptr) FCalculo->Execute();
    else FCalculo->ExecuteCalc(*editadas);
    FLiquido = FCalculo->GetIntCalc().GetLiquido();
    // Brings over what the engine reported; both callers cleared the screen's list before the run,
    // so it shows this run's messages.
    CopiaInconsistencias(inconsistenciasMotor_);
}

// Hands over what the entry steps found, the linked payroll and the raise inside a projected
// notice, then the filters.
void TfrCalculoIndividualFolhaCompAntigo::PreparaMotor(TParCalculo& par, bool primeiro) {
    FCalculo->FRefVincFN = FRefVincFN;
    FCalculo->FDataAumento = FDataAumProjecao;
    ParametrosDoCalculo(par, primeiro);
}

std::string TfrCalculoIndividualFolhaCompAntigo::ColaboradorNaoEncontrado(int competencia) const {
    return "Colaborador " + std::to_string(Colaborador()) + " não encontrado na empresa " + std::to_string(Empresa()) + " em " +
           MesFormatado(competencia) + ".";
}

void TfrCalculoIndividualFolhaCompAntigo::CalculaFolha(TListaVerbasGrid& lista) {
    spOutDados->SetEnabled(true);
    InconsistenciasCalc->Clear();
    TfrPadraoCalculo_Individual::CalculaFolha(lista);
    // Must come before VerbasDoCalculo is read below: while FCarrego is true, that method returns
    // the stored verbas instead of those just calculated.
    FCarrego = false;
    FCarregou = false;
    Executa(nullptr);
    lista.Assign(VerbasDoCalculo());
    FBasesResc.pZeraValores();
    FBasesFolha = FCalculo->BasesFolha();
}

// Unlike CalculaFolha, the list is the input here, passed on to ExecuteCalc, and this method does
// not fill it again from the engine; the bases are taken from the engine afterwards.
void TfrCalculoIndividualFolhaCompAntigo::RecalculaFolha(TListaVerbasGrid& lista) {
    InconsistenciasCalc->Clear();
    TfrPadraoCalculo_Individual::RecalculaFolha(lista);
    FCarrego = false;
    FCarregou = false;
    Executa(&lista);
    FBasesResc.pZeraValores();
    FBasesFolha = FCalculo->BasesFolha();
}

void TfrCalculoIndividualFolhaCompAntigo::CarregaBases() {
    TfrPadraoCalculo_Individual::CarregaBases();
    // The panels are loaded first and two of their dates are replaced before Mostra draws them.
    // The dates change only when there is a termination and only where the complement has a value,
    // so the termination's own dates stay otherwise.
    TAbaRescisao::TPaineis p = TAbaRescisao::Carrega(Db(), Empresa(), Colaborador(), Referencia(), FBasesFolha, FBasesResc);
    // the complement's own GRRF and payment dates over the termination's
    if (p.temRescisao) {
        if (!FDataGRRF.IsEmpty()) p.dataPagGRRF = FDataGRRF.GetParseToStr(FmtDate);
        if (!Pagamento().IsEmpty()) p.dataPagRescisao = Pagamento().GetParseToStr(FmtDate);
    }
    abasRescisao.Mostra(p);
    abasRescisao.Mostra(TAbaReintegracao::Carrega(Db(), Empresa(), Colaborador(), Referencia()));
    // the GRRF of the complement: the fine on the FGTS it adds
    MostraGRRF(FBasesResc, std::max(Referencia(), Pagamento().GetAnoMes()));
    TAbaMultiplosVinculos::Carrega(Db(), Empresa(), Colaborador(), Referencia()).Mostra(*sgMV);
}

void TfrCalculoIndividualFolhaCompAntigo::LimpaOutrasInformacoes() {
    TfrPadraoCalculo_Individual::LimpaOutrasInformacoes();
    abasRescisao.Limpa();
    TAbaMultiplosVinculos::Carrega(Db(), 0, 0, 0).Mostra(*sgMV);
}

void TfrCalculoIndividualFolhaCompAntigo::AfterOnLoadOrExecuteCalculo() {
    TfrPadraoCalculo_Individual::AfterOnLoadOrExecuteCalculo();
    // Without a full key there is no complement to compare with others, so the remaining checks
    // are skipped.
    if (Referencia() == 0 || Pagamento().IsEmpty() || Colaborador() == 0) return;
    const std::string outras = OutrasComplementares(true);
    // Other complements make this one read-only, whether loaded or just calculated; only the
    // message differs. Returning here leaves out the later steps, including the one that sets the
    // actions by the person's rights.
    if (!outras.empty()) {
        DlgInfOk(this, (FCarrego ? "Essa folha complementar não pode ser alterada, pois existem outras folhas complementares:\r"
                                 : "Essa folha complementar não pode ser calculada, pois existem folhas complementares posteriores:\r") +
                           outras);
        SomenteLeitura();
        return;
    }
    // Told only for a loaded complement whose linked month has a stored normal payroll; a link
    // alone is not enough to say that it was paid.
    if (FCarrego && FRefVincFN != 0 && TFolhaNormalMGR::CreateMgr(Db(), nullptr, false)->TemFolhaNoMes(Empresa(), Colaborador(), FRefVincFN))
        DlgInfOk(this, "Essa folha complementar foi paga na folha normal de " + MesFormatado(FRefVincFN) + ".");
    LimitaAcoesPelosDireitos();
}

void TfrCalculoIndividualFolhaCompAntigo::SomenteLeitura() {
    HabilitaAcoes(false);
    spOutDados->SetEnabled(false);
}

void TfrCalculoIndividualFolhaCompAntigo::spOutDadosClick(TObject*) {
    TListaObj lista;
    // The lookup may change FCarrego, so the value kept on the next line is taken after it and put
    // back once the dialog closes.
    lista.Add(std::make_shared<TBoolean_VEK>(ExisteFolha()));
    const bool existia = FCarrego;
    TPackages_Padrao_VEK::CarregaFormModal(GetFormDadosAdicionais(), this, lista);
    // a stored complement reviewed keeps being the one shown
    FCarrego = existia;
}

// The lookup receives its fields by position, so the null entry has to stay to keep the ones after
// it in place. The competence edit fills both of the last two positions.
void TfrCalculoIndividualFolhaCompAntigo::ClickConsulta() {
    TListaObj lista;
    lista.Add(edCODEMP);
    lista.Add(edCODCOL);
    lista.Add(edDataPagFolhaComp);
    lista.Add(nullptr);
    lista.Add(edREFFN);
    lista.Add(edREFFN);
    TPackages_Padrao_VEK::CarregaFormParamsObj(GetConsultaCalculosFormName(), this, lista);
}

// Each manager is queried just before it joins the list. The order matters to the receiver: the
// two IR sheets have the same type and only their positions tell them apart, the first being for
// the competences in the range and the second for the payment month alone.
void TfrCalculoIndividualFolhaCompAntigo::SetListaObjBases(TListaObj& lista) {
    TfrPadraoCalculo_Individual::SetListaObjBases(lista);
    // the sheets run from the competence to the last one the complement covers
    const int empresa = Empresa(), colaborador = Colaborador(), ini = Referencia(), fim = UltimaCompetencia();
    const TDateTime_VEK pagamento = Pagamento();
    FMultVincDAO->Select_Calc(empresa, colaborador, ini);
    lista.Add(std::make_shared<TObjetoNaLista<TRHF_COLCON_MVINCMGR>>(*FMultVincDAO));
    lista.Add(std::make_shared<TObjetoNaLista<TBasesResc>>(FBasesResc));
    FDAOFichaIR->Select_Calculo_Complementar(empresa, colaborador, pagamento, pagamento.GetAnoMes(), ini, fim);
    lista.Add(std::make_shared<TObjetoNaLista<TFichaIRRFMGR>>(*FDAOFichaIR));
    FDAOFichaFFIR->Select_Calculo_ComplementarFF(empresa, colaborador, pagamento, pagamento.GetAnoMes());
    lista.Add(std::make_shared<TObjetoNaLista<TFichaIRRFMGR>>(*FDAOFichaFFIR));
    FDAOFichaINSS->SelectCalculosFolhaComplementar(empresa, colaborador, ini, fim, PagamentoYmd());
    lista.Add(std::make_shared<TObjetoNaLista<TFichaINSSMGR>>(*FDAOFichaINSS));
    FDAOFichaFGTS->SelectCalculosFolhaComplementar(empresa, colaborador, ini, fim, PagamentoYmd());
    lista.Add(std::make_shared<TObjetoNaLista<TFichaFGTSMGR>>(*FDAOFichaFGTS));
    FDAOFichaRais->Select_CalculoFolhaComplementar(empresa, colaborador, ini, fim, PagamentoYmd());
    lista.Add(std::make_shared<TObjetoNaLista<TFichaRaisMGR>>(*FDAOFichaRais));
    FDAOColConCalc->Select_CalculoIndividual(empresa, colaborador, pagamento.GetAnoMes());
    lista.Add(std::make_shared<TObjetoNaLista<TColConCalcMGR>>(*FDAOColConCalc));
    lista.Add(edREFFN);
}

void TfrCalculoIndividualFolhaCompAntigo::DadosConsultaBases(TDadosConsultaBases& dados) {
    // a run tells how its 13th salary was taxed; the stored complement keeps no taxable income of it
    if (TemCalculoPendente() && !FCarrego) dados.usaDescontoSimplificadoDecimo = FCalculo->GetIntCalc().descontoSimplificado13;
    // Compares by month, so any termination day inside the competence counts; without an engine
    // the answer is false.
    dados.demitidoNoMes = FCalculo && FCalculo->GetDataRescisao().GetAnoMes() == Referencia();
    if (FBasesResc.FTemRescisao) dados.refRescisao = Referencia();
}

bool TfrCalculoIndividualFolhaCompAntigo::AbreCalculoGeral(TComponent* owner) {
    return AbreComEmpresa("TfrCalculoGeralFolhaComp", owner);
}

void TfrCalculoIndividualFolhaCompAntigo::spImpressoraClick(TObject*) {
    // The employee and the competence are checked first, so the termination is only searched for
    // with a filled key. The result chooses which receipt form opens: the termination's or the
    // payroll's.
    const bool rescisao = edCODCOL->ValorInformado() && Referencia() != 0 &&
                          TRescisaoMGR::CreateMgr(Db(), nullptr)->Search_Calc(Empresa(), Colaborador());
    TListaObj lista;
    lista.Add(edCODEMP);
    lista.Add(edCODCOL);
    lista.Add(edREFFN);
    lista.Add(std::make_shared<TInteger_VEK>(kReciboComplementar));
    TPackages_Padrao_VEK::CarregaFormParamsObj(rescisao ? "TfrRelatorioReciboRescisao" : "TfrRelatorioReciboFolha", this, lista);
}

// A stored complement's own agreement is looked at before the screen's fields. A complement of an
// agreement closes on its payment date; one without an agreement, or of the type declared in its
// competence, on the first day of the competence. So competence 202403 without an agreement gives
// 1 March 2024, and with agreement 12, type 3, paid on 10 July 2024, gives that day.
TDateTime_VEK TfrCalculoIndividualFolhaCompAntigo::GetDataFechamento() const {
    const TDateTime_VEK competencia = TReferencia_VEK(Referencia()).GetPriDiaToDate();
    const TDAOFactory& verbas = VerbasArmazenadas();
    if (FCarrego && verbas.RecordCount() > 0 && verbas.FN("BDCODTIPOFC").AsInteger() != kTipoDeclaradoNaCompetencia &&
        !verbas.FN("BDCODACCONV").IsNull() && verbas.FN("BDCODACCONV").AsInteger() != 0)
        return Pagamento();
    if (FTipoFolhaComplementar == kTipoDeclaradoNaCompetencia || FCodigoAcConv == 0) return competencia;
    return Pagamento();
}

void TfrCalculoIndividualFolhaCompAntigo::GravaFolha(const TListaVerbasGrid&) {
    // The complement and the termination events that follow share one transaction, so they are
    // stored or undone together, and the events are generated after the complement is written.
    FCalculo->CommitCalculo(Transacao());
    EventosRescisao();
    FCalculo->GetVerbasNao().Clear();
    // Only the answer is kept here; the question waits for AposGravar, so no dialog is open while
    // this method's work is under way.
    perguntaExportacao_ = TEventosRescisaoCalculo::FaltaExportacaoInicial(Transacao(), Empresa(), Colaborador());
}

// Only an employee terminated in the competence declares his termination again.
void TfrCalculoIndividualFolhaCompAntigo::EventosRescisao() {
    TEventosRescisaoCalculo::Gera(Transacao(), Db(), this, InconsistenciasCalc, Empresa(), Colaborador(), Referencia(), true);
}

// The event's date: the competence's when the stored complement gave INSS back, the agreement's
// payment date for a complement of an agreement, else the competence's.
void TfrCalculoIndividualFolhaCompAntigo::GeraEvtReabertura() {
    const TDateTime_VEK competencia = TReferencia_VEK(Referencia()).GetPriDiaToDate();
    const TDAOFactory& verbas = VerbasArmazenadas();
    const bool gravado = FCarrego && verbas.RecordCount() > 0;
    // A negative INSS comes first and wins even over an agreement. It applies only to a loaded
    // complement, as only then does the header describe the one on screen.
    if (gravado && (CabecalhoArmazenado().FN("BDINSSFC")).AsCurrency().Sign() < 0) {
        ReabrePeriodo(competencia);
        return;
    }
    if (gravado && verbas.FN("BDCODTIPOFC").AsInteger() != kTipoDeclaradoNaCompetencia &&
        !verbas.FN("BDCODACCONV").IsNull() && verbas.FN("BDCODACCONV").AsInteger() != 0) {
        ReabrePeriodo(PagamentoDoAcordo(verbas.FN("BDCODACCONV").AsInteger()));
        return;
    }
    // Covers a complement not loaded from the database, or whose rows named no agreement: the type
    // and agreement held by the screen decide.
    if (FTipoFolhaComplementar != kTipoDeclaradoNaCompetencia && FCodigoAcConv != 0) {
        ReabrePeriodo(PagamentoDoAcordo(FCodigoAcConv));
        return;
    }
    ReabrePeriodo(competencia);
}

// Takes the first date of the agreement that is filled, in the order of the coalesce. An agreement
// not found, or with both dates null, falls back to the payment date on screen.
TDateTime_VEK TfrCalculoIndividualFolhaCompAntigo::PagamentoDoAcordo(int acordo) const {
    const DbRows r = Transacao().Query("select coalesce(AC.BDDTPGTOBRICONV, AC.BDCOMPACCONV) from KPX_EMP_TACCONV AC "
                                       "where AC.BDCODEMP = ? and AC.BDCODACCONV = ?",
                                       {Empresa(), acordo});
    if (r.rows.empty() || r.rows.front()[0].IsNull()) return Pagamento();
    return r.rows.front()[0].AsDate();
}

void TfrCalculoIndividualFolhaCompAntigo::AposGravar() {
    // the complement is stored now: the screen reopens it, not a new one
    FJaExecutouExisteFolha = 0;
    InconsistenciasCalc->Execute();
    if (!perguntaExportacao_) return;
    // Lowered before the offer is made, so the question is asked once for each time GravaFolha
    // finds it due.
    perguntaExportacao_ = false;
    TEventosRescisaoCalculo::OfereceExportacaoInicial(*this, edCODEMP, edCODCOL);
}

// The link to a normal payroll that paid the complement is told first: the deletion goes on only
// when the person says so. The rows go, then the exclusion of the statement they declared is asked
// in the same transaction.
bool TfrCalculoIndividualFolhaCompAntigo::PodeExcluir() {
    InconsistenciasCalc->Clear();
    // The link is checked into a local list, so its count reflects this check alone. The messages
    // pass through the screen's list just to be shown, and it is cleared again so they do not
    // reappear after the deletion.
    TInconsistenciasCalc vinculo;
    TFolhaComplementarMGR::ConsisteRefVincFN(Db(), vinculo, Empresa(), Colaborador(), FRefVincFN);
    if (vinculo.Count() == 0) return true;
    CopiaInconsistencias(vinculo);
    InconsistenciasCalc->Execute();
    InconsistenciasCalc->Clear();
    return DlgConfSimNao(this, "Deseja excluir a folha complementar mesmo assim?", TMsgDlgBtn::mbNo) == mrYes;
}

void TfrCalculoIndividualFolhaCompAntigo::ExcluiFolha() {
    InconsistenciasCalc->Clear();
    // The statement's identifier and the month it was declared in are read from the header before
    // the rows are deleted, as both are still needed to ask for the exclusion afterwards.
    const std::string demonstrativo = FFolhaCompDAO->GetIDDEMONSTRATIVO();
    const int declarada = TRemuneracaoESocial::CompetenciaDeclarada(Referencia(), Pagamento(), FFolhaCompDAO->GetCODACCONV());
    TFolhaComplementarMGR::ExcluiCalc(Transacao(), Empresa(), Colaborador(), Pagamento().ToInt(), Referencia());
    ExcluiDemonstrativo(demonstrativo, TRemuneracaoESocial::kTipoCalculoFolhaComplementar, declarada);
}

void TfrCalculoIndividualFolhaCompAntigo::AposExcluir() {
    // The complement is gone, so the cached "found" must not answer the next lookup.
    FJaExecutouExisteFolha = 0;
    if (InconsistenciasCalc->Count() > 0) InconsistenciasCalc->Execute();
}

// Describes the type last handed to the engine, not the one in the screen's field; Executa copies
// one to the other. A code missing from the list of types is reported as not informed.
std::string TfrCalculoIndividualFolhaCompAntigo::TipoFolhaTexto() const {
    for (const auto& [codigo, descricao] : TGPSEmitidosFolhaVEKMGR::CreateMGR(Db(), nullptr, false)->TiposFolhaComplementar())
        if (codigo == FCalculo->FTipoFolhaComp) return "Tipo de folha complementar: " + descricao;
    return "Tipo de folha complementar: Não informado";
}

void TfrCalculoIndividualFolhaCompAntigo::SetDadosLogGrava(std::vector<std::string>& linhas) {
    TfrPadraoCalculo_Individual::SetDadosLogGrava(linhas);
    LinhasDaChave(linhas);
    linhas.push_back(TipoFolhaTexto());
    // The net amount is logged only when saving; the deletion's log has the key and the type.
    linhas.push_back(LinhaLiquido(FLiquido));
}

void TfrCalculoIndividualFolhaCompAntigo::SetDadosLogExclui(std::vector<std::string>& linhas) {
    TfrPadraoCalculo_Individual::SetDadosLogExclui(linhas);
    LinhasDaChave(linhas);
    linhas.push_back(TipoFolhaTexto());
}

// Builds the lines from the labels and edits themselves, so the log repeats the key exactly as the
// person saw it, payment date included.
void TfrCalculoIndividualFolhaCompAntigo::LinhasDaChave(std::vector<std::string>& linhas) {
    linhas.push_back(lbReferencia->Caption() + " " + edREFFN->Text());
    linhas.push_back(lbDataPagamento->Caption() + " " + edDataPagFolhaComp->Text());
}

SqlCommand TfrCalculoIndividualFolhaCompAntigo::GetSqlHistorico() {
    return TSqlHistorico::GetSqlHistorico(Empresa(), Colaborador(), Referencia());
}

// The accounting entries of the complement shown: the stored one's as the accounting view keeps
// them, the one calculated from the engine's pending verbas.
void TfrCalculoIndividualFolhaCompAntigo::pnDescContabClick(TObject*) {
    // With no calculation open there are no entries to show. Otherwise FCarrego chooses between
    // the entries kept in the database and a preview worked out from the current verbas.
    if (!CalculoAberto()) return;
    if (FCarrego)
        TfrConsultaContabilizacao::pAbreConsultaContabilizacao(
            *this, "Contabilização do cálculo gravado", LancamentosArmazenados());
    else
        TfrConsultaContabilizacao::pAbreConsultaContabilizacao(
            *this, "Contabilização do cálculo (prévia)", TContabilizacaoMGR::ContabilizaLoteVerificacao(VerbasDoCalculo()));
}

}  // namespace pm
