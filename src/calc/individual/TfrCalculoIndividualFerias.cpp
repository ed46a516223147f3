/*
 * Calculates, shows, saves and deletes one vacation of one employee, identified by company,
 * employee, start of the acquisition period and vacation code. The exit handlers of the edits
 * propose and check dates and days over FPeriodosAquis, the employee's list of acquisition
 * periods, and keep the period in use in FPerAquiAtual. On entering the grid, PodeEntrarGrid
 * repeats the checks; then a stored vacation is read by ExisteFolha and CarregaFolha, or Executa
 * runs the engine FCalculo. FCarrego tells which of the two is on the screen, and with it where
 * the verbas come from. Both ways fill FBasesFolha, FLiquido and FInfoParcelamento, which the
 * panels, tabs and log read.
 */
#include "calc/individual/TfrCalculoIndividualFerias.h"

#include "platform/paycontrols/ferias/TFeriasBaseCalcTextos.h"

#include <charconv>

#include "calc/individual/TConsultaFeriasIndividual.h"
#include "calc/individual/abas/TAbaCreditoTrabalhador.h"
#include "calc/individual/abas/TGradeAba.h"
#include "calc/individual/abas/TParcelasCreditoTrabalhador.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/core/Texts.h"
#include "platform/screens/paycontrols/AbreGuiaFerias.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/DescontoConsignado.h"
#include "platform/paycontrols/calculo/TCalculo_Ferias.h"
#include "platform/paycontrols/model/TContabilizacaoMGR.h"
#include "platform/paycontrols/ferias/TFeriasBaseCalcMGR.h"
#include "platform/screens/paycontrols/TObjetoNaLista.h"
#include "platform/screens/paycontrols/TfrConsultaContabilizacao.h"
#include "platform/paycontrols/verbas/TFichaIRRFMGR.h"
#include "platform/paycontrols/verbas/TVerbaFeMGR.h"
#include "platform/paycontrols/ferias/CalculaFerias.h"
#include "platform/paycontrols/ferias/LeDadosPeriodoAquisitivo.h"
#include "platform/paycontrols/ferias/RegrasDiasFerias.h"
#include "platform/paycontrols/ferias/RegrasEntradaFerias.h"
#include "platform/screens/paycontrols/TStringGrid_Calculo.h"
#include "platform/staff/contract/TParCalculo.h"
#include "platform/staff/contract/TTabelasCalculo.h"
#include "platform/staff/events/TFaltasItensMGR.h"
#include "platform/staff/events/TFeriadosMGR.h"
#include "platform/staff/events/TKPX_EMP_TPARCELAMENTOSMGR.h"
#include "platform/staff/events/TRHF_COLCON_MVINCMGR.h"
#include "platform/staff/events/TRescisaoMGR.h"
#include "platform/staff/events/TSitColMGR.h"
#include "platform/staff/events/TTransColMGR.h"
#include "platform/staff/managers/TRH_COLCONMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Events.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPageControl.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TStatusBar.h"
#include "platform/ui/TStringGrid.h"
#include "platform/ui/TTabSheet.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TInteger_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/TString_Padrao_VEK.h"
#include "platform/staff/portal/TClassNORDASocial_Ferias.h"
#include "platform/vekcontrols2/DeclaraInicioTrabalhador.h"
#include "platform/vekcontrols2/TevtExclusaoZorel.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm {
namespace {

// An empty or invalid edit gives an empty date, so callers need to test IsEmpty and nothing else.
// An invalid date therefore counts as not informed.
TDateTime_VEK DataInformada(const TEdit_Date_Padrao_VEK& edit) {
    return edit.ValidaData() && !edit.IsEmpty() ? edit.GetData() : TDateTime_VEK();
}
// An invalid number counts as zero, so the day arithmetic can go on without testing the edit
// again.
Currency NumeroDigitado(const TEdit_Numerico_Padrao_VEK& edit) { return edit.ValidaValor() ? edit.GetValor() : Currency(); }
// An empty date clears the text instead of being handed to SetData.
void MostraData(TEdit_Date_Padrao_VEK& edit, const TDateTime_VEK& data) {
    if (data.IsEmpty()) edit.SetText("");
    else edit.SetData(data);
}
// Tells a filled date edit from one holding just separators or blanks: "  /  /    " has no digit
// and counts as empty, while "1 /  /    " counts as started.
bool TemDigito(std::string_view texto) {
    return texto.find_first_of("0123456789") != std::string_view::npos;
}
// The engine's values on the panels: four decimals, once.
Currency Quatro(Currency valor) { return valor.RoundTo(4, RoundingRule::HalfUp); }

// The callers append the start, " até " and the end of the other vacation, so this text has to end
// right after "De: ".
const char* const kJaDeFerias = "O colaborador já se encontra em férias nesta data.\r^De: ";
const char* const kAfastado = "O colaborador já se encontra em afastamento nesta data.";

// The absences tab with its titles and no absence: a header and one empty row.
TGradeAba GradeFaltas() { return TGradeAba{{64, 120, 300}, {"Data", "Tipo de Falta", "Origem"}}; }
// The tab stands beside the verbas: narrow enough that the instalment, the column that matters,
// stays in sight without scrolling.
const std::vector<int> kLargurasCredito{130, 250, 115};

}  // namespace

TfrCalculoIndividualFerias::TfrCalculoIndividualFerias(TComponent* owner) : TfrPadraoCalculo_Individual(owner) {
    SetCaption("Cálculo de férias individual");
    // A vacation has no competence of its own: the enjoyment and the abono tell it.
    lbREFFN->SetVisible(false);
    // The edit is hidden but still in use: BeforeGridVerbasEnter writes the vacation's competence
    // into it for the base frame.
    edREFFN->SetVisible(false);
    edREFFN->SetEnabled(false);
    // The helpers below create each control under a fixed name. SetListaObj finds the control to
    // focus by name through FindComponent, so renaming one can break an opener.
    auto rotulo = [this](const char* nome, const char* caption) {
        TLabel* label = Add<TLabel>(nome);
        label->SetCaption(caption);
        return label;
    };
    auto data = [this](const char* nome, const char* hint) {
        auto* edit = Add<TEdit_Date_Padrao_VEK>(nome);
        edit->SetHint(hint);
        return edit;
    };
    auto numero = [this](const char* nome, int digitos) {
        auto* edit = Add<TEdit_Numerico_Padrao_VEK>(nome);
        edit->SetDigitos(digitos);
        edit->SetDecimais(2);
        return edit;
    };
    lbINIPERAQUISFE = rotulo("lbINIPERAQUISFE", "Período aquisitivo:");
    edINIPERAQUISFE = data("edINIPERAQUISFE", "Início do período aquisitivo");
    lbFIMPERAQUISFE = rotulo("lbFIMPERAQUISFE", "até:");
    edFIMPERAQUISFE = data("edFIMPERAQUISFE", "Fim do período aquisitivo");
    lbCODFE = rotulo("lbCODFE", "Código férias:");
    edCODFE = Add<TEdit_Codigo_Padrao>("edCODFE");
    edCODFE->SetHint("Código de férias");
    edCODFE->SetMaxLength(2);
    edCODFE->SetAceitaVazio(false);
    // Zero is refused because the openers' path in SetListaObj treats a code of 0 as no code
    // given.
    edCODFE->SetAceitaZero(false);
    lbINIPERGOZOFE = rotulo("lbINIPERGOZOFE", "Período de gozo:");
    edINIPERGOZOFE = data("edINIPERGOZOFE", "Início do período de gozo de férias");
    edQTDGOZOFE = numero("edQTDGOZOFE", 3);
    edQTDGOZOFE->SetHint("Quantidade de dias de gozo");
    lbFIMPERGOZOFE = rotulo("lbFIMPERGOZOFE", "até:");
    edFIMPERGOZOFE = data("edFIMPERGOZOFE", "Fim do período de gozo de férias");
    lbREFPAGABONOFE = rotulo("lbREFPAGABONOFE", "Abono:");
    edREFPAGABOFE = data("edREFPAGABOFE", "Competência de pagamento do abono pecuniário");
    // The edit holds a month and a year. RefAbono reads it as yyyymm, with 0 standing for no
    // abono.
    edREFPAGABOFE->SetTipo(TTipoData::tdCompetencia);
    lbQTDABONOFE = rotulo("lbQTDABONOFE", "dias:");
    edQTDABONOFE = numero("edQTDABONOFE", 3);
    // Stays off until a competence is typed; edREFPAGABOFEChange switches it.
    edQTDABONOFE->SetEnabled(false);
    lbDATAPAGFE = rotulo("lbDATAPAGFE", "Data de pagamento:");
    edDATAPAGFE = data("edDATAPAGFE", "Data de pagamento das férias");
    ckCALCFERA13 = Add<TCheckBox>("ckCALCFERA13");
    ckCALCFERA13->SetCaption("Calcula adiantamento de 13º salário nas férias:");
    lbProporc = rotulo("lbProporc", "Proporcionalidade:");
    cbProporc = Add<TComboBox>("cbProporc");
    // The order of the items is part of the data: Dados casts the index to TProporcAd13 and
    // CarregaFolha sets the index from BDTIPOA13FE. Inserting or moving an item would change what
    // stored vacations mean.
    for (const char* item : {"Até o mês atual", "Até dezembro", "Até dezembro. Para admitidos após 17/01 até mês atual"})
        cbProporc->Items().Add(item);
    cbProporc->SetItemIndex(0);
    lbPerc = rotulo("lbPerc", "Percentual (%):");
    edPerc = numero("edPerc", 3);
    // Half is the percentage proposed. CarregaFolha replaces it when the stored vacation has one
    // of its own.
    edPerc->SetValor(Currency::FromInteger(50));
    ckAlterouPeriodoAquisitivoManual = Add<TCheckBox>("ckAlterouPeriodoAquisitivoManual");
    ckAlterouPeriodoAquisitivoManual->SetCaption("Alterou período aquisitivo manualmente");
    ckAlterouPeriodoAquisitivoManual->SetTabStop(false);
    // These four follow the check box: ckCALCFERA13Click enables them when the advance is asked
    // for.
    for (TControl* c : std::initializer_list<TControl*>{lbProporc, cbProporc, lbPerc, edPerc}) c->SetEnabled(false);
    // The vacation's fields come before the grid, in the tab order and on the screen.
    PoeAbaixoDosCampos();

    pnBaseINSSFe = Valor(tsBases, "pnBaseINSSFe", "INSS férias (base e valor):");
    pnValorINSSFe = Valor(tsBases, "pnValorINSSFe", "");
    pnBaseFGTSFe = Valor(tsBases, "pnBaseFGTSFe", "FGTS férias (base e valor):");
    pnValorFGTSFe = Valor(tsBases, "pnValorFGTSFe", "");
    pnBaseIRFe = Valor(tsBases, "pnBaseIRFe", "IRRF férias (base e valor):");
    pnValorIRFe = Valor(tsBases, "pnValorIRFe", "");
    pnDescContab = Valor(tsBases, "pnDescContab", "Contabilização:", "Contabilização");
    pnDescContab->SetHint("Contabilização | Clique para ver os lançamentos contábeis das férias");
    pnDescContab->OnClick = Method(this, &TfrCalculoIndividualFerias::pnDescContabClick);
    tsFaltas = AddTab("tsFaltas", "Faltas");
    sgFaltas = Add<TStringGrid>("sgFaltas", tsFaltas);
    tseConsignado = AddTab("tseConsignado", "Crédito trabalhador");
    pnPARCELAMAXIMA = Valor(tseConsignado, "pnPARCELAMAXIMA", "Parcela máxima possível:", "");
    pnPARCELAMAXIMA->SetAlignment(TAlignment::taRightJustify);
    sgeCT = Add<TStringGrid>("sgeCT", tseConsignado);
    // no fixed column: the first, the contract or the date, shows from the left
    for (TStringGrid* grade : {sgFaltas, sgeCT}) {
        grade->SetFixedCols(0);
        grade->SetCol(0);
    }
    TAbaCreditoTrabalhador::Desenha(*sgeCT, 2);
    // Both grids are drawn empty here, so the tabs have their titles before the first calculation.
    GradeFaltas().Mostra(*sgFaltas);
    TAbaCreditoTrabalhador::Contratadas(FInfoParcelamento, kLargurasCredito).Mostra(*sgeCT);

    spImpressora = AddBotaoBarra("spImpressora", "Impressão do recibo", "Impressão do recibo",
                                 Method(this, &TfrCalculoIndividualFerias::spImpressoraClick));
    speBook = AddBotaoBarra("speBook", "Guia de férias", "eBook", Method(this, &TfrCalculoIndividualFerias::speBookClick));
    speBook->SetEnabled(true);

    // The receipt button goes off on entering the company and comes back on entering the employee,
    // because the receipt is printed for the key in the edits.
    edCODEMP->OnEnter = [this](TObject*) { spImpressora->SetEnabled(false); };
    edCODEMP->OnExit = Method(this, &TfrCalculoIndividualFerias::edCODEMPExit);
    edCODCOL->OnEnter = Method(this, &TfrCalculoIndividualFerias::edCODCOLEnter);

    edCODCOL->OnExit = Method(this, &TfrCalculoIndividualFerias::edCODCOLExit);
    edINIPERAQUISFE->OnExit = Method(this, &TfrCalculoIndividualFerias::edINIPERAQUISFEExit);
    edCODFE->OnExit = Method(this, &TfrCalculoIndividualFerias::edCODFEExit);
    edINIPERGOZOFE->OnExit = Method(this, &TfrCalculoIndividualFerias::edINIPERGOZOFEExit);
    edQTDGOZOFE->OnExit = Method(this, &TfrCalculoIndividualFerias::edQTDGOZOFEExit);
    edFIMPERGOZOFE->OnExit = Method(this, &TfrCalculoIndividualFerias::edFIMPERGOZOFEExit);
    edREFPAGABOFE->OnExit = Method(this, &TfrCalculoIndividualFerias::edREFPAGABOFEExit);
    edQTDABONOFE->OnExit = Method(this, &TfrCalculoIndividualFerias::edQTDABONOFEExit);
    edDATAPAGFE->OnExit = Method(this, &TfrCalculoIndividualFerias::edDATAPAGFEExit);
    ckCALCFERA13->OnClick = Method(this, &TfrCalculoIndividualFerias::ckCALCFERA13Click);
    // Every field names the vacation calculated: a change leaves the one shown.
    for (TEdit* e : std::initializer_list<TEdit*>{edINIPERAQUISFE, edCODFE, edQTDGOZOFE, edFIMPERGOZOFE, edQTDABONOFE, edPerc})
        e->OnChange = [this](TObject* sender) { ChaveAlterada(sender); };
    // These three edits need more than the common handler above. Their own handlers switch
    // dependent controls and then call ChaveAlterada themselves, so a change still leaves the
    // vacation shown.
    edINIPERGOZOFE->OnChange = Method(this, &TfrCalculoIndividualFerias::edINIPERGOZOFEChange);
    edREFPAGABOFE->OnChange = Method(this, &TfrCalculoIndividualFerias::edREFPAGABOFEChange);
    edDATAPAGFE->OnChange = Method(this, &TfrCalculoIndividualFerias::edDATAPAGFEChange);
    // Proposes the days again on entry, because the enjoyment days may have changed since the last
    // proposal.
    edREFPAGABOFE->OnEnter = [this](TObject*) { PropoeAbono(); };
}

TfrCalculoIndividualFerias::~TfrCalculoIndividualFerias() = default;

void TfrCalculoIndividualFerias::FormCreate() {
    TfrPadraoCalculo_Individual::FormCreate();
    FCalculo = TCalculo_Ferias::Create(Db(), this, "dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON", 0, 0);
    // The engine reports into a list of its own. Executa clears that list before each run and
    // copies it to the screen's list afterwards.
    FCalculo->SetInconsistencia(inconsistenciasMotor_);
    // The engine keeps its result pending instead of saving as it calculates; GravaFolha commits
    // it later in the frame's transaction.
    FCalculo->pGravaCalculo(false);
    FCalculo->FIndividual = true;
    OfereceSeDisponivel(*spImpressora, kReciboFerias);
    // the vacation's bases lead to their consult
    LigaConsultaBases(*pnBaseINSSFe);
    // The managers are created once here and selected again by SetListaObjBases for each key.
    FDAOMultVinc = TRHF_COLCON_MVINCMGR::CreateMgr(Db(), this);
    FDAOFichaIR = TFichaIRRFMGR::CreateMgr(Db(), this, false);
    FDAOFeriasBaseCalc = TFeriasBaseCalcMGR::CreateMgr(Db(), this, false);
}

// The enjoyment proposed from the first day of the working competence, over 30 days.
void TfrCalculoIndividualFerias::FormShow() {
    TfrPadraoCalculo_Individual::FormShow();
    // A start already set, for instance by an opener, is kept. Without a working competence there
    // is no date to propose.
    if (!edINIPERGOZOFE->IsEmpty() || Host().WP_REFERENCIA() == 0) return;
    const TDateTime_VEK inicio = TReferencia_VEK(Host().WP_REFERENCIA()).GetPriDiaToDate();
    edINIPERGOZOFE->SetData(inicio);
    // Both ends count as enjoyment days, so 30 days need 29 added: 01/06 plus 29 gives 30/06.
    edFIMPERGOZOFE->SetData(inicio.AddDays(29));
    edQTDGOZOFE->SetValor(Currency::FromInteger(30));
}

// ---- Openers

void TfrCalculoIndividualFerias::Foca(TWinControl* controle) {
    // A hidden or disabled control cannot take the focus, so the request is dropped in that case.
    if (controle->CanFocus()) controle->SetFocus();
}

// Fills an edit as if a person had typed the value and moved on. A code edit also gets its
// description refreshed. The exit handler has to run in either case, because it is what proposes
// and loads the fields that follow.
void TfrCalculoIndividualFerias::Informa(TEdit* edit, const std::string& valor) {
    Foca(edit);
    if (auto* codigo = dynamic_cast<TEdit_Codigo_Search_VEK*>(edit)) {
        // A text that does not begin with a number, or one too large for an int, leaves the 0 set
        // here.
        int numero = 0;
        std::from_chars(valor.data(), valor.data() + valor.size(), numero);
        codigo->Vale(numero);
        codigo->AtualizaDescricao();
    } else {
        edit->SetText(valor);
    }
    // Before the screen shows, no focus moves: the edit is left as the next focus would leave it.
    if (!Active() && edit->OnExit) edit->OnExit(edit);
}

// Takes the vacation's key from the form that opens this one. It accepts two layouts of four
// objects: the eSocial summary report sends company, employee, period start and code one by one,
// and other openers send a dotted key and the name of the control to focus. A list that fits
// neither is ignored.
void TfrCalculoIndividualFerias::SetListaObj(const TListaObj& lista) {
    TfrPadraoCalculo_Individual::SetListaObj(lista);
    if (lista.Count() != 4) return;
    // An opener may send a value as an integer or as text; both come out as text. An object of
    // another type gives no value, and the report's branch then stops before touching an edit.
    auto texto = [&](int i) -> std::optional<std::string> {
        if (const auto* inteiro = lista.As<TInteger_VEK>(i)) return std::to_string(inteiro->GetValor());
        if (const auto* t = lista.As<TString_Padrao_VEK>(i)) return t->GetValor();
        return std::nullopt;
    };
    // Gives 0 for a text that is not a number, which the tests below treat as no code.
    auto codigo = [](const std::string& t) {
        int valor = 0;
        std::from_chars(t.data(), t.data() + t.size(), valor);
        return valor;
    };
    if (Owner() != nullptr && ToUpper(Owner()->ClassName()) == "TFRRELATORIORESUMOESOCIAL") {
        const auto empresa = texto(0), colaborador = texto(1), inicio = texto(2), cod = texto(3);
        // The four values are checked before the first edit is filled, so a partly unusable list
        // does not leave half a key on the screen.
        if (!empresa || !colaborador || !inicio || !cod) return;
        // an employee edit holding the focus is left with the report's employee, not another one
        const TWinControl* foco = Active() ? FocusedControl() : ActiveControl();
        if (foco == edCODCOL) edCODCOL->SetText(*colaborador);
        // The order matters. The employee's exit handler proposes an acquisition period and
        // overwrites the period edits, so the start sent by the opener has to come after it. The
        // start's own exit handler then fills the end.
        Informa(edCODEMP, *empresa);
        Informa(edCODCOL, *colaborador);
        Informa(edINIPERAQUISFE, *inicio);
        Foca(edFIMPERAQUISFE);
        // Without a code the focus stays on the period's end and the person goes on from there.
        // With one, the exit of the code edit below loads the stored vacation.
        if (codigo(*cod) <= 0) return;
        Informa(edCODFE, *cod);
        Foca(sgVerbas);
        return;
    }
    // In this layout the second object is the key and the third the name of a control; the first
    // and the last are not read here.
    const auto* chave = lista.As<TString_Padrao_VEK>(1);
    const auto* controle = lista.As<TString_Padrao_VEK>(2);
    if (chave == nullptr || controle == nullptr) return;
    std::vector<std::string> campos;
    // Splits the key at each dot and keeps empty fields: "10.25.01/03/2023.29/02/2024.1" gives
    // company 10, employee 25, the two period dates and code 1. The last field has no dot after it
    // and ends the loop.
    for (std::string_view resto = chave->GetValor();;) {
        const size_t ponto = resto.find('.');
        campos.emplace_back(resto.substr(0, ponto));
        if (ponto == std::string_view::npos) break;
        resto.remove_prefix(ponto + 1);
    }
    // Anything but five fields is ignored as a whole, before an edit is changed. A date written
    // with dots would yield more fields and end here too.
    if (campos.size() != 5) return;
    Informa(edCODEMP, campos[0]);
    Informa(edCODCOL, campos[1]);
    Informa(edINIPERAQUISFE, campos[2]);
    Informa(edFIMPERAQUISFE, campos[3]);
    // The code goes in last, since its exit handler looks up the stored vacation by the employee
    // and period start filled before it.
    if (codigo(campos[4]) > 0) Informa(edCODFE, campos[4]);
    // An unknown name, or a component that is not a window control, gives a null pointer and
    // leaves the focus where it is.
    if (auto* alvo = dynamic_cast<TWinControl*>(FindComponent(controle->GetValor())); alvo != nullptr && alvo->Enabled())
        Foca(alvo);
}

// ---- What the edits hold

TDateTime_VEK TfrCalculoIndividualFerias::IniPerAquis() const { return DataInformada(*edINIPERAQUISFE); }
int TfrCalculoIndividualFerias::CodFerias() const { return edCODFE->ValorInteger(); }
TDateTime_VEK TfrCalculoIndividualFerias::IniGozo() const { return DataInformada(*edINIPERGOZOFE); }
TDateTime_VEK TfrCalculoIndividualFerias::FimGozo() const { return DataInformada(*edFIMPERGOZOFE); }
Currency TfrCalculoIndividualFerias::DiasGozo() const { return NumeroDigitado(*edQTDGOZOFE); }
Currency TfrCalculoIndividualFerias::DiasAbono() const { return NumeroDigitado(*edQTDABONOFE); }
int TfrCalculoIndividualFerias::RefAbono() const { return edREFPAGABOFE->GetData_AnoMesBD(); }
TDateTime_VEK TfrCalculoIndividualFerias::DataPagamento() const { return DataInformada(*edDATAPAGFE); }
// The competence of the vacation is the month in which the enjoyment starts, and the abono's
// competence counts only without an enjoyment. A start on 15/07/2024 with an abono in 202408 gives
// 202407. The result is 0 when neither is informed, which BeforeGridVerbasEnter refuses.
int TfrCalculoIndividualFerias::ReferenciaFerias() const {
    return !IniGozo().IsEmpty() ? IniGozo().GetAnoMes() : RefAbono();
}

// Joins the values that identify a calculation into one text, so a change in one of them gives a
// different key. Edits are taken as typed, and the advance adds "|13|" or "||" before the
// proportionality index. An input that should invalidate the calculation shown has to be added
// here.
std::string TfrCalculoIndividualFerias::ChaveCalculo() const {
    std::string chave = std::to_string(Empresa()) + "|" + std::to_string(Colaborador());
    for (const TEdit* e : std::initializer_list<const TEdit*>{edINIPERAQUISFE, edCODFE, edINIPERGOZOFE, edQTDGOZOFE,
                                                              edFIMPERGOZOFE, edREFPAGABOFE, edQTDABONOFE, edDATAPAGFE, edPerc})
        chave += "|" + e->Text();
    return chave + (ckCALCFERA13->Checked() ? "|13|" : "||") + std::to_string(cbProporc->ItemIndex());
}

// ---- Periods

void TfrCalculoIndividualFerias::MontaPeriodos(const TDateTime_VEK& visao) {
    // The view date is recorded along with the list, because PeriodoNaData compares it to decide
    // whether the list reaches far enough.
    FPeriodosAquis.FDataPagFer = visao;
    FPeriodosAquis.Monta(LeDadosPeriodoAquisitivo(Db(), Empresa(), Colaborador()));
}

// Finds the acquisition period typed, as seen on the given date. The list is rebuilt when it has
// no view date or was built for an earlier one; a list built for a later date is used as it is.
// When the typed start is not in the list, the next new period takes its place and FPANil is set,
// which SaldoComparado and VerificaDias read. The caller gets a copy and decides whether to store
// it in FPerAquiAtual.
TPerAqui TfrCalculoIndividualFerias::PeriodoNaData(const TDateTime_VEK& data) {
    if (FPeriodosAquis.FDataPagFer.IsEmpty() || FPeriodosAquis.FDataPagFer < data) MontaPeriodos(data);
    if (const TPerAqui* p = FPeriodosAquis.GetPeriodoAquisitivo(IniPerAquis(), data)) return *p;
    FPANil = true;
    TPerAqui novo;
    // Without a new period to offer, the result is a default period carrying nothing but the typed
    // code.
    if (const TPerAqui* p = FPeriodosAquis.GetNovoPeriodoAquisitivo(data)) novo = *p;
    novo.FCodFerias = CodFerias();
    return novo;
}

// Depends on FPerAquiAtual, so that has to be set first; with no current period the answer is
// false.
bool TfrCalculoIndividualFerias::TemColetivas() const {
    return FPerAquiAtual && !FPerAquiAtual->FPerAquiIni.IsEmpty() &&
           FPeriodosAquis.TemColetivasPeriodoAquisitivo(FPerAquiAtual->FPerAquiIni);
}

// Gives the days that a request is compared with. The days taken by the period's other vacations
// go into the sum, and the code on the screen is passed along so that this vacation can be told
// from the others.
Currency TfrCalculoIndividualFerias::SaldoComparado(const TPerAqui& periodo) const {
    return SaldoDiasComparados(periodo, TemColetivas(), FPANil, FPeriodosAquis.GetDiasDadosOutras(IniPerAquis(), CodFerias()));
}

// Proposes a whole vacation for an employee just chosen: period, code, days, enjoyment and payment
// date. The proposal is based on the first day of the working competence. It also tells about
// periods lost through leave or absences.
void TfrCalculoIndividualFerias::SetPeriodos() {
    FPANil = false;
    const TDateTime_VEK visao = TReferencia_VEK(Host().WP_REFERENCIA()).GetPriDiaToDate();
    MontaPeriodos(visao);
    const TPerAqui* periodo = FPeriodosAquis.GetNovoPeriodoAquisitivo(visao);
    FPerAquiAtual.reset();
    // Still away after losing the period: no new one begins until the return.
    const TPerAqui* ultimo = FPeriodosAquis.FListaPerAquis.empty() ? nullptr : &FPeriodosAquis.FListaPerAquis.back();
    // When there is no new period, the last one of the list is examined instead, and with an empty
    // list there is nothing to tell.
    const TPerAqui* perdido = periodo != nullptr ? periodo : ultimo;
    if (perdido != nullptr && perdido->FSituacaoFerias == TSituacaoFerias::tsfPerdaPeriodo) {
        DlgInfOk(this, "O colaborador perdeu o direito ao pagamento desse período aquisitivo, porque esteve em afastamento "
                       "por um período superior a 180 dias: \r- ^Período aquisitivo: " +
                           perdido->FDataPerdeSitIniAquis + " até " + perdido->FDataPerdeSitFimAquis + "." + "\r" +
                           "- ^Total de dias em afastamento = " + std::to_string(perdido->FTotDiasSitPerda) + " dias.");
    } else {
        std::string linhas;
        // Collects the periods lost through absences, one line each. Periods that already had days
        // given, as vacation or as abono, are left out.
        for (const TPerAqui& p : FPeriodosAquis.FListaPerAquis) {
            if (!p.FPerdeuPeriodoPorFaltas || !p.FDiasFerias_Dado.IsZero() || !p.FDiasAbono_Dado.IsZero()) continue;
            linhas += (linhas.empty() ? "" : "\r") + std::string("^Período aquisitivo: ") + p.FPerAquiIni.ToString() +
                      " até " + p.FPerAquiFim.ToString() + ". Faltas: " +
                      std::to_string(p.FFaltasPeriodo.IntegerPart()) + " dias";
        }
        if (!linhas.empty()) DlgInfOk(this, "O colaborador perdeu o(s) período(s) aquisitivo(s) por causa de faltas:\r" + linhas);
    }
    // With no period to propose, the edits keep what they hold and FPerAquiAtual stays empty. The
    // code that uses it tests for that.
    if (periodo == nullptr) return;
    // Has to be set before the days below, because TemColetivas and FimGozoComFeriados read the
    // current period.
    FPerAquiAtual = *periodo;
    edINIPERAQUISFE->SetData(periodo->FPerAquiIni);
    edFIMPERAQUISFE->SetData(periodo->FPerAquiFim);
    edCODFE->Vale(periodo->FCodFerias);
    // With collective vacations in the period the right may hold a fraction and is shown as it is;
    // otherwise the whole-day figure is proposed.
    edQTDGOZOFE->SetValor(TemColetivas() ? periodo->FDiasDireitoFerPeriodo
                                         : Currency::FromInteger(periodo->FDiasDireitoFerPeriodo_Int));
    edINIPERGOZOFE->SetData(visao);
    // Remembers the start for which the list was built, so leaving the start edit unchanged does
    // not build it again.
    FIniGozoFer = visao;
    edFIMPERGOZOFE->SetData(FimGozoComFeriados(visao, Currency::FromInteger(periodo->FDiasDireitoFerPeriodo_Int)));
    // The payment follows the start proposed for this employee, not the one of the employee before.
    edDATAPAGFE->SetData(UltimoDiaUtilPagtoFerias(visao));
    // Clears an abono left over from the employee before.
    edREFPAGABOFE->SetText("");
    edQTDABONOFE->SetText("");
}

// Answers whether the employee is off on a day, either by the weekly rest or by a holiday. The
// contract's rest days are read for the month of the date. Without a schedule, or with no rest day
// listed, day 1 of the week is taken as the rest day.
bool TfrCalculoIndividualFerias::IsFeriadoOuDescanso(const TDateTime_VEK& data) {
    auto contrato = TRH_COLCONMGR::CreateMgr(Db(), this, false);
    const TDiasDescanso descanso = contrato->GetDiasDeDescanco(Empresa(), Colaborador(), data.GetAnoMes());
    const bool repouso = descanso.semHorario || descanso.dias.empty()
                             ? data.GetDiaDaSemana() == 1
                             : std::find(descanso.dias.begin(), descanso.dias.end(), data.GetDiaDaSemana()) !=
                                   descanso.dias.end();
    // Holidays are looked up only when the day is not already a rest day, which saves a query in
    // the day-by-day searches.
    return repouso || TFeriadosMGR::CreateMgr(Db(), this)->EhFeriadoEmpresa(Empresa(), Colaborador(), data);
}

std::vector<TDateTime_VEK> TfrCalculoIndividualFerias::FeriadosSindicato(const TDateTime_VEK& inicio) {
    // a year holds any enjoyment with the holidays it is carried over
    return TFeriadosMGR::CreateMgr(Db(), this)->GetFeriadosSindicato(Empresa(), Colaborador(), inicio, inicio.AddMonths(12));
}

// Gives the last day of an enjoyment, carried over the union's holidays. It also writes the number
// of those holidays into the current period, so calling it changes FPerAquiAtual when there is
// one. Zero or negative days return the start itself and leave that number alone.
TDateTime_VEK TfrCalculoIndividualFerias::FimGozoComFeriados(const TDateTime_VEK& inicio, Currency dias) {
    if (dias.Sign() <= 0) return inicio;
    int feriados = 0;
    const TDateTime_VEK fim = FimGozoFerias(inicio, dias, FeriadosSindicato(inicio), &feriados);
    if (FPerAquiAtual) FPerAquiAtual->FDiasFeriadosSind = feriados;
    return fim;
}

// Computes the payment date from the start and the holidays before it. The holidays are loaded
// from 33 days to 2 days before: for a start on 01/07/2024 that is 29/05/2024 to 29/06/2024. If
// the rule in DataPagamentoFerias ever looks further back, this window has to grow with it.
TDateTime_VEK TfrCalculoIndividualFerias::UltimoDiaUtilPagtoFerias(const TDateTime_VEK& inicio) {
    return DataPagamentoFerias(inicio, TFeriadosMGR::CreateMgr(Db(), this)->GetDiasDeFeriado(Empresa(), Colaborador(),
                                                                                             inicio.AddDays(-33), inicio.AddDays(-2)));
}

// True for the two kinds of contract for which this screen refuses an abono and the 13th-salary
// advance. It reads the contract each time, so it follows the employee now in the edits.
bool TfrCalculoIndividualFerias::SemAbonoNemAdiantamento() {
    auto contrato = TRH_COLCONMGR::CreateMgr(Db(), this, false);
    return contrato->IsColaboradorVerdeAmarelo(Empresa(), Colaborador()) || contrato->IsIntermitente(Empresa(), Colaborador());
}

// Allows or blocks the advance for a yyyymm month. December blocks it, as 202412 % 100 is 12, and
// so does a month that already has an advance. A month of 0 means no date yet: the query is
// skipped and the box stays available. Blocking also unticks the box, so a hidden choice does not
// reach the engine.
void TfrCalculoIndividualFerias::HabilitaAdiantamento13(int mesPagamento) {
    bool pode = mesPagamento % 100 != 12;
    if (pode && mesPagamento != 0)
        pode = !TConsultaFeriasIndividual(Db(), Empresa(), Colaborador()).TemAdiantamento13NoMes(mesPagamento);
    if (!pode) ckCALCFERA13->SetChecked(false);
    ckCALCFERA13->SetEnabled(pode);
}

// Shows the message and puts the focus back on the edit. It returns nothing, so "return
// Recusa(...)" in a handler simply ends it with the later checks not run.
void TfrCalculoIndividualFerias::Recusa(const std::string& mensagem, TWinControl* edit) {
    DlgInfOk(this, mensagem);
    if (edit->CanFocus()) edit->SetFocus();
}

// ---- Field handlers

// A company inactive in the working competence is told; the vacation may still be calculated.
void TfrCalculoIndividualFerias::edCODEMPExit(TObject*) {
    if (edCODEMP->GetExitAcima()) return;
    ListaEmpresasInativas("férias");
}

void TfrCalculoIndividualFerias::edCODCOLEnter(TObject*) { spImpressora->SetEnabled(true); }

void TfrCalculoIndividualFerias::edCODCOLExit(TObject*) {
    // Enabled first because the contract of the previous employee may have switched them off.
    for (TControl* c : std::initializer_list<TControl*>{lbREFPAGABONOFE, edREFPAGABOFE, ckCALCFERA13}) c->SetEnabled(true);
    if (edCODCOL->GetExitAcima() || !edCODCOL->ValorInformado()) return;
    // These contracts take neither abono nor the advance.
    if (SemAbonoNemAdiantamento()) {
        for (TControl* c : std::initializer_list<TControl*>{lbREFPAGABONOFE, edREFPAGABOFE, ckCALCFERA13}) c->SetEnabled(false);
        ckCALCFERA13->SetChecked(false);
    }
    // The period is proposed for an employee chosen anew: leaving the same one again keeps the
    // period typed (or set by the opener) for him.
    const std::pair<int, int> colaborador{Empresa(), Colaborador()};
    // Company and employee are compared as a pair, because the same employee number can exist in
    // two companies.
    if (colaborador == periodoPropostoPara_) return;
    periodoPropostoPara_ = colaborador;
    SetPeriodos();
}

void TfrCalculoIndividualFerias::edINIPERAQUISFEExit(TObject*) {
    if (edINIPERAQUISFE->GetExitAcima() || IniPerAquis().IsEmpty() || !edCODCOL->ValorInformado()) return;
    // The typed start is kept before the list is rebuilt for the working competence; the tests
    // below compare the list with it.
    const TDateTime_VEK inicio = IniPerAquis();
    MontaPeriodos(TReferencia_VEK(Host().WP_REFERENCIA()).GetPriDiaToDate());
    const auto& lista = FPeriodosAquis.FListaPerAquis;
    // Refused only when the start comes before both the first period's calculated start and the
    // one in the register. An empty list gives nothing to compare with.
    if (!lista.empty() && inicio < lista.front().FPerAquiIni && inicio < lista.front().FPerAquiIniCad)
        return Recusa("O período aquisitivo que está sendo informado é menor que o início do período aquisitivo informado "
                      "no cadastro. Favor corrigir essa informação no cadastro, na aba ^Folha/^Partida",
                      edINIPERAQUISFE);
    // The default end is one year later less a day: 01/03/2023 gives 29/02/2024. A period of the
    // list that begins on the same day replaces it with its own end, which may differ.
    TDateTime_VEK fim = inicio.AddYears(1).AddDays(-1);
    bool perdido = false;
    for (const TPerAqui& p : lista) {
        if (p.FPerAquiIni != inicio) continue;
        fim = p.FPerAquiFim;
        perdido = p.FPerdeuPeriodoPorFaltas;
    }
    edFIMPERAQUISFE->SetData(fim);
    // The box is ticked for a period lost through absences and unticked otherwise, so it does not
    // carry over from the period before.
    ckAlterouPeriodoAquisitivoManual->SetChecked(perdido);
}

// A stored vacation of the code is shown at once; a new code starts a vacation.
void TfrCalculoIndividualFerias::edCODFEExit(TObject*) {
    if (edCODFE->GetExitAcima() || !edCODFE->ValorInformado() || IniPerAquis().IsEmpty()) return;
    const auto gravada = TConsultaFeriasIndividual(Db(), Empresa(), Colaborador()).Gravada(IniPerAquis(), CodFerias());
    // Cleared before the test, so a new code does not inherit the stored abono. edREFPAGABOFEExit
    // skips its checks when the competence equals this one.
    refAbonoGravado_ = 0;
    if (!gravada) return;
    refAbonoGravado_ = gravada->refAbono;
    MostraData(*edFIMPERAQUISFE, gravada->fimPerAquis);
    // A stored vacation may have no enjoyment, being abono only. Its empty dates do not overwrite
    // the edits at this point; CarregaFolha sets them when the vacation is loaded.
    if (!gravada->iniGozo.IsEmpty()) edINIPERGOZOFE->SetData(gravada->iniGozo);
    if (!gravada->fimGozo.IsEmpty()) edFIMPERGOZOFE->SetData(gravada->fimGozo);
    if (gravada->refAbono != 0) edREFPAGABOFE->SetData_AnoMesBD(gravada->refAbono);
    // Going to the grid starts the entry checks and the loading, so the remaining fields need not
    // be walked through.
    if (sgVerbas->CanFocus()) sgVerbas->SetFocus();
}

// Without a start there is no enjoyment, so its days and end are switched off. Other methods rely
// on this: they count the enjoyment days as zero while the days edit is disabled.
void TfrCalculoIndividualFerias::edINIPERGOZOFEChange(TObject* sender) {
    const bool temInicio = TemDigito(edINIPERGOZOFE->Text());
    for (TControl* c : std::initializer_list<TControl*>{lbFIMPERGOZOFE, edQTDGOZOFE, edFIMPERGOZOFE}) c->SetEnabled(temInicio);
    ChaveAlterada(sender);
}

// Checks the start of the enjoyment and proposes days, end and payment from it. The period is
// found first, then overlaps and leave are tested on the start alone. After the end is known the
// overlap is tested again over the whole interval. The day off comes last, since moving the start
// recalculates the end and the payment.
void TfrCalculoIndividualFerias::edINIPERGOZOFEExit(TObject*) {
    if (edINIPERGOZOFE->GetExitAcima() || edINIPERGOZOFE->Inconsistente() || !edCODCOL->ValorInformado()) return;
    TDateTime_VEK inicio = IniGozo();
    // An empty start asks for a vacation of abono only. The two contracts that cannot take an
    // abono are refused here, each with its own message.
    if (inicio.IsEmpty()) {
        auto contrato = TRH_COLCONMGR::CreateMgr(Db(), this, false);
        if (contrato->IsColaboradorVerdeAmarelo(Empresa(), Colaborador()))
            return Recusa("Colaborador ^Verde e ^Amarelo deve ter período de gozo. Não é permitido lançamento de abono "
                          "para essa categoria.",
                          edINIPERGOZOFE);
        if (contrato->IsIntermitente(Empresa(), Colaborador()))
            return Recusa("Colaborador ^Intermitente deve ter período de gozo. Não é permitido lançamento de abono para "
                          "essa categoria.",
                          edINIPERGOZOFE);
        // A vacation of abono only: paid in the working competence.
        edQTDGOZOFE->SetText("");
        edFIMPERGOZOFE->SetText("");
        edREFPAGABOFE->SetData_AnoMesBD(Host().WP_REFERENCIA());
        edDATAPAGFE->SetData(TReferencia_VEK(Host().WP_REFERENCIA()).GetPriDiaToDate());
        return;
    }
    const TDateTime_VEK fimAquisitivo = DataInformada(*edFIMPERAQUISFE);
    // A start on or before the last day of the acquisition period needs a confirmation. With the
    // period ending on 31/05/2024, a start on 31/05 asks and one on 01/06 does not. Any answer but
    // yes returns to the employee.
    if (!fimAquisitivo.IsEmpty() && inicio <= fimAquisitivo &&
        MessageDlgVEK(this,
                      "Atenção!\rO colaborador ainda não completou seu período aquisitivo de direito às férias.\rConforme "
                      "a CLT, artigo 130, após cada período de 12 (doze) meses de vigência\rdo contrato de trabalho, o "
                      "empregado terá direito a férias.\rDeseja continuar?",
                      TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, {" Sim ", " Não "}) != mrYes) {
        if (edCODCOL->CanFocus()) edCODCOL->SetFocus();
        return;
    }
    auto transferencias = TTransColMGR::CreateMgr(Db(), this);
    if (transferencias->Select_Calc_Ind_Novo(Empresa(), Colaborador())) {
        // Only transfers that brought the employee into this company count. The vacation cannot
        // start before the transfer, while starting on its date is accepted.
        for (transferencias->First(); !transferencias->Eof(); transferencias->Next()) {
            if (transferencias->GetCODEMPDEST() != Empresa() || transferencias->GetCODCOLDEST() != Colaborador()) continue;
            if (inicio < transferencias->GetDATATRF())
                return Recusa("Esse colaborador/contribuinte foi transferido para esta empresa em (" +
                                  transferencias->GetDATATRF().ToString() + ")",
                              edINIPERGOZOFE);
        }
    }
    // The periods depend on the date from which they are seen, so a new start needs a new list. An
    // unchanged start saves the reading.
    if (inicio != FIniGozoFer) {
        MontaPeriodos(inicio);
        FIniGozoFer = inicio;
    }
    // From here TemColetivas and FimGozoComFeriados work on the period as seen on this start.
    FPerAquiAtual = PeriodoNaData(inicio);
    // The end is not known yet, so just the start is tested. The same call further down repeats
    // the test with the end.
    if (const auto* outra = FPeriodosAquis.JaEstaDeFerias(IniPerAquis(), CodFerias(), inicio, {}))
        return Recusa(kJaDeFerias + outra->iniGozo.ToString() + " até " + outra->fimGozo.ToString(), edINIPERGOZOFE);
    if (TSitColMGR::CreateMgr(Db(), this)->ExisteSituacaoData(Empresa(), Colaborador(), inicio))
        return Recusa(kAfastado, edINIPERGOZOFE);

    // What is left of the right, over whole days from the start.
    const TPerAqui& p = *FPerAquiAtual;
    // If days of the period were already given, what remains is proposed. Otherwise it is the full
    // right, with its fraction when there are collective vacations and in whole days when there
    // are none.
    const Currency dias = !p.FDiasFerias_Dado.IsZero() ? p.Saldo()
                          : TemColetivas()             ? p.FDiasDireitoFerPeriodo
                                                       : Currency::FromInteger(p.FDiasDireitoFerPeriodo_Int);
    edQTDGOZOFE->SetValor(dias);
    const TDateTime_VEK fim = FimGozoComFeriados(inicio, dias);
    edFIMPERGOZOFE->SetData(fim);
    // Set before the advance is judged below, because HabilitaAdiantamento13 takes the month of
    // this date.
    edDATAPAGFE->SetData(UltimoDiaUtilPagtoFerias(inicio));
    if (const auto* outra = FPeriodosAquis.JaEstaDeFerias(IniPerAquis(), CodFerias(), inicio, fim))
        return Recusa(kJaDeFerias + outra->iniGozo.ToString() + " até " + outra->fimGozo.ToString(), edINIPERGOZOFE);
    auto rescisao = TRescisaoMGR::CreateMgr(Db(), this);
    // The termination is looked up by the start's month. A vacation starting on the termination
    // date is already refused.
    if (rescisao->Search_Calc_Ferias(Empresa(), Colaborador(), inicio.GetAnoMes()) && inicio >= rescisao->GetDATARESCISAO())
        return Recusa("Esse colaborador/contribuinte já foi desligado da empresa (" + rescisao->GetDataRescisao_String() + ")",
                      edINIPERGOZOFE);
    HabilitaAdiantamento13(DataPagamento().GetAnoMes());
    // Comes after HabilitaAdiantamento13, which would otherwise enable the box again for a
    // contract that takes no advance.
    if (SemAbonoNemAdiantamento()) {
        ckCALCFERA13->SetChecked(false);
        ckCALCFERA13->SetEnabled(false);
    }
    if (const auto aviso = AvisoInicioAntesDoDescanso(inicio, [this](const TDateTime_VEK& d) { return IsFeriadoOuDescanso(d); }))
        DlgInfOk(this, *aviso);
    // On a working day there is nothing to ask. On a day off, the nearest working day on each side
    // is offered.
    if (!IsFeriadoOuDescanso(inicio)) return;
    TDateTime_VEK anterior = inicio.AddDays(-1), proximo = inicio.AddDays(1);
    // A year of days off in a row is no calendar: the last candidate tried stays.
    for (int i = 0; i < 366 && IsFeriadoOuDescanso(anterior); ++i) anterior = anterior.AddDays(-1);
    for (int i = 0; i < 366 && IsFeriadoOuDescanso(proximo); ++i) proximo = proximo.AddDays(1);
    // Captions and buttons match by position: yes moves to the earlier day, ignore to the later
    // one, no keeps the date and cancel returns to the edit.
    const int resposta = MessageDlgVEK(
        this, "O dia informado é um feriado.\rO que fazer?", TMsgDlgType::mtConfirmation,
        {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbIgnore, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel},
        {"Alterar data para: " + anterior.ToString(), "Alterar data para: " + proximo.ToString(), "Continuar", "Cancelar"});
    if (resposta == mrYes || resposta == mrIgnore) {
        const TDateTime_VEK novo = resposta == mrYes ? anterior : proximo;
        edINIPERGOZOFE->SetData(novo);
        // The number of days is kept; the end and the payment date are worked out again for the
        // new start.
        edFIMPERGOZOFE->SetData(FimGozoComFeriados(novo, dias));
        edDATAPAGFE->SetData(UltimoDiaUtilPagtoFerias(novo));
    } else if (resposta == mrCancel && edINIPERGOZOFE->CanFocus()) {
        edINIPERGOZOFE->SetFocus();
    }
}

void TfrCalculoIndividualFerias::edQTDGOZOFEExit(TObject* sender) {
    if (edQTDGOZOFE->GetExitAcima() || edQTDGOZOFE->Inconsistente() || !edCODCOL->ValorInformado()) return;
    // A disabled edit may still show a number, so it counts as zero. Zero days are refused when
    // there is a start.
    const Currency dias = edQTDGOZOFE->Enabled() ? DiasGozo() : Currency();
    if (!IniGozo().IsEmpty() && dias.IsZero()) return Recusa("A quantidade de dias de gozo de férias não pode ser zero", edQTDGOZOFE);
    if (IniPerAquis().IsEmpty()) return;
    // This notice does not stop the handler; the comparison with the right follows in either case.
    if (const auto aviso = AvisoReformaTrabalhista(TSaidaDiasFerias::Gozo, dias, Currency(),
                                                   FPeriodosAquis.GetListaPerGozo(IniPerAquis(), CodFerias())))
        DlgInfOk(this, *aviso);
    // The sender tells VerificaDias which edit to correct, and so must be one of the two day
    // edits.
    VerificaDias(dynamic_cast<TWinControl*>(sender));
}

// Compares the days asked for with the right and corrects the edit that called, which must not be
// null. Called from the enjoyment days, it also moves the end date and leaves the abono out of the
// sum. Called from the abono, it adds both.
void TfrCalculoIndividualFerias::VerificaDias(TWinControl* chamador) {
    const bool doAbono = chamador == edQTDABONOFE;
    // The period is seen from the start of the enjoyment or, for an abono alone, from the last day
    // of its competence: 202407 gives 31/07/2024. With neither date there is nothing to compare.
    const TDateTime_VEK data = !IniGozo().IsEmpty() ? IniGozo()
                               : RefAbono() != 0    ? TReferencia_VEK(RefAbono()).GetUltDiaToDate()
                                                    : TDateTime_VEK();
    if (data.IsEmpty()) return;
    const TPerAqui periodo = PeriodoNaData(data);
    if (!doAbono && !IniGozo().IsEmpty() && DiasGozo().Sign() > 0) edFIMPERGOZOFE->SetData(FimGozoComFeriados(IniGozo(), DiasGozo()));
    // Only fills a missing current period; one that is already set is kept.
    if (!FPerAquiAtual) FPerAquiAtual = periodo;
    const Currency gozo = edQTDGOZOFE->Enabled() ? DiasGozo() : Currency();
    const Currency abono = doAbono ? DiasAbono() : Currency();
    const Currency direito = SaldoComparado(periodo);
    // The edit that called takes what the right leaves it.
    auto corrige = [&] {
        if (doAbono) edQTDABONOFE->SetValor(direito - gozo);
        else edQTDGOZOFE->SetValor(direito);
    };
    const TFracaoDias fracao = VerificaFracaoDias(gozo + abono, TemColetivas() && !FPANil);
    if (fracao != TFracaoDias::Aceita) {
        // Only a fraction that is not permitted is replaced; for the other refusals the number
        // stays for the person to change.
        if (fracao == TFracaoDias::NaoPermitida) corrige();
        return Recusa(MensagemFracaoDias(fracao), chamador);
    }
    // Yes corrects the edit and checks again. With a right of 20, 15 days of enjoyment and 10 of
    // abono, the sum 25 is above it; the abono becomes 5 and the second pass, with exactly 20,
    // does not ask this question again. Another answer keeps the days typed.
    if (direito < gozo + abono &&
        DlgConfSimNao(this, PerguntaDiasAcimaDireito(gozo + abono, direito, false)) == mrYes) {
        corrige();
        if (chamador->CanFocus()) chamador->SetFocus();
        VerificaDias(chamador);
    }
}

void TfrCalculoIndividualFerias::edFIMPERGOZOFEExit(TObject*) {
    if (edFIMPERGOZOFE->GetExitAcima() || edFIMPERGOZOFE->Inconsistente() || !edCODCOL->ValorInformado()) return;
    const TDateTime_VEK inicio = IniGozo(), fim = FimGozo();
    if (inicio.IsEmpty() || fim.IsEmpty()) return;
    // When the days are zero they are taken from the two dates, both counted: 01/07 to 20/07 is 20
    // days. An interval longer than the whole-day right is cut to the period's right.
    if (DiasGozo().IsZero() && FPerAquiAtual) {
        const int corridos = fim - inicio + 1;
        edQTDGOZOFE->SetValor(corridos <= FPerAquiAtual->FDiasDireitoFerPeriodo_Int ? Currency::FromInteger(corridos)
                                                                                 : FPerAquiAtual->FDiasDireitoFerPeriodo);
    }
    // Unlike the check at the start edit, this one covers the whole interval, so a leave beginning
    // in the middle is found.
    if (TSitColMGR::CreateMgr(Db(), this)->ExisteSituacaoData(Empresa(), Colaborador(), inicio, fim))
        return Recusa(kAfastado, edFIMPERGOZOFE);
    auto rescisao = TRescisaoMGR::CreateMgr(Db(), this);
    // Asked again with the end's month, because the termination may fall after the start and still
    // inside the enjoyment.
    if (rescisao->Search_Calc_Ferias(Empresa(), Colaborador(), fim.GetAnoMes()) && fim >= rescisao->GetDATARESCISAO())
        return Recusa("Esse colaborador/contribuinte já foi desligado da empresa (" + rescisao->GetDataRescisao_String() + ")",
                      edFIMPERGOZOFE);
    // An enjoyment of a single day, with start equal to end, passes.
    if (inicio > fim) return Recusa("A Data Final de Gozo deve ser maior que a Data de Início de Gozo", edFIMPERGOZOFE);
    if (const auto* outra = FPeriodosAquis.JaEstaDeFerias(IniPerAquis(), CodFerias(), fim, {}))
        Recusa(kJaDeFerias + outra->iniGozo.ToString() + " até " + outra->fimGozo.ToString(), edFIMPERGOZOFE);
}

// Keeps the abono days tied to the competence: removing it clears and disables them, and typing
// one proposes them. ChaveAlterada is called last, when the fields have settled.
void TfrCalculoIndividualFerias::edREFPAGABOFEChange(TObject* sender) {
    const bool temRef = TemDigito(edREFPAGABOFE->Text());
    lbQTDABONOFE->SetEnabled(temRef);
    edQTDABONOFE->SetEnabled(temRef);
    if (!temRef) edQTDABONOFE->SetText("");
    else PropoeAbono();
    ChaveAlterada(sender);
}

// What the right leaves after the enjoyment days, at most 10 days.
void TfrCalculoIndividualFerias::PropoeAbono() {
    // Without a competence the days edit is disabled and nothing is proposed.
    if (!edQTDABONOFE->Enabled()) return;
    std::optional<Currency> direito;
    // Without a current period the right is passed as absent, which is different from a right of
    // zero.
    if (FPerAquiAtual) direito = SaldoComparado(*FPerAquiAtual);
    edQTDABONOFE->SetValor(PropoeDiasAbono(direito, DiasGozo()));
}

void TfrCalculoIndividualFerias::edREFPAGABOFEExit(TObject*) {
    if (edREFPAGABOFE->GetExitAcima() || edREFPAGABOFE->Inconsistente() || !edCODCOL->ValorInformado()) return;
    const int ref = RefAbono();
    if (ref == 0) {
        // An empty competence is accepted only with an enjoyment, since a vacation needs one of
        // the two.
        if (IniGozo().IsEmpty())
            return Recusa("A data de gozo das férias e/ou a competência do abono pecuniário não foi(ram) informada(s)!",
                          edINIPERGOZOFE);
        edQTDABONOFE->SetText("");
        // Without an abono, the month in which the enjoyment starts decides whether the advance
        // can be asked for.
        HabilitaAdiantamento13(IniGozo().GetAnoMes());
        return;
    }
    // The competence the vacation is stored with was accepted before and is not questioned again.
    if (ref == refAbonoGravado_) return;
    // Applies to an abono alone. With an acquisition period starting on 10/03/2023, a competence
    // of 202302 is refused and 202303 is accepted.
    if (IniGozo().IsEmpty() && !IniPerAquis().IsEmpty() && ref < IniPerAquis().GetAnoMes())
        return Recusa("A competência de abono não pode ser anterior a competência do início do período aquisitivo",
                      edREFPAGABOFE);
    const TDateTime_VEK data = IniGozo().IsEmpty() ? TReferencia_VEK(ref).GetPriDiaToDate() : IniGozo();
    const TPerAqui periodo = PeriodoNaData(data);
    const Currency direito = SaldoComparado(periodo);
    const Currency soma = DiasGozo() + DiasAbono();
    // The sum is the enjoyment plus the abono. Yes takes the person to the abono days; no number
    // is changed here, unlike in VerificaDias.
    if (direito < soma && DlgConfSimNao(this, PerguntaDiasAcimaDireito(soma, direito, true)) == mrYes) {
        if (edQTDABONOFE->CanFocus()) edQTDABONOFE->SetFocus();
    }
    HabilitaAdiantamento13(data.GetAnoMes());
}

void TfrCalculoIndividualFerias::edQTDABONOFEExit(TObject* sender) {
    if (edQTDABONOFE->GetExitAcima() || edQTDABONOFE->Inconsistente() || !edCODCOL->ValorInformado()) return;
    const Currency abono = DiasAbono();
    const Currency gozo = edQTDGOZOFE->Enabled() ? DiasGozo() : Currency();
    if (const auto aviso = AvisoReformaTrabalhista(TSaidaDiasFerias::Abono, gozo, abono,
                                                   FPeriodosAquis.GetListaPerGozo(IniPerAquis(), CodFerias())))
        DlgInfOk(this, *aviso);
    // No days means no abono, so the competence is removed as well. Dados and RefAbono would
    // otherwise still see one.
    if (abono.IsZero()) {
        edREFPAGABOFE->SetText("");
        return;
    }
    // The abono of the period's other vacations.
    const std::vector<TAbonoDado> outros =
        TConsultaFeriasIndividual(Db(), Empresa(), Colaborador()).AbonosDasOutras(IniPerAquis(), CodFerias());
    // The limit covers the abono of the whole acquisition period, including what other vacations
    // used. Once this question is asked, the comparison with the right is skipped for either
    // answer.
    if (const auto pergunta = PerguntaLimiteAbono(abono, outros)) {
        if (DlgConfSimNao(this, *pergunta) == mrYes && edQTDABONOFE->CanFocus()) edQTDABONOFE->SetFocus();
        return;
    }
    VerificaDias(dynamic_cast<TWinControl*>(sender));
}

void TfrCalculoIndividualFerias::edDATAPAGFEChange(TObject* sender) {
    if (edDATAPAGFE->ValidaData() && !edDATAPAGFE->IsEmpty()) {
        // A payment in December excludes the advance, as in HabilitaAdiantamento13. The box is
        // unticked before it is disabled, so the choice does not stay behind. An empty or
        // half-typed date leaves the box as it is.
        const bool dezembro = DataPagamento().Month() == 12;
        if (dezembro) ckCALCFERA13->SetChecked(false);
        ckCALCFERA13->SetEnabled(!dezembro);
    }
    ChaveAlterada(sender);
}

void TfrCalculoIndividualFerias::edDATAPAGFEExit(TObject* sender) {
    if (edDATAPAGFE->GetExitAcima() || edDATAPAGFE->Inconsistente()) return;
    // For an abono alone, the payment month may not come before the competence: 06/2024 is refused
    // for 202407, while any day of 07/2024 passes. The comparison is by month, not by day.
    if (DiasGozo() < Currency::FromInteger(1) && RefAbono() != 0 && !DataPagamento().IsEmpty() &&
        DataPagamento().GetAnoMes() < RefAbono())
        Recusa("A data de pagamento deve ser posterior ou igual a competência do abono!", edDATAPAGFE);
    // Run once more on the final date, so the advance box matches it even if no change was
    // reported.
    edDATAPAGFEChange(sender);
}

void TfrCalculoIndividualFerias::ckCALCFERA13Click(TObject* sender) {
    const bool calcula = ckCALCFERA13->Checked();
    for (TControl* c : std::initializer_list<TControl*>{lbProporc, cbProporc, lbPerc, edPerc}) c->SetEnabled(calcula);
    // The first item is the neutral choice without an advance. The percentage is kept for the next
    // time the box is ticked.
    if (!calcula) cbProporc->SetItemIndex(0);
    ChaveAlterada(sender);
}

// ---- Entering the grid

void TfrCalculoIndividualFerias::BeforeGridVerbasEnter(bool& pode) {
    // The frame's competence is the vacation's: the enjoyment's month, or the abono's.
    edREFFN->SetData_AnoMesBD(ReferenciaFerias());
    // The tests follow the order of the key's fields and stop at the first one missing, so the
    // person gets one message and the focus on that field. The competence comes last because
    // either of two fields can supply it.
    if (!edCODEMP->ValorInformado()) pode = RecusaEntrada("Informe a empresa.", edCODEMP);
    else if (!edCODCOL->ValorInformado()) pode = RecusaEntrada("Informe o colaborador.", edCODCOL);
    else if (IniPerAquis().IsEmpty()) pode = RecusaEntrada("Informe o período aquisitivo.", edINIPERAQUISFE);
    else if (!edCODFE->ValorInformado()) pode = RecusaEntrada("Informe o código de férias.", edCODFE);
    else if (ReferenciaFerias() == 0)
        pode = RecusaEntrada("A data de gozo das férias e/ou a competência do abono pecuniário não foi(ram) informada(s)!",
                             edINIPERGOZOFE);
    if (!pode) return;
    // The grid takes the key only after it is complete. Its competence is that of the enjoyment or
    // of the abono, as written in the hidden edit above.
    sgVerbas->FEmpresa = Empresa();
    sgVerbas->FColaborador = Colaborador();
    sgVerbas->FRefCalculo = ReferenciaFerias();
}

// Every check runs and tells its message; any that fails keeps the person out. Absences and the
// termination are checked again here: the fields may have been left without their checks.
bool TfrCalculoIndividualFerias::PodeEntrarGrid() {
    DbContext& db = Db();
    // The facts are gathered here and judged by VerificaEntradaFerias. A field that stays empty
    // stands for something that was not found, such as no termination.
    TDadosEntradaFerias d;
    auto contrato = TRH_COLCONMGR::CreateMgr(db, this, false);
    if (contrato->Select_Adm(Empresa(), Colaborador())) d.admissao = contrato->GetDATAADMCOL();
    d.iniGozo = IniGozo();
    d.fimGozo = FimGozo();
    d.refPagAbono = RefAbono();
    auto transferencias = TTransColMGR::CreateMgr(db, this);
    if (transferencias->Select_Calc_Ind_Novo(Empresa(), Colaborador())) {
        // The employee may have left this company and also come into it, so both directions are
        // tested on each row. When several rows match, the last one read is kept.
        for (transferencias->First(); !transferencias->Eof(); transferencias->Next()) {
            if (transferencias->GetCODEMPORIG() == Empresa() && transferencias->GetCODCOLORIG() == Colaborador())
                d.transferidoDaEmpresa = transferencias->GetDATATRF();
            if (transferencias->GetCODEMPDEST() == Empresa() && transferencias->GetCODCOLDEST() == Colaborador())
                d.transferidoParaEmpresa = transferencias->GetDATATRF();
        }
    }
    auto rescisao = TRescisaoMGR::CreateMgr(db, this);
    if (rescisao->Search_Calc(Empresa(), Colaborador())) d.rescisao = rescisao->GetDATARESCISAO();
    if (!d.iniGozo.IsEmpty()) {
        auto situacoes = TSitColMGR::CreateMgr(db, this);
        // An enjoyment without an end is examined as the single day of its start.
        const TDateTime_VEK fim = d.fimGozo.IsEmpty() ? d.iniGozo : d.fimGozo;
        if (situacoes->Select_RelMedias(Empresa(), Colaborador(), d.iniGozo, fim))
            for (situacoes->First(); !situacoes->Eof(); situacoes->Next())
                d.afastamentos.push_back({situacoes->GetDATAINISEFIP(),
                                          situacoes->FN("BDDATAFIMSIT").IsNull() ? TDateTime_VEK() : situacoes->GetDATAFIMSIT()});
        // Rebuilt for this start whatever the exit handlers did, as they may have returned early.
        // FIniGozoFer is kept in step with the list.
        MontaPeriodos(d.iniGozo);
        FIniGozoFer = d.iniGozo;
        if (const auto* outra = FPeriodosAquis.JaEstaDeFerias(IniPerAquis(), CodFerias(), d.iniGozo, fim)) {
            d.outraFeriasIni = outra->iniGozo;
            d.outraFeriasFim = outra->fimGozo;
        }
    }
    // The days asked against what the period's other vacations left of its right.
    const TDateTime_VEK visao = !d.iniGozo.IsEmpty() ? d.iniGozo
                                : d.refPagAbono != 0 ? TReferencia_VEK(d.refPagAbono).GetUltDiaToDate()
                                                     : TDateTime_VEK();
    if (!visao.IsEmpty()) {
        // With an enjoyment the list was already rebuilt above for the same date; this covers the
        // abono alone.
        if (d.iniGozo.IsEmpty()) MontaPeriodos(visao);
        if (const TPerAqui* p = FPeriodosAquis.GetPeriodoAquisitivo(IniPerAquis(), visao)) {
            // Each part counts only when its own date is there: 20 days of enjoyment and 10 of
            // abono give 30, while without a competence the 10 are ignored. When the period is not
            // in the list, neither figure is filled.
            d.diasInformados = (d.iniGozo.IsEmpty() ? Currency() : DiasGozo()) + (d.refPagAbono != 0 ? DiasAbono() : Currency());
            d.saldoDias = SaldoComparado(*p);
        }
    }
    d.calculaAdiantamento13 = ckCALCFERA13->Checked();
    d.percAdiantamento13 = NumeroDigitado(*edPerc);
    const std::vector<std::string> erros = VerificaEntradaFerias(d);
    for (const std::string& erro : erros) DlgInfOk(this, erro);
    return erros.empty();
}

// Gives the first date the vacation touches, for the check of blocked periods. An abono in a month
// before the enjoyment pulls it back to that month's last day: with a start on 10/07/2024, 202406
// gives 30/06/2024 and 202408 keeps 10/07/2024. With an abono alone it is the last day of its
// competence.
TDateTime_VEK TfrCalculoIndividualFerias::GetDataInicioBloqCalc() const {
    const int ref = RefAbono();
    if (!IniGozo().IsEmpty() && (ref == 0 || ref >= IniGozo().GetAnoMes())) return IniGozo();
    return ref == 0 ? IniGozo() : TReferencia_VEK(ref).GetUltDiaToDate();
}

// The counterpart for the last date: an abono later than the end's month pushes it forward. With
// an end on 08/08/2024, 202409 gives 30/09/2024, while 202407 keeps 08/08/2024.
TDateTime_VEK TfrCalculoIndividualFerias::GetDataFimBloqCalc() const {
    const int ref = RefAbono();
    if (!FimGozo().IsEmpty() && (ref == 0 || ref <= FimGozo().GetAnoMes())) return FimGozo();
    return ref == 0 ? FimGozo() : TReferencia_VEK(ref).GetUltDiaToDate();
}

// Looks for the vacation by its key and, when it is stored, keeps its verbas, origin marks and
// instalments. What the previous key left is cleared first, so a vacation not found leaves nothing
// of the one before. The edits are not touched here; CarregaFolha fills them.
bool TfrCalculoIndividualFerias::ExisteFolha() {
    FColetivas = false;
    FGeradoDeAfastamento = false;
    refAbonoGravado_ = 0;
    armazenadas_.Clear();
    FInfoParcelamento.Clear();
    Transaction leitura(Db().Connection(), DbContext::ReadOptions());
    const DbParams chave{Empresa(), Colaborador(), IniPerAquis(), CodFerias()};
    const DbRows ferias = leitura.Query(
        "select BDQTDGOZORECIBOFE, BDCOLETIVASFE, BDREFPAGABOFE, BDINIPERGOZOFE from KPX_EMP_TFERIAS "
        "where BDCODEMP = ? and BDCODCOL = ? and BDINIPERAQUISFE = ? and BDCODFE = ?",
        chave);
    FCarrego = !ferias.rows.empty();
    if (FCarrego) {
        // The join is a left one, so a verba that is no longer in the register is still listed,
        // with an empty description and classification.
        const DbRows verbas = leitura.Query(
            "select V.BDCODVER, B.BDDESCVER, B.BDCLAVER, B.BDTIPOCODVER, V.BDREFVFE, V.BDREFAUXVFE, V.BDVALVFE "
            "from KPXF_EMP_TVERBAFE V left join KPX_BASE_TVERBAS B on B.BDCODVER = V.BDCODVER "
            "where V.BDCODEMP = ? and V.BDCODCOL = ? and V.BDINIPERAQUISFE = ? and V.BDCODFE = ? order by V.BDCODVER",
            chave);
        std::vector<TVerbaCalc> lista;
        for (const DbRow& r : verbas.rows) {
            TVerbaCalc v;
            v.codigo = r[0].AsInt32();
            v.descricao = r[1].IsNull() ? std::string() : r[1].AsString();
            v.classificacao = r[2].IsNull() ? std::string() : r[2].AsString();
            // A verba without a registered type is treated as an earning.
            v.tipo = r[3].IsNull() ? TTipoCodVerba::Provento : static_cast<TTipoCodVerba>(r[3].AsInt32());
            v.referencia = r[4].AsCurrency();
            v.referenciaAuxiliar = r[5].AsCurrency();
            v.valor = r[6].AsCurrency();
            lista.push_back(std::move(v));
        }
        armazenadas_ = TVerbasCalc(std::move(lista));
        const DbRow& f = ferias.rows.front();
        // Days in BDQTDGOZORECIBOFE mark a vacation generated from a leave.
        // AfterOnLoadOrExecuteCalculo locks such a vacation against changes.
        FGeradoDeAfastamento = f[0].AsCurrency().Sign() > 0;
        FColetivas = !f[1].IsNull() && f[1].AsString() == "TRUE";
        refAbonoGravado_ = f[2].IsNull() ? 0 : f[2].AsInt32();
    }
    leitura.Commit();
    if (FCarrego) {
        // the instalments of the stored vacation's competence: its enjoyment's, or its abono's
        const DbRow& f = ferias.rows.front();
        // The same rule as in ReferenciaFerias, but taken from the row, because the edits may not
        // show the stored dates yet.
        const int referencia = !f[3].IsNull() ? f[3].AsDate().GetAnoMes() : refAbonoGravado_;
        TParcelasCreditoTrabalhador::DoFeriasGravadas(Db(), Empresa(), Colaborador(), referencia, FInfoParcelamento);
    }
    FCarregou = FCarrego;
    return FCarrego;
}

// Copies the stored vacation into the edits and into FBasesFolha. Values are read by their
// position in the select, so a column inserted in the middle shifts the indexes after it; a new
// one belongs at the end.
void TfrCalculoIndividualFerias::CarregaFolha() {
    Transaction leitura(Db().Connection(), DbContext::ReadOptions());
    const DbRows linhas = leitura.Query(
        "select BDCALCA13FE, BDTIPOA13FE, BDPERCA13FE, BDINIPERGOZOFE, BDFIMPERGOZOFE, BDQTDGOZOFE, BDREFPAGABOFE, "
        "BDQTDABONOFE, BDDATAPAGFE, BDSALBASEFE, BDBINSSFE, BDINSSFE, BDBFGTSFE, BDFGTSFE, BDBIRRFFE, BDIRRFFE, "
        "BDDEPFE, BDLIQUIDO, BDFIMPERAQUISFE from KPX_EMP_TFERIAS "
        "where BDCODEMP = ? and BDCODCOL = ? and BDINIPERAQUISFE = ? and BDCODFE = ?",
        {Empresa(), Colaborador(), IniPerAquis(), CodFerias()});
    leitura.Commit();
    if (linhas.rows.empty()) return;
    const DbRow& f = linhas.rows.front();
    ckCALCFERA13->SetChecked(!f[0].IsNull() && f[0].AsString() == "TRUE");
    cbProporc->SetItemIndex(f[1].IsNull() ? 0 : f[1].AsInt32());
    // A vacation stored without a percentage leaves the one in the edit.
    if (!f[2].IsNull()) edPerc->SetValor(f[2].AsCurrency());
    MostraData(*edINIPERGOZOFE, f[3].AsDate());
    MostraData(*edFIMPERGOZOFE, f[4].AsDate());
    edQTDGOZOFE->SetValor(f[5].AsCurrency());
    // Null and 0 both mean no abono. Neither is a month, so the edit is cleared instead.
    if (f[6].IsNull() || f[6].AsInt32() == 0) edREFPAGABOFE->SetText("");
    else edREFPAGABOFE->SetData_AnoMesBD(f[6].AsInt32());
    edQTDABONOFE->SetValor(f[7].AsCurrency());
    // A stored payment date is shown as it is. When it is missing and there is an enjoyment, the
    // date is worked out from the start.
    MostraData(*edDATAPAGFE, !f[8].IsNull() || f[3].IsNull() ? f[8].AsDate() : UltimoDiaUtilPagtoFerias(f[3].AsDate()));
    MostraData(*edFIMPERAQUISFE, f[18].AsDate());
    // Zeroed before filling, so the income-tax details read further down stay at zero when the
    // vacation has no verbas.
    FBasesFolha.ZeraBasesFolha();
    FBasesFolha.FSalarioBase = f[9].AsCurrency();
    FBasesFolha.FBaseINSSFeFol = f[10].AsCurrency();
    FBasesFolha.FValorINSSFeFol = f[11].AsCurrency();
    FBasesFolha.FBaseFGTSFer = f[12].AsCurrency();
    FBasesFolha.FValorFGTSFer = f[13].AsCurrency();
    FBasesFolha.FBaseIRFer = f[14].AsCurrency();
    FBasesFolha.FValorIRFer = f[15].AsCurrency();
    FBasesFolha.FValorDepFer = f[16].AsCurrency();
    FLiquido = f[17].AsCurrency();
    // The IR details are kept on the vacation's verbas, alike on each.
    Transaction detalhes(Db().Connection(), DbContext::ReadOptions());
    const DbRows ir = detalhes.Query(
        "select first 1 BDBASEIRBRUTARED, BDVALORIRBRUTARED, BDVALORRED, BDBASEIROUT, BDVALORIROUT from KPXF_EMP_TVERBAFE "
        "where BDCODEMP = ? and BDCODCOL = ? and BDINIPERAQUISFE = ? and BDCODFE = ?",
        {Empresa(), Colaborador(), IniPerAquis(), CodFerias()});
    detalhes.Commit();
    // The main values are already set, so a vacation without verbas still shows its bases.
    if (ir.rows.empty()) return;
    const DbRow& d = ir.rows.front();
    FBasesFolha.FBaseIRBruta = d[0].AsCurrency();
    FBasesFolha.FValorIRBruto = d[1].AsCurrency();
    FBasesFolha.FReducaoIR = d[2].AsCurrency();
    FBasesFolha.FBaseIROut = d[3].AsCurrency();
    FBasesFolha.FValorIROut = d[4].AsCurrency();
}

// ---- The run

TDadosCalculoFerias TfrCalculoIndividualFerias::Dados() {
    // Turns the edits into the engine's input. Enjoyment and abono are each passed only when their
    // date is there, so days left in an unused edit do not enter the calculation.
    TDadosCalculoFerias d;
    d.iniPerAquis = IniPerAquis();
    d.fimPerAquis = DataInformada(*edFIMPERAQUISFE);
    d.codigo = CodFerias();
    d.iniGozo = IniGozo();
    d.diasGozo = d.iniGozo.IsEmpty() ? Currency() : DiasGozo();
    if (!d.iniGozo.IsEmpty()) {
        d.fimGozo = FimGozo();
        // The engine gets the same union holidays that the screen used to work out the end of the
        // enjoyment.
        d.feriadosSindicato = FeriadosSindicato(d.iniGozo);
    }
    d.refPagAbono = RefAbono();
    d.diasAbono = d.refPagAbono == 0 ? Currency() : DiasAbono();
    d.dataPagamento = DataPagamento();
    d.calculaAdiantamento13 = ckCALCFERA13->Checked();
    // A combo with nothing selected has index -1, which is raised to 0, the first option.
    d.proporcAd13 = static_cast<TProporcAd13>(std::max(0, cbProporc->ItemIndex()));
    d.percAd13 = NumeroDigitado(*edPerc);
    // Comes from the stored row that ExisteFolha read, so recalculating a collective vacation
    // keeps it collective.
    d.coletivas = FColetivas;
    return d;
}

// Counts the company's closed periods that contain the payment date, both ends included. A count
// returns one row even when nothing matches, so reading the front row is valid.
bool TfrCalculoIndividualFerias::DataPgtoEmPeriodoEncerrado() const {
    Transaction leitura(Db().Connection(), DbContext::ReadOptions());
    const DbRows linhas = leitura.Query(
        "select count(*) from KQMB_EMPRESAS_TENCEXE where BDCODEMP = ? and ? between BDDATAINIZER and BDDATAFIMZER",
        {Empresa(), DataPagamento()});
    leitura.Commit();
    return linhas.rows.front()[0].AsInt32() > 0;
}

// Information only: the advance may have been paid already this year, the run goes on.
void TfrCalculoIndividualFerias::AvisosAdiantamento13() {
    const TDateTime_VEK inicio = !IniGozo().IsEmpty() ? IniGozo() : TReferencia_VEK(RefAbono()).GetPriDiaToDate();
    const int ano = inicio.Year();
    const TDateTime_VEK priDia = TDateTime_VEK::FromYmd(ano, 1, 1), ultDia = TDateTime_VEK::FromYmd(ano, 12, 31);
    Transaction leitura(Db().Connection(), DbContext::ReadOptions());
    // Expects a query that returns a single count and turns it into yes or no.
    auto conta = [&](const std::string& sql, const DbParams& params) {
        return leitura.Query(sql, params).rows.front()[0].AsInt32() > 0;
    };
    // An empty end of the acquisition period is replaced below by its start, and an empty end of
    // the enjoyment by its own start, so the comparisons have values to work with.
    const TDateTime_VEK fimAquis = DataInformada(*edFIMPERAQUISFE);
    // An advance outside the start's month counts, and so does one in the payment's month. With a
    // start in 202407 and a payment in 202406, an advance of 202407 is not reported and one of
    // 202406 is.
    const int mesInicio = inicio.GetAnoMes(), mesPagamento = DataPagamento().GetAnoMes();
    std::string aviso;
    // A vacation counts only if its start, its end and both ends of its acquisition period all
    // differ from the ones on the screen, which keeps the vacation being recalculated out. The
    // three sources are tried in turn and the first that matches gives the one message shown.
    if (conta("select count(*) from KPX_EMP_TFERIAS where BDCODEMP = ? and BDCODCOL = ? and BDINIPERGOZOFE between ? and ? "
              "and BDCALCA13FE = 'TRUE' and BDINIPERGOZOFE <> ? and coalesce(BDFIMPERGOZOFE, BDINIPERGOZOFE) <> ? "
              "and BDINIPERAQUISFE <> ? and coalesce(BDFIMPERAQUISFE, BDINIPERAQUISFE) <> ?",
              {Empresa(), Colaborador(), priDia, ultDia, inicio, FimGozo().IsEmpty() ? inicio : FimGozo(), IniPerAquis(),
               fimAquis.IsEmpty() ? IniPerAquis() : fimAquis}))
        aviso = "Atenção, este colaborador já possui um período de férias calculado no ano com emissão do adiantamento do "
                "13º salário!";
    else if (conta("select count(*) from KPXF_EMP_TA13SAL where BDCODEMP = ? and BDCODCOL = ? and BDANOA13 = ? "
                   "and (BDREFA13 <> ? or BDREFA13 = ?)",
                   {Empresa(), Colaborador(), ano, mesInicio, mesPagamento}))
        aviso = "Atenção, este colaborador já possui um cálculo de adiantamento do 13º salário neste ano!";
    else if (conta("select count(*) from KPXF_EMP_TFICHARAIS where BDCODEMP = ? and BDCODCOL = ? and BDREFFRAIS between ? "
                   "and ? and BDA13FRAIS > 0",
                   {Empresa(), Colaborador(), ano * 100 + 1, ano * 100 + 12}))
        aviso = "Atenção, este colaborador já possui valores de adiantamento do 13º salário cadastrados na ficha "
                "financeira da Rais!";
    leitura.Commit();
    if (!aviso.empty()) DlgInfOk(this, aviso);
}

// Runs the engine on the fields of the screen, for a first calculation with a null grid or for a
// recalculation over the grid's rows. It returns false when the run was refused or selected
// nobody. On success the verbas remain in the engine, and this method copies the net and the
// bases.
bool TfrCalculoIndividualFerias::Executa(TListaVerbasGrid* grade) {
    // A recalculation reads the grid over the calculation it showed: the engine keeps it until then.
    if (grade == nullptr) FCalculo->FreeCalc();
    // From here the screen shows the engine's result and no longer the stored vacation;
    // VerbasDoCalculo and pnDescContabClick choose their source by this flag.
    FCarrego = false;
    FCarregou = false;
    // An abono alone is calculated over its whole month: 202407 gives 01/07/2024 to 31/07/2024. An
    // enjoyment without an end lasts for its first day.
    const TDateTime_VEK inicio = !IniGozo().IsEmpty() ? IniGozo() : TReferencia_VEK(RefAbono()).GetPriDiaToDate();
    const TDateTime_VEK fim = !IniGozo().IsEmpty() ? (FimGozo().IsEmpty() ? inicio : FimGozo())
                                                   : TReferencia_VEK(RefAbono()).GetUltDiaToDate();
    // A vacation entered without its payment date is paid on the last day the law allows.
    if (DataPagamento().IsEmpty())
        edDATAPAGFE->SetData(!IniGozo().IsEmpty() ? UltimoDiaUtilPagtoFerias(IniGozo()) : inicio);
    // Has to come after the default payment date above, since a proposed date may fall in a closed
    // period as well.
    if (DataPgtoEmPeriodoEncerrado()) {
        DlgInfOk(this, "A data de pagamento de férias não pode cair em um período bloqueado/encerrado.");
        return false;
    }
    // With a start on 02/01/2025 the proposed payment falls in 2024, and the advance would belong
    // to another year than the vacation. The run is refused until the date or the box is changed.
    if (ckCALCFERA13->Checked() && !DataPagamento().IsEmpty() && DataPagamento().Year() < inicio.Year()) {
        InconsistenciasCalc->Clear();
        Recusa("O adiantamento de 13º somente poderá ser calculado em janeiro quando a data de pagamento não for anterior "
               "ao ano corrente",
               edDATAPAGFE);
        return false;
    }
    TTabelasCalculo tabelas;
    TParCalculo par;
    par.wFiltraTransferencias = 99;
    par.wRecalcula = true;
    // The engine's list is emptied just before the selection, so what is copied afterwards belongs
    // to this run.
    inconsistenciasMotor_.Clear();
    FCalculo->Select_Calc(
        TSelecaoCalculo::DoColaborador(inicio.GetAnoMes(), Empresa(), Colaborador()).NoPeriodo(inicio, fim), tabelas,
        par);
    // Nobody was selected for these dates. What the engine reported is shown first, followed by an
    // error naming the employee.
    if (FCalculo->Eof()) {
        CopiaInconsistencias(inconsistenciasMotor_);
        InconsistenciasCalc->Add_Erro("O colaborador " + std::to_string(Colaborador()) +
                                      " não faz parte do cálculo de férias de " + inicio.ToString() + ".");
        return false;
    }
    // The vacation's fields go in after the selection has placed the engine on the employee, and
    // before either kind of run.
    FCalculo->SetDadosFerias(Dados());
    if (grade != nullptr) FCalculo->ExecuteCalc(*grade);
    else FCalculo->Execute();
    CopiaInconsistencias(inconsistenciasMotor_);
    const TResultadoFerias& r = FCalculo->GetResultado();
    FLiquido = r.liquido;
    TBasesFolha& b = FBasesFolha;
    // Zeroed first, so a value that this run does not set is not left over from another vacation.
    b.ZeraBasesFolha();
    b.FSalarioBase = Quatro(r.remuneracao);
    b.FBaseINSSFeFol = Quatro(r.baseInss);
    b.FValorINSSFeFol = Quatro(r.inss);
    b.FBaseFGTSFer = Quatro(r.baseFgts);
    b.FValorFGTSFer = Quatro(r.fgts);
    b.FBaseIRFer = Quatro(r.baseIr);
    b.FValorIRFer = Quatro(r.ir);
    b.FBaseIRBruta = Quatro(r.irrf.base);
    b.FValorIRBruto = Quatro(r.irrf.table.tax);
    b.FReducaoIR = Quatro(r.irrf.reduction);
    b.FBaseIROut = Quatro(FCalculo->GetBaseIROutros());
    b.FValorIROut = Quatro(FCalculo->GetValorIROutros());
    b.FValorDepFer = Quatro(r.DeducaoDependentes());
    return true;
}

// The first calculation: clears the results, gives the notices about the advance, runs the engine
// and copies its verbas into the grid's list. The instalments come last, as they need the finished
// verbas.
void TfrCalculoIndividualFerias::CalculaFolha(TListaVerbasGrid& lista) {
    InconsistenciasCalc->Clear();
    FBasesFolha.ZeraBasesFolha();
    if (ckCALCFERA13->Checked()) AvisosAdiantamento13();
    FCalculo->InicializaProcessoConciliado();
    FInfoParcelamento.Clear();
    // On failure the list is not filled here and no instalments are read; the reason is in the
    // inconsistencies or was already told in a message.
    if (!Executa()) return;
    lista.Assign(FCalculo->GetVerbasCalc());
    ParcelasAposCalculo();
}

// A recalculation runs the engine on the screen's fields and the grid's rows as they were left;
// the instalments keep their loans, contracts and banks as after a first calculation.
void TfrCalculoIndividualFerias::RecalculaFolha(TListaVerbasGrid& lista) {
    InconsistenciasCalc->Clear();
    FInfoParcelamento.Clear();
    // The grid's list is both the input and the result of this run. If the run fails it is
    // emptied, so rows of the earlier calculation are not taken for the new one.
    if (!Executa(&lista)) {
        lista.Clear();
        return;
    }
    ParcelasAposCalculo();
}

// Reads the instalments of the vacation's competence and combines them with the loan discount
// found in the engine's verbas. It has to run after a successful Executa, while the engine still
// holds the calculation.
void TfrCalculoIndividualFerias::ParcelasAposCalculo() {
    TKPX_EMP_TPARCELAMENTOSMGR parcelas(Db(), this, false);
    parcelas.GetSelect_Calc_Individual_Novo(Empresa(), Colaborador(), ReferenciaFerias());
    TParcelasCreditoTrabalhador::AposCalculo(parcelas, ReferenciaFerias(), DescontoConsignado(FCalculo->GetVerbasCalc()),
                                            FInfoParcelamento, TParcelasCreditoTrabalhador::kFerias);
}

void TfrCalculoIndividualFerias::SaiDoCalculo() {
    // The engine exists only after FormCreate, and the frame may be left before that.
    if (FCalculo) FCalculo->FreeCalc();
}

void TfrCalculoIndividualFerias::RollbackCalculo() { FCalculo->RollbackCalculo(); }

// The grid's list is not used: what is saved is the engine's pending calculation, so a change to
// the rows has to go through RecalculaFolha first.
void TfrCalculoIndividualFerias::GravaFolha(const TListaVerbasGrid&) { FCalculo->CommitCalculo(Transacao()); }

// In the frame's transaction: the stored vacation with its verbas and month shares, the
// exclusion of the leave event it declared, then its row waiting for the web HR portal.
void TfrCalculoIndividualFerias::ExcluiFolha() {
    // From here the list tells what the events of the deletion lack.
    InconsistenciasCalc->Clear();
    Transaction& t = Transacao();
    // The vacation is removed first. The steps after it take the same transaction, so they succeed
    // or are undone together with the deletion.
    TCalculo_Ferias::ExcluiCalc(t, Empresa(), Colaborador(), IniPerAquis(), CodFerias());
    // The leave the vacation declared began on its enjoyment start: that one, no other leave; a
    // vacation of abono only declared none.
    if (!IniGozo().IsEmpty()) TevtExclusaoZorel::ExcluiDaData(t, Db(), this, Empresa(), Colaborador(), kEvtS2230, IniGozo());
    TClassNORDASocial_Ferias portal("Cálculo de férias individual");
    portal.SetFerias(Empresa(), Colaborador(), IniPerAquis(), CodFerias());
    portal.ExcluiTabelaNORDASocial(t);
    // a worker on vacation when the employer's non-periodic events began was declared from it
    DeclaraInicioTrabalhador(t, Db(), this, *InconsistenciasCalc, Empresa(), Colaborador(), IniGozo(), FimGozo());
}

// Shows what the events of ExcluiFolha reported. With an empty list no window opens.
void TfrCalculoIndividualFerias::AposExcluir() {
    if (InconsistenciasCalc->Count() > 0) InconsistenciasCalc->Execute();
}

void TfrCalculoIndividualFerias::AfterOnLoadOrExecuteCalculo() {
    // A vacation generated from a leave can be viewed but neither confirmed nor recalculated. The
    // flag is set again in the other case, because it would otherwise keep the lock of the
    // vacation before.
    if (FCarrego && FGeradoDeAfastamento) {
        DlgInfOk(this, "Este registro não pode ser modificado, pois foi gerado a partir de um afastamento");
        FPodeConfirmar = false;
        sgVerbas->setPodeCalcular(false);
    } else {
        FPodeConfirmar = true;
    }
    // A collective vacation can be opened here, but its deletion is switched off.
    if (FCarrego && FColetivas) {
        MostraStatus("Cálculo de férias coletivas!");
        spExcluir->SetEnabled(false);
    }
    // Nothing stored and nothing pending, as after a refused run, leaves nothing for the actions
    // to work on.
    if (!FCarrego && !TemCalculoPendente()) HabilitaAcoes(false);
    // Runs last, so the person's rights are applied over the states set above.
    LimitaAcoesPelosDireitos();
}

TVerbasCalc TfrCalculoIndividualFerias::VerbasDoCalculo() {
    // For a stored vacation the engine holds nothing of it, so the rows kept by ExisteFolha are
    // used.
    return FCarrego ? armazenadas_ : FCalculo->GetVerbasCalc();
}

// May be asked before FormCreate has created the engine, hence the test of the pointer.
bool TfrCalculoIndividualFerias::TemCalculoPendente() const { return FCalculo && FCalculo->Pendentes() > 0; }

// FBasesFolha is filled by Executa or by CarregaFolha, so the panels do not depend on where the
// values came from. After a run it holds four decimals, and the panels show two.
void TfrCalculoIndividualFerias::CarregaBases() {
    TfrPadraoCalculo_Individual::CarregaBases();
    const TBasesFolha& b = FBasesFolha;
    const std::pair<TPanel*, Currency> valores[] = {
        {pnBaseINSSFe, b.FBaseINSSFeFol}, {pnValorINSSFe, b.FValorINSSFeFol}, {pnBaseFGTSFe, b.FBaseFGTSFer},
        {pnValorFGTSFe, b.FValorFGTSFer}, {pnBaseIRFe, b.FBaseIRFer},         {pnValorIRFe, b.FValorIRFer},
    };
    for (const auto& [panel, valor] : valores) panel->SetCaption(valor.ToString(2));
}

// ---- Tabs

bool TfrCalculoIndividualFerias::ChavePreenchida() const {
    // The code is not required, because the absences are looked up by employee and acquisition
    // period alone.
    return edCODEMP->ValorInformado() && edCODCOL->ValorInformado() && !IniPerAquis().IsEmpty() &&
           !DataInformada(*edFIMPERAQUISFE).IsEmpty();
}

void TfrCalculoIndividualFerias::CarregaAbaBases(TTabSheet* aba) {
    TfrPadraoCalculo_Individual::CarregaAbaBases(aba);
    if (!ChavePreenchida()) return;
    // Each tab is filled when it is opened. The absences are then queried; the instalments are
    // already in memory.
    if (aba == tsFaltas) CarregaFaltas();
    else if (aba == tseConsignado) CarregaCreditoTrabalhador();
}

// One row per absence of the period, and the empty row after them.
void TfrCalculoIndividualFerias::CarregaFaltas() {
    TGradeAba grade = GradeFaltas();
    auto faltas = TFaltasItensMGR::CreateMgr(Db(), this);
    faltas->SelectFaltasPeriodoAquisitivo(Empresa(), Colaborador(), IniPerAquis(), DataInformada(*edFIMPERAQUISFE), false);
    for (faltas->First(); !faltas->Eof(); faltas->Next()) {
        // Type 1 is an unjustified absence, and any other type is shown as justified. The origin
        // is filled only for an absence brought from another company, with the company and
        // employee numbers it had there.
        grade.Adiciona({faltas->GetDATAFAL().ToString(), faltas->GetTIPOFAL() == 1 ? "Não justificada" : "Justificada",
                        faltas->GetTransferida() ? "Transferência. Empresa: " + std::to_string(faltas->GetCODEMPORIG()) +
                                                       ". Colaborador: " + std::to_string(faltas->GetCODCOLORIG())
                                                 : std::string()});
    }
    // Adds the closing row, with as many cells as there are titles. An empty grid already shows
    // its own blank row and needs no other.
    if (!grade.Vazia()) grade.linhas.emplace_back(grade.titulos.size());
    grade.Mostra(*sgFaltas);
}

// Draws from FInfoParcelamento without querying, so that has to be filled or cleared beforehand.
// With no instalments, the panel and its hint are blank instead of showing zero.
void TfrCalculoIndividualFerias::CarregaCreditoTrabalhador() {
    TAbaCreditoTrabalhador::Contratadas(FInfoParcelamento, kLargurasCredito).Mostra(*sgeCT);
    const bool temParcelas = FInfoParcelamento.Count() > 0;
    pnPARCELAMAXIMA->SetCaption(temParcelas ? FInfoParcelamento.FMaximoPossivel.ToString(2) : "");
    pnPARCELAMAXIMA->SetHint(temParcelas ? FInfoParcelamento.FDescricaoDesc : "");
}

void TfrCalculoIndividualFerias::LimpaOutrasInformacoes() {
    TfrPadraoCalculo_Individual::LimpaOutrasInformacoes();
    GradeFaltas().Mostra(*sgFaltas);
    // Cleared before the tab is drawn again, since the drawing reads this object.
    FInfoParcelamento.Clear();
    CarregaCreditoTrabalhador();
}

// Builds the list handed to the bases consult, with the vacation's own objects after those of the
// base frame. The managers are selected anew on each call for the key in the edits, so FormCreate
// must have created them.
void TfrCalculoIndividualFerias::SetListaObjBases(TListaObj& lista) {
    TfrPadraoCalculo_Individual::SetListaObjBases(lista);
    FDAOMultVinc->Select_Calc(Empresa(), Colaborador(), ReferenciaFerias());
    lista.Add(std::make_shared<TObjetoNaLista<TRHF_COLCON_MVINCMGR>>(*FDAOMultVinc));
    // The same month is passed as both ends of the range, so the tax record is read for the
    // payment month alone.
    const int mesPagamento = DataPagamento().GetAnoMes();
    FDAOFichaIR->Select_Calculo_Ferias(Empresa(), Colaborador(), mesPagamento, mesPagamento, IniPerAquis(), CodFerias());
    lista.Add(std::make_shared<TObjetoNaLista<TFichaIRRFMGR>>(*FDAOFichaIR));
    FDAOFeriasBaseCalc->Select_Calc(Empresa(), Colaborador(), IniPerAquis(), CodFerias());
    lista.Add(std::make_shared<TObjetoNaLista<TFeriasBaseCalcMGR>>(*FDAOFeriasBaseCalc));
    // the calculation base: the salary and each average the vacation was calculated on, of the run
    // not yet saved or as stored; a vacation stored before its rows were kept shows the remuneration whole
    TFeriasBaseCalcTextos base = !FCarrego && TemCalculoPendente()
                                     ? FCalculo->GetBaseCalculo()
                                     : TFeriasBaseCalcMGR::Textos(Db(), Empresa(), Colaborador(), IniPerAquis(), CodFerias());
    if (base.linhas.empty())
        base.linhas.push_back(
            TFeriasBaseCalcTextos::Texto(TCalculo_Ferias::kSalarioBaseFerias, "Salário base", FBasesFolha.FSalarioBase));
    // The texts are local to this call and are moved into the list, which then holds them. The
    // managers above are members and outlive the call.
    lista.Add(std::make_shared<TCopiaNaLista<TFeriasBaseCalcTextos>>(std::move(base)));
}

// ---- Links

// The receipt reads the vacation's key from the edits; the first object names the opener.
void TfrCalculoIndividualFerias::spImpressoraClick(TObject*) {
    // The handler may be reached while the button is off, so the state is tested here too.
    if (!spImpressora->Enabled()) return;
    TListaObj lista;
    lista.Add(std::make_shared<TString_Padrao_VEK>(ClassName()));
    // The edits themselves go into the list, in the order of the vacation's key: company,
    // employee, period start and code.
    for (TObject* edit : std::initializer_list<TObject*>{edCODEMP, edCODCOL, edINIPERAQUISFE, edCODFE}) lista.Add(edit);
    TPackages_Padrao_VEK::CarregaFormParamsObj(kReciboFerias, this, lista);
}

void TfrCalculoIndividualFerias::speBookClick(TObject*) { AbreGuiaFerias(*this); }

// The stored vacation's entries as the accounting view keeps them; the pending one's from the
// engine's verbas, none when it is paid before the company's payroll accounting starts.
void TfrCalculoIndividualFerias::pnDescContabClick(TObject*) {
    if (!CalculoAberto()) return;
    // A stored vacation shows the entries read by its key, and the accounting is not worked out
    // again.
    if (FCarrego) {
        TfrConsultaContabilizacao::pAbreConsultaContabilizacao(
            *this, "Contabilização do cálculo gravado",
            TVerbaFeMGR(Db(), this, false).ConsultaContabilizacao(Empresa(), Colaborador(), IniPerAquis(), CodFerias()));
        return;
    }
    std::vector<TLancamentoContabil> lancamentos = TContabilizacaoMGR::ContabilizaLoteVerificacao(FCalculo->GetVerbasCalc());
    const TDateTime_VEK inicio = TContabilizacaoMGR::InicioContabilizacao(Db(), Empresa());
    // An empty start date means there is no limit and the preview is kept. A payment on the start
    // date itself is also kept.
    if (!inicio.IsEmpty() && DataPagamento() < inicio) lancamentos.clear();
    TfrConsultaContabilizacao::pAbreConsultaContabilizacao(*this, "Contabilização do cálculo (prévia)", lancamentos);
}

// ---- Audit log

std::vector<std::string> TfrCalculoIndividualFerias::LinhasLog() const {
    // Joins caption and value with single spaces, and no space goes before the first part:
    // "Período de gozo:" and "01/07/2024" give "Período de gozo: 01/07/2024".
    auto junta = [](std::initializer_list<std::string> partes) {
        std::string linha;
        for (const std::string& p : partes) linha += (linha.empty() ? "" : " ") + p;
        return linha;
    };
    // The captions are read from the labels, so the log carries the words of the screen and
    // follows them if they change.
    std::vector<std::string> linhas{
        junta({lbINIPERAQUISFE->Caption(), edINIPERAQUISFE->Text(), lbFIMPERAQUISFE->Caption(), edFIMPERAQUISFE->Text()}),
        junta({lbCODFE->Caption(), std::string(Trim(edCODFE->Text()))}),
        junta({lbINIPERGOZOFE->Caption(), edINIPERGOZOFE->Text(), lbFIMPERGOZOFE->Caption(),
               std::string(Trim(edQTDGOZOFE->Text())), edFIMPERGOZOFE->Text()}),
        junta({lbREFPAGABONOFE->Caption(), edREFPAGABOFE->Text(), lbQTDABONOFE->Caption(),
               std::string(Trim(edQTDABONOFE->Text()))}),
        junta({lbDATAPAGFE->Caption(), edDATAPAGFE->Text()}),
    };
    // The proportionality and the percentage are logged only when the advance was asked for;
    // otherwise a single line says that it was not.
    if (ckCALCFERA13->Checked()) {
        linhas.push_back(ckCALCFERA13->Caption() + " Sim");
        linhas.push_back(junta({lbProporc->Caption(), cbProporc->Text()}));
        linhas.push_back(junta({lbPerc->Caption(), std::string(Trim(edPerc->Text()))}));
    } else {
        linhas.push_back(ckCALCFERA13->Caption() + " Não");
    }
    return linhas;
}

void TfrCalculoIndividualFerias::SetDadosLogGrava(std::vector<std::string>& linhas) {
    TfrPadraoCalculo_Individual::SetDadosLogGrava(linhas);
    // The vacation's lines come after those of the base frame and before the net value. FLiquido
    // holds the net of the run, or the stored one when the vacation was loaded.
    const auto proprias = LinhasLog();
    linhas.insert(linhas.end(), proprias.begin(), proprias.end());
    linhas.push_back("Líquido: " + std::string(Trim(FLiquido.ToString(2))));
}

void TfrCalculoIndividualFerias::SetDadosLogExclui(std::vector<std::string>& linhas) {
    TfrPadraoCalculo_Individual::SetDadosLogExclui(linhas);
    // The same lines as when saving, but without the net value, so the log still tells which
    // vacation was deleted.
    const auto proprias = LinhasLog();
    linhas.insert(linhas.end(), proprias.begin(), proprias.end());
}

}  // namespace pm
