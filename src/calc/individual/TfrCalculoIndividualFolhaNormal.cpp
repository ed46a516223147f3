/*
 * Calculates, shows, saves and deletes one employee's payroll of one month, keyed by company,
 * employee and competence. An opener's list is turned into that key by SetListaObj; ExecutaMotor
 * then runs the engine, with a callback that loads the termination before the payment date,
 * because the date depends on it. FBasesResc holds that termination and is zeroed and read again
 * around loads and calculations, while FInfoParcelamento carries the credit instalments from a
 * load or a calculation to CarregaBases. A save must read the stored statement's id before the
 * month is replaced, since the eSocial steps after it compare that id with the termination as it
 * stands. The database work of saving and deleting goes through Transacao().
 */
#include "calc/individual/TfrCalculoIndividualFolhaNormal.h"

#include <charconv>

#include "calc/individual/TConsultaCalculoIndividual.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/TCalculo_FolhaNormal.h"
#include "platform/paycontrols/calculo/TDescritorCalculo.h"
#include "platform/paycontrols/calculo/TMesIndividualFolhaNormal.h"
#include "platform/paycontrols/calculo/TRateioFolhaNormal.h"
#include "platform/paycontrols/conferencia/ConferenciaTolve.h"
#include "platform/screens/paycontrols/TClassColTolve.h"
#include "platform/screens/paycontrols/TDadosInconsFolha.h"
#include "platform/screens/paycontrols/TDadosInconsOrgMV.h"
#include "platform/screens/paycontrols/TKQMB_BASE_LINK_CONT_ONLINEMGR.h"
#include "platform/screens/paycontrols/TListBases.h"
#include "platform/screens/paycontrols/TStringGrid_Calculo.h"
#include "calc/individual/abas/TAbaContrato.h"
#include "calc/individual/abas/TAbaCreditoTrabalhador.h"
#include "calc/individual/abas/TAbaMultiplosVinculos.h"
#include "calc/individual/abas/TGradeAba.h"
#include "calc/individual/abas/TAbaReintegracao.h"
#include "calc/individual/abas/TAbaRescisao.h"
#include "calc/individual/abas/TAvisosMultiplosVinculos.h"
#include "calc/individual/abas/TParcelasCreditoTrabalhador.h"
#include "calc/individual/abas/TSqlHistorico.h"
#include "platform/screens/paycontrols/TObjetoNaLista.h"
#include "platform/paycontrols/verbas/T13SalarioMGR.h"
#include "platform/paycontrols/verbas/TFichaIRRFMGR.h"
#include "platform/staff/events/TRHF_COLCON_MVINCMGR.h"
#include "platform/paycontrols/calculo/DescontoConsignado.h"
#include "platform/paycontrols/verbas/TFolhaComplementarMGR.h"
#include "platform/paycontrols/verbas/TFolhaNormalMGR.h"
#include "platform/staff/contract/TParCalculo.h"
#include "platform/staff/contract/TTabelasCalculo.h"
#include "platform/staff/events/TKPX_EMP_TINTERMITENTEMGR.h"
#include "platform/staff/events/TKPX_EMP_TPARCELAMENTOSMGR.h"
#include "platform/staff/events/TRescisaoMGR.h"
#include "platform/staff/managers/DataPagamentoFolha.h"
#include "platform/ui/TPageControl.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TStringGrid.h"
#include "platform/ui/TTabSheet.h"
#include "platform/vekcontrols2/CategoriaESocial.h"
#include "platform/vekcontrols2/TevtDesligZorel.h"
#include "platform/vekcontrols2/TevtExclusaoZorel.h"
#include "platform/vekcontrols2/TevtTSVTerminoZorel.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Events.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TInteger_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"

namespace pm {
namespace {

// Screens are opened by name through TPackages_Padrao_VEK. FormCreate offers a button by the same
// constant its click handler opens, so both have to change together.
constexpr const char* kReciboRescisao = "TfrRelatorioReciboRescisao";
constexpr const char* kLancaSituacao = "TfrLancaSituacaoCalculo";
constexpr const char* kLancaRescisao = "TfrLancaRescisaoCalculo";
constexpr const char* kReciboFolha = "TfrRelatorioReciboFolha";

// Compared exactly, case included, with the opener's component name in SetListaObj; the other
// openers are told apart there by upper-cased names.
constexpr const char* kArvoreInconformidades = "frInconformidadesESocialTreeView";

}  // namespace

// Builds this payroll's buttons, tabs and grids on top of the common form. The order matters at
// the end: the clearing call writes to controls created throughout the body.
TfrCalculoIndividualFolhaNormal::TfrCalculoIndividualFolhaNormal(TComponent* owner)
    : TfrPadraoCalculo_Individual(owner, &DescritorCalculoIndividual("TfrCalculoIndividualFolhaNormal")) {
    spSituacao = AddBotaoBarra("spSituacao", "Afastamento", "Afastamento|Ctrl+Shift+S - Abre o lançamento de afastamento",
                               Method(this, &TfrCalculoIndividualFolhaNormal::spSituacaoClick));
    spRescisaoColaborador = AddBotaoBarra("spRescisaoColaborador", "Rescisão",
                                          "Rescisão|Ctrl+Shift+R - Abre o lançamento de rescisão",
                                          Method(this, &TfrCalculoIndividualFolhaNormal::spRescisaoColaboradorClick));
    spImpressora = AddBotaoBarra("spImpressora", "Impressão do recibo", "Impressão do recibo",
                                 Method(this, &TfrCalculoIndividualFolhaNormal::spImpressoraClick));
    // A receipt needs an employee, so going back to the company turns the button off;
    // edCODCOLEnter turns it on again when the employee edit is entered.
    edCODEMP->OnEnter = [this](TObject*) { spImpressora->SetEnabled(false); };
    edCODCOL->OnEnter = Method(this, &TfrCalculoIndividualFolhaNormal::edCODCOLEnter);
    // Enter or Tab on the company: a company inactive in the working competence is told at once.
    edCODEMP->OnKeyDown = [this](TObject*, uint16_t& key, TShiftState) {
        if (key == VK_RETURN || key == VK_TAB) ListaEmpresasInativas("folha normal");
    };
    // Ctrl+Shift+R and Ctrl+Shift+S work from inside the grid, where the focus normally is while a
    // calculation is open. Other combinations fall through with the key untouched.
    sgVerbas->OnKeyDown = [this](TObject*, uint16_t& key, TShiftState shift) {
        if (!(shift == (ssCtrl | ssShift))) return;
        TSpeedButton* botao = key == 'R' ? spRescisaoColaborador : key == 'S' ? spSituacao : nullptr;
        if (botao == nullptr) return;
        // The key is consumed before the button is looked at, so the shortcut does not reach the
        // grid even when the button is disabled or hidden.
        key = 0;
        if (botao->Enabled() && botao->Visible()) botao->Click();
    };
    AddPaineisGRRF();

    abasRescisao.Cria(*this);

    tsMV = AddTab("tsMV", "Múltiplos vínculos");
    sgMV = Add<TStringGrid>("sgMV", tsMV);

    tsContrato = AddTab("tsContrato", "Contrato");
    pnCategoriaCol = Valor(tsContrato, "pnCategoriaCol", "Categoria Sefip:", "");
    pnCategoriaeSocial = Valor(tsContrato, "pnCategoriaeSocial", "Categoria eSocial:", "");
    lbTipoContrato = Add<TLabel>("lbTipoContrato", tsContrato);
    lbTipoContrato->SetFontBold(true);
    pnInicioContrato = Valor(tsContrato, "pnInicioContrato", "Início do contrato:", "");
    pnFinalContrato = Valor(tsContrato, "pnFinalContrato", "Final do contrato:", "");

    tseConsignado = AddTab("tseConsignado", "Crédito trabalhador");
    pnPARCELAMAXIMA = Valor(tseConsignado, "pnPARCELAMAXIMA", "Parcela máxima possível:");
    sgeCT = Add<TStringGrid>("sgeCT", tseConsignado);
    for (TStringGrid* grade : {sgMV, sgeCT}) grade->SetFixedCols(0);
    // Must stay after every tab is built: it writes to the termination tabs, the contract panels
    // and label, both grids and the maximum-instalment panel.
    LimpaOutrasInformacoes();
}

TfrCalculoIndividualFolhaNormal::~TfrCalculoIndividualFolhaNormal() = default;

// The three buttons are offered according to whether their target screen is available, and the
// managers the overrides below depend on are created here, not in the constructor.
void TfrCalculoIndividualFolhaNormal::FormCreate() {
    TfrPadraoCalculo_Individual::FormCreate();
    LigaConsultaBases(*pnDescGRRF, static_cast<int>(TTipoBaseDetalhe::GRRF));
    OfereceSeDisponivel(*spSituacao, kLancaSituacao);
    OfereceSeDisponivel(*spRescisaoColaborador, kLancaRescisao);
    OfereceSeDisponivel(*spImpressora, kReciboFolha);
    CreateObjetosTela();
    FCarregou = false;
}

void TfrCalculoIndividualFolhaNormal::FormDestroy() {
    TfrPadraoCalculo_Individual::FormDestroy();
    // The reference is weak because the opener may be destroyed before this form; Get then gives
    // null and there is nothing to enable.
    DestroyObjetosTela();
    // Only what this screen disabled comes back: the rest of the main window is its owners' to restore.
    if (TControl* abridor = abridorDesabilitado_.Get()) abridor->SetEnabled(true);
}

// Single place where the engine is built. NovoMotor hands the same object out under its general
// type, so a change of engine belongs here.
std::unique_ptr<TCalculo_FolhaNormal> TfrCalculoIndividualFolhaNormal::CriaMotor() {
    return TCalculo_FolhaNormal::Create(Db(), this, "dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON", 0, 0);
}

std::unique_ptr<TCalculo> TfrCalculoIndividualFolhaNormal::NovoMotor() { return CriaMotor(); }

// The cast is unchecked. It relies on Motor() being an engine that NovoMotor supplied, which
// CriaMotor builds as a TCalculo_FolhaNormal.
TCalculo_FolhaNormal& TfrCalculoIndividualFolhaNormal::Calculo() const {
    return static_cast<TCalculo_FolhaNormal&>(Motor());
}

// These managers live as long as the form and are positioned again by each select, so what one of
// them holds belongs to the last key it was asked for.
void TfrCalculoIndividualFolhaNormal::CreateObjetosTela() {
    DbContext& db = Db();
    FFolhaAutomaticaDAO = Possui(TFolhaNormalMGR::CreateMgr(db, this, true));
    FDAO13Pago = Possui(T13SalarioMGR::CreateMgr(db, this, false));
    FDAOFolComp = Possui(TFolhaComplementarMGR::CreateMgr(db, this, false));
    FDAOContratoIntermitente = Possui(TKPX_EMP_TINTERMITENTEMGR::CreateMgr(db, this, false));
    FDAOMultVinc = Possui(TRHF_COLCON_MVINCMGR::CreateMgr(db, this, false));
    FDAOFichaIR = Possui(TFichaIRRFMGR::CreateMgr(db, this, false));
}

// Puts the objects for the bases consultation after the common ones: the other links' rows, the
// 13th salary and, when a payment date is known, the IR sheet. Each manager is selected for the
// current key just before it is added.
void TfrCalculoIndividualFolhaNormal::SetListaObjBases(TListaObj& lista) {
    TfrPadraoCalculo_Individual::SetListaObjBases(lista);
    constexpr int kVinculosFolha = 0;  // the other links' rows of the normal payroll
    FDAOMultVinc->Select_Calc(Empresa(), Colaborador(), Referencia(), kVinculosFolha);
    lista.Add(std::make_shared<TObjetoNaLista<TRHF_COLCON_MVINCMGR>>(*FDAOMultVinc));
    FDAO13Pago->Select_CalculoIndividualFolhaNormal(Empresa(), Colaborador(), Referencia());
    lista.Add(std::make_shared<TObjetoNaLista<T13SalarioMGR>>(*FDAO13Pago));
    TDateTime_VEK pagamento;
    GetDataDePagamento(pagamento);
    // Without a payment date there is no IR month to select, so the list ends one object shorter.
    // With one, the sheet follows the payment: a January payroll paid in February selects
    // February's sheet, with January passed as the competence.
    if (!pagamento.IsEmpty()) {
        FDAOFichaIR->Select_ConsultaBases(Empresa(), Colaborador(), pagamento.GetAnoMes(), Referencia());
        lista.Add(std::make_shared<TObjetoNaLista<TFichaIRRFMGR>>(*FDAOFichaIR));
    }
}

void TfrCalculoIndividualFolhaNormal::DadosConsultaBases(TDadosConsultaBases& dados) {
    dados.demitidoNoMes = demitidoNoMes_;
    dados.resc = FBasesResc;
    // The termination's competence is filled in only when FBasesResc holds a termination, so
    // FBasesResc must already be loaded for the month shown.
    if (FBasesResc.FTemRescisao) dados.refRescisao = Referencia();
}

void TfrCalculoIndividualFolhaNormal::DestroyObjetosTela() {
    FBasesResc.pZeraValores();
}

// Fills the key from left to right and stops at the first part not given. With a company alone the
// focus ends on the employee edit and the employee and competence already there are kept.
void TfrCalculoIndividualFolhaNormal::SetChave(int empresa, std::optional<int> colaborador, std::optional<int> referencia) {
    if (edCODEMP->CanFocus()) edCODEMP->SetFocus();
    edCODEMP->Vale(empresa);
    edCODEMP->AtualizaDescricao();
    if (edCODCOL->CanFocus()) edCODCOL->SetFocus();
    if (!colaborador) return;
    edCODCOL->Vale(*colaborador);
    edCODCOL->AtualizaDescricao();
    // A screen not shown yet moves its focus without entering the edits.
    edCODCOLEnter(edCODCOL);
    // No competence and a competence of zero differ: the first leaves the focus on the employee,
    // the second moves it to the competence edit but keeps what that edit shows.
    if (!referencia) return;
    if (edREFFN->CanFocus()) edREFFN->SetFocus();
    if (*referencia != 0) edREFFN->SetData_AnoMesBD(*referencia);
}

// Entering the grid is what makes the month be calculated or shown, so callers set the whole key
// first.
void TfrCalculoIndividualFolhaNormal::FocaGrade() {
    if (sgVerbas->CanFocus()) sgVerbas->SetFocus();
}

// The key "<kind>.<group>.<company>" of another screen's record and the name of the control of
// this screen it is about: the company is set and the control shown (its tabs activated) and
// focused. False when the control is there, windowed and disabled.
bool TfrCalculoIndividualFolhaNormal::AbreNoControle(const std::string& chave, const std::string& nomeControle) {
    std::string_view resto = chave;
    // Each pass drops the text up to the next dot: "X.3.15" becomes "3.15" and then "15". With
    // fewer than two dots the view ends up empty, which the parse below turns into company 0.
    for (int i = 0; i < 2; ++i) resto = resto.find('.') == std::string_view::npos ? std::string_view() : resto.substr(resto.find('.') + 1);
    int empresa = 0;
    // The number must take up the whole remainder. "15" gives 15, while "15x", "15.2", an empty
    // text or a value too large for an int gives 0.
    if (const auto [fim, erro] = std::from_chars(resto.data(), resto.data() + resto.size(), empresa);
        erro != std::errc() || fim != resto.data() + resto.size())
        empresa = 0;
    SetChave(empresa, std::nullopt, std::nullopt);
    auto* controle = dynamic_cast<TWinControl*>(FindComponent(nomeControle));
    // A name that matches no windowed control still counts as success, so SetListaObj goes on as
    // it does for the other kinds of list.
    if (controle == nullptr) return true;
    std::vector<TTabSheet*> abas;
    for (TWinControl* p = controle; p != nullptr && p != this; p = p->Parent())
        if (auto* aba = dynamic_cast<TTabSheet*>(p)) abas.push_back(aba);
    // The tabs were collected from the control outwards, so they are walked backwards: the
    // outermost page is activated first and the inner ones inside a page already showing.
    for (auto aba = abas.rbegin(); aba != abas.rend(); ++aba)
        if ((*aba)->PageControl() != nullptr && (*aba)->PageControl()->ActivePage() != *aba) (*aba)->PageControl()->SetActivePage(*aba);
    // The company and the tabs are already set at this point. The false result tells SetListaObj
    // to leave the minimise button and the opener as they are.
    if (!controle->Enabled()) return false;
    if (controle->CanFocus()) controle->SetFocus();
    return true;
}

// The accounting-link manager on the row of an entry: the calculation it came from is opened and
// the manager's current condition narrowed to it (company, employee and, when the row has one,
// its last competence field).
void TfrCalculoIndividualFolhaNormal::AbreNoLink(TKQMB_BASE_LINK_CONT_ONLINEMGR& link) {
    if (link.IsEmpty()) return;
    const int empresa = link.FN("BDCODEMP").AsInteger();
    const int colaborador = link.FN("BDCODCOL").IsNull() ? 0 : link.FN("BDCODCOL").AsInteger();
    std::string campoRef;
    for (int i = 0; i < link.FieldCount(); ++i)
        if (ToUpper(link.Column(i).name).starts_with("BDREF")) campoRef = link.Column(i).name;
    std::optional<int> referencia;
    // Three outcomes reach SetChave: no competence column gives no value, a null column gives 0,
    // and otherwise the column's own number goes through.
    if (!campoRef.empty()) referencia = link.FN(campoRef).IsNull() ? 0 : link.FN(campoRef).AsInteger();
    SetChave(empresa, colaborador, referencia);
    // The row's own values, a null one included ("is null").
    link.FWhereAtual = Filter().Where("BDCODEMP", empresa).Where("BDCODCOL", link.FN("BDCODCOL").Value());
    if (!campoRef.empty()) link.FWhereAtual.Where(campoRef, link.FN(campoRef).Value());
}

// The shapes of the screens that open this one on an employee's month, in the order they are told
// apart; any other list is the three key edits (or values) of the opener.
void TfrCalculoIndividualFolhaNormal::SetListaObj(const TListaObj& lista) {
    // Recognises the list by its count and the types in it, so the order of the tests is part of
    // the rule. A list that fits none of the shapes leaves the key unchanged.
    TfrPadraoCalculo_Individual::SetListaObj(lista);
    const std::string dono = Owner() != nullptr ? ToUpper(Owner()->Name()) : std::string();
    // Only the branch that goes through AbreNoControle can turn this to false; the other shapes,
    // and a list that was not recognised, keep it true.
    bool semMinimizar = true;
    if (const auto* dados = lista.Count() == 1 ? lista.As<TDadosInconsFolha>(0) : nullptr) {
        SetChave(dados->FCodEmp, dados->FCodCol, dados->FRefFN);
    } else if (auto* link = lista.Count() == 1 ? lista.As<TKQMB_BASE_LINK_CONT_ONLINEMGR>(0) : nullptr) {
        AbreNoLink(*link);
    } else if (lista.Count() == 4 && lista.As<TString_Padrao_VEK>(0) != nullptr && lista.As<TString_Padrao_VEK>(1) != nullptr) {
        semMinimizar = AbreNoControle(lista.As<TString_Padrao_VEK>(0)->GetValor(), lista.As<TString_Padrao_VEK>(1)->GetValor());
    } else if (const auto* tolve = lista.As<TClassColTolve>(0);
               tolve != nullptr && Owner() != nullptr && ToUpper(Owner()->ClassName()) == "TFRCONSULTACENTRALCONFERENCIAFOLHA") {
        SetChave(tolve->FCodEmp, tolve->FCodCol, tolve->FRef);
        FocaGrade();
    } else if (lista.Count() == 3) {
        // Each position may hold a plain integer, a code edit or a date edit, so openers can pass
        // values or their own controls. An invalid date gives 0, which SetChave treats as "keep
        // the competence shown"; another type gives no value.
        auto valor = [&](int i) -> std::optional<int64_t> {
            if (const auto* inteiro = lista.As<TInteger_VEK>(i)) return inteiro->GetValor();
            if (const auto* codigo = lista.As<TEdit_Codigo_Padrao>(i)) return codigo->ValorInteger();
            if (const auto* data = lista.As<TEdit_Date_Padrao_VEK>(i)) return data->ValidaData() ? data->GetData_AnoMesBD() : 0;
            return std::nullopt;
        };
        const auto empresa = valor(0), colaborador = valor(1), referencia = valor(2);
        // All three parts must be readable. One entry of an unexpected type drops the whole key,
        // so a company is not combined with the employee of an earlier one.
        if (empresa && colaborador && referencia) {
            SetChave(static_cast<int>(*empresa), static_cast<int>(*colaborador), static_cast<int>(*referencia));
            // The eSocial totals report opens the month itself: it is calculated or shown at once.
            if (dono.starts_with("FRRELATORIORESUMOESOCIAL")) FocaGrade();
        }
    }
    if (Owner() != nullptr && Owner()->Name() == kArvoreInconformidades && semMinimizar) {
        // Opened to fix a nonconformity: the tree waits, disabled, until the calculation is closed.
        BorderIcons().minimize = false;
        // The opener is remembered only if it was enabled and this form disabled it; otherwise
        // FormDestroy would enable something another screen had disabled.
        if (auto* abridor = dynamic_cast<TControl*>(Owner()); abridor != nullptr && abridor->Enabled()) {
            abridor->SetEnabled(false);
            abridorDesabilitado_ = TWeakRef<TControl>(abridor);
        }
    }
}

void TfrCalculoIndividualFolhaNormal::edCODCOLEnter(TObject*) { spImpressora->SetEnabled(true); }

void TfrCalculoIndividualFolhaNormal::pInicioContabilizacao() {
    // The entries are emptied before the accounting runs, so those of an earlier run are not
    // checked together with the new ones.
    Calculo().GetContabilizacao().ClearContabilizacao();
}

void TfrCalculoIndividualFolhaNormal::pFimContabilizacao() {
    // Confirmation is allowed first. A calculation that is not pending returns right below with
    // that permission, without the checks on multiple links and accounting.
    FPodeConfirmar = true;
    if (!TemCalculoPendente()) return;
    // The notices about the employee's other links join the screen's list, and their verdict goes
    // into the accounting check, so a problem with the links can hold back confirmation as well.
    const auto mv = TAvisosMultiplosVinculos::Verifica(Db(), Empresa(), Colaborador(), Referencia(), demitidoNoMes_);
    for (const auto& aviso : mv.avisos)
        InconsistenciasCalc->Add(TDadosInconsOrgMV::Item(TTipoInconsistencia::Atencao, aviso.texto, aviso.cpf, aviso.referencia));
    pVerificaContabilizacao(Calculo(), mv.podeConfirmar);
}

// Runs when the grid is about to be entered. If the common checks refuse, the buttons keep the
// state they had.
void TfrCalculoIndividualFolhaNormal::BeforeGridVerbasEnter(bool& pode) {
    TfrPadraoCalculo_Individual::BeforeGridVerbasEnter(pode);
    if (!pode) return;
    ChaveNaGrade();
    // Rights are looked up for the company typed, so the same user may see different buttons from
    // one company to the next. One permission bit of any kind is enough.
    auto tem = [&](const char* direito) { return TControleUsuario::getPermissoes(*this, direito, Empresa()).Bits() != 0; };
    spSituacao->SetEnabled(tem("rhLancamentoSituacaoColaborador"));
    spPlanilhaLancamento->SetEnabled(true);
    spImpressora->SetEnabled(true);
    // A contributor's termination is entered on the termination screen only for the partners'
    // class group; everyone else's always.
    spRescisaoColaborador->SetEnabled(tem("frLancamentoRescisaoColaborador") &&
                                      !TConsultaCalculoIndividual(Db(), Empresa(), Colaborador()).ContribuinteForaDosSocios());
}

void TfrCalculoIndividualFolhaNormal::spSituacaoClick(TObject*) {
    // The handler checks the button itself, so a direct call does nothing while the action is
    // denied.
    if (!spSituacao->Enabled()) return;
    TListaObj lista;
    for (TObject* o : std::initializer_list<TObject*>{edCODEMP, edCODCOL, edREFFN, sgVerbas}) lista.Add(o);
    TPackages_Padrao_VEK::CarregaFormParamsObj(kLancaSituacao, this, lista);
}

void TfrCalculoIndividualFolhaNormal::spRescisaoColaboradorClick(TObject*) {
    if (!spRescisaoColaborador->Enabled()) return;
    // The termination screen gets its arguments by position: company, employee, grid, 0,
    // competence, a null and 0. The null holds the sixth place, so leaving it out would shift the
    // last argument.
    TListaObj lista;
    for (TObject* o : std::initializer_list<TObject*>{edCODEMP, edCODCOL, sgVerbas}) lista.Add(o);
    lista.Add(std::make_shared<TInteger_VEK>(0));
    lista.Add(edREFFN);
    lista.Add(nullptr);  // the termination bases: the termination screen reads them from the stored data
    lista.Add(std::make_shared<TInteger_VEK>(0));
    TPackages_Padrao_VEK::CarregaFormParamsObj(kLancaRescisao, this, lista);
}

// A termination of the employee prints its receipt where the installation has it; otherwise the
// pay slip of the month.
void TfrCalculoIndividualFolhaNormal::spImpressoraClick(TObject*) {
    TListaObj lista;
    for (TObject* o : std::initializer_list<TObject*>{edCODEMP, edCODCOL, edREFFN}) lista.Add(o);
    lista.Add(std::make_shared<TInteger_VEK>(1));
    // The tests go from cheap to costly: the key must be complete and the termination receipt
    // available before the database is asked. One failed test is enough to print the pay slip, and
    // both reports take the same argument list.
    const bool rescisao = edCODCOL->ValorInformado() && Referencia() != 0 &&
                          TPackages_Padrao_VEK::Disponivel(kReciboRescisao, *this) &&
                          TRescisaoMGR::CreateMgr(Db(), this)->Search_Calc(Empresa(), Colaborador());
    TPackages_Padrao_VEK::CarregaFormParamsObj(rescisao ? kReciboRescisao : kReciboFolha, this, lista);
}

// After the common checks, an intermittent employee must also pass the contract check for the
// competence. For other employees the second query is not made.
bool TfrCalculoIndividualFolhaNormal::PodeEntrarGrid() {
    if (!TfrPadraoCalculo_Individual::PodeEntrarGrid()) return false;
    if (FDAOContratoIntermitente->IsIntermitente(Empresa(), Colaborador(), Referencia()) &&
        !FDAOContratoIntermitente->GetVerificaCalculoIntermitente(Empresa(), Colaborador(), Referencia(), 0))
        return RecusaEntrada("Esse colaborador está cadastrado como contrato de trabalho intermitente, e não possui "
                             "contratos nessa competência; ou o aceite não foi informado!",
                             edREFFN);
    return true;
}

// Cleared before the stored month is read, because AposLerGravado may skip loading the instalments
// and the credit tab would then show those of the previous calculation.
void TfrCalculoIndividualFolhaNormal::AntesDeLerGravado() { FInfoParcelamento.Clear(); }

void TfrCalculoIndividualFolhaNormal::AposLerGravado(const TCalculoGravado& gravado) {
    TfrPadraoCalculo_Individual::AposLerGravado(gravado);
    FLiquido = gravado.liquido;
    // While concurrent data is being imported the instalments are not read, and FInfoParcelamento
    // stays as AntesDeLerGravado left it, empty.
    if (!Host().EstaImportandoConcorrentes())
        TParcelasCreditoTrabalhador::DoCalculoGravado(Db(), Empresa(), Colaborador(), Referencia(), FInfoParcelamento);
}

// Drops the termination of the month shown before; CarregaBases reads the current one through
// pCarregaDadosRescisao.
void TfrCalculoIndividualFolhaNormal::CarregaFolha() { FBasesResc.pZeraValores(); }

SqlCommand TfrCalculoIndividualFolhaNormal::GetSqlHistorico() {
    return TSqlHistorico::GetSqlHistorico(Empresa(), Colaborador(), Referencia());
}

void TfrCalculoIndividualFolhaNormal::AfterOnLoadCalculo() {
    // This is the form's own flag, separate from FBasesResc.FTemRescisao. pCarregaDadosRescisao
    // sets it again, which is why EventosESocialGravacao calls that method before testing it.
    FTemRescisao = false;
    if (Host().EstaImportandoConcorrentes()) sgVerbas->ExecuteF5();
}

// The month's calculation gives the worker-credit instalments it pays; the termination's bases
// are read again with its tab.
void TfrCalculoIndividualFolhaNormal::AposCalculo() {
    // From here until the termination is loaded again, GetDataDePagamento answers with the
    // ordinary payment date.
    FBasesResc.pZeraValores();
    ParcelasAposCalculo();
}

// The month of the employee by the normal payroll's own run (TMesIndividualFolhaNormal); what
// follows the run is shown whether it calculated him or not.
bool TfrCalculoIndividualFolhaNormal::ExecutaMotor(TListaVerbasGrid* editadas) {
    TCalculo_FolhaNormal& calculo = Calculo();
    const bool calculou = TMesIndividualFolhaNormal::Calcula(
        calculo, Empresa(), Colaborador(), Referencia(), FInconsistenciasMotor,
        [this, &calculo] {
            demitidoNoMes_ = calculo.DemitidoNoMes();
            // The termination of the month pays the month on its own date: the tab tells it before the run.
            pCarregaDadosRescisao();
            TDateTime_VEK pagamento;
            GetDataDePagamento(pagamento);
            calculo.SetDataPagamento(pagamento);
        },
        editadas, sgVerbas->FAlterouCalculo);
    // The net pay changes only when the run calculated. If it did not, FLiquido keeps its earlier
    // value, while the inconsistencies are copied in both cases.
    if (calculou) FLiquido = calculo.GetIntCalc().GetLiquido();
    CopiaInconsistencias(FInconsistenciasMotor);
    return true;
}

// Gives the termination's payment date when there is one, else the normal payroll's. Pass an empty
// date: GetDatasRescisao may leave it unset, and only an empty one falls through to the ordinary
// date.
void TfrCalculoIndividualFolhaNormal::GetDataDePagamento(TDateTime_VEK& data) {
    if (FBasesResc.FTemRescisao) {
        TDateTime_VEK rescisao;
        GetDatasRescisao(rescisao, data);
        if (!data.IsEmpty()) return;
    }
    data = DataPagamentoFolhaNormal(Db(), Empresa(), Colaborador(), Referencia());
}

// Only a real termination (movement kind 0 or less) gives its dates: the other movements of the
// termination table keep the dates the caller had.
void TfrCalculoIndividualFolhaNormal::GetDatasRescisao(TDateTime_VEK& rescisao, TDateTime_VEK& pagamento) {
    TfrPadraoCalculo_Individual::GetDatasRescisao(rescisao, pagamento);
    if (!FBasesResc.FTemRescisao) return;
    auto resc = TRescisaoMGR::CreateMgr(Db(), this);
    if (!resc->Select_Rescisao_Calc_Ind(Empresa(), Colaborador(), Referencia())) return;
    // A null movement kind counts as a termination, like 0 and negative values. A kind of 1, for
    // example, returns here and both dates stay as they were.
    if (!resc->FN("BDTIPOMOV").IsNull() && resc->FN("BDTIPOMOV").AsInteger() > 0) return;
    rescisao = resc->FN("BDDATARESCISAO").AsDate();
    pagamento = resc->FN("BDDATAPAGRESCISAO").AsDate();
}

// Works out the instalments from the engine's verbas, so it must follow a calculation. The result
// goes to FInfoParcelamento, which CarregaBases shows on the credit tab.
void TfrCalculoIndividualFolhaNormal::ParcelasAposCalculo() {
    TKPX_EMP_TPARCELAMENTOSMGR parcelas(Db(), this, false);
    parcelas.GetSelect_Calc_Individual_Novo(Empresa(), Colaborador(), Referencia());
    // What the month's consigned deduction pays of each instalment, as the save stores it.
    TParcelasCreditoTrabalhador::AposCalculo(parcelas, Referencia(), DescontoConsignado(Calculo().GetVerbasCalc()),
                                            FInfoParcelamento);
}

// Read through the current transaction, so the answer reflects what the save has already written.
// That is why AntesDeGravarCalculo keeps a copy first.
std::string TfrCalculoIndividualFolhaNormal::IdDemonstrativo() {
    return TConsultaCalculoIndividual(Db(), Empresa(), Colaborador()).IdDemonstrativoFolhaNormal(Transacao(), Referencia());
}

// The statement the stored month was sent with, before the save replaces it.
void TfrCalculoIndividualFolhaNormal::AntesDeGravarCalculo() { idDemonstrativoGravado_ = IdDemonstrativo(); }

// The save's apportionment, eSocial events and the checking centre's note, in its transaction.
void TfrCalculoIndividualFolhaNormal::AposGravarCalculo() {
    TRateioFolhaNormal rateio(Db());
    rateio.FVerificaTempo = TTipoControleExiste::tceExecutarSeMudarProp;
    // The apportionment is limited to this company, employee and competence, and runs in the
    // save's transaction so that both are kept or undone together.
    rateio.CalculaRateio(Transacao(), Filter().Where("BDCODEMP", Empresa()), Filter().Where("BDCODCOL", Colaborador()),
                         Referencia());
    // Receives the id read before the save, not a new one, so it can tell that the month had been
    // sent with a termination.
    EventosESocialGravacao(idDemonstrativoGravado_);
    // The checking centre learns that a calculation of its automated run was replaced by hand.
    const DbRows automatica = Transacao().Query(
        "select BDFOLHAAUTOMATICA from KPXF_EMP_TFOLHANORMAL where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ?",
        {Empresa(), Colaborador(), Referencia()});
    // Only the exact text "TRUE" marks an automated month. A missing row, a null or another value
    // passes false.
    InformaCalculoManualTolve(Transacao(), Empresa(), Colaborador(), Referencia(),
                              !automatica.rows.empty() && !automatica.rows.front()[0].IsNull() &&
                                  automatica.rows.front()[0].AsString() == "TRUE");
}

bool TfrCalculoIndividualFolhaNormal::ExisteFolhaAutomatica() {
    return FFolhaAutomaticaDAO->IsFolhaAutomaticaNoMes(Empresa(), Colaborador(), Referencia());
}

// Brings the eSocial events into line with the month just saved: sends the termination if there is
// one, withdraws a termination statement that no longer applies, then removes a leftover
// termination event.
void TfrCalculoIndividualFolhaNormal::EventosESocialGravacao(const std::string& idDemonstrativo) {
    DbContext& db = Db();
    // What the termination tab says now: the termination may have been entered or removed since
    // the calculation was stored.
    pCarregaDadosRescisao();
    if (FBasesResc.FTemRescisao) {
        const TRHCOLAB_CONTR& contrato = Calculo().GetContrato();
        // The contract's eSocial category chooses the event: a category with an employment bond
        // uses the dismissal event, the others the end-of-contract event for workers without a
        // bond.
        const bool vinculado = CategoriaComVinculo(contrato.GetCategoriaESocial());
        std::unique_ptr<TevtPadraoVEK> evento;
        if (vinculado) evento = std::make_unique<TevtDesligZorel>(db, this);
        else evento = std::make_unique<TevtTSVTerminoZorel>(db, this);
        // Sharing the save's transaction means the event is not left behind if the save is rolled
        // back.
        evento->SetTransacao(Transacao());
        evento->SetCodigoEmpresa(Empresa());
        evento->SetCodigoColaborador(Colaborador());
        evento->FDataEvento = contrato.GetDataRescisao();
        evento->FReferencia = Referencia();
        evento->SetInconsistencia(*InconsistenciasCalc);
        evento->FMostrarInconsistenciasCadastro = true;
        evento->ExecuteColCon_Terc(true);
    }
    // A statement sent with a termination whose termination is gone is excluded: the month, whose
    // header the save kept, no longer carries it.
    if (idDemonstrativo.find("RESC") != std::string::npos && !FTemRescisao) {
        // The statement may be recorded in either table, each with its own competence column.
        // Matching on the id clears just the rows sent with it and leaves those carrying another
        // statement.
        for (const auto& [tabela, referencia] : {std::pair("KPXF_EMP_TFOLHANORMAL", "BDREFFN"),
                                                 std::pair("KPXF_EMP_TFOLHATOMADOR", "BDREFTOMADOR")})
            Transacao().Execute(std::string("update ") + tabela + " set BDIDDEMONSTRATIVO = null, BDTIPOEVT = null "
                                "where BDCODEMP = ? and BDCODCOL = ? and " + referencia + " = ? and BDIDDEMONSTRATIVO = ?",
                                {Empresa(), Colaborador(), Referencia(), idDemonstrativo});
        TevtPadraoVEK exclusao(db, this);
        exclusao.SetTransacao(Transacao());
        exclusao.SetCodigoEmpresa(Empresa());
        exclusao.SetCodigoColaborador(Colaborador());
        exclusao.SetInconsistencia(*InconsistenciasCalc);
        exclusao.ExecuteExclusaoRemun(idDemonstrativo, 0, 0, 0);
    }
    // Passing false keeps a sent S-2399 while the termination still exists. It relies on
    // FTemRescisao as reloaded at the start of this method.
    ExcluiEventoseSocial(false);
}

// Asks for the exclusion of a sent S-2399 of the employee. `exclusao` is true when the month is
// being deleted and false when it is being saved.
void TfrCalculoIndividualFolhaNormal::ExcluiEventoseSocial(bool exclusao) {
    DbParams params{Empresa(), Colaborador(), kEvtS2399};
    std::string sql = "select first 1 BDDATAEVENTO from KPX_ESOCIAL_TARQUIVO where BDCODEMP = ? and BDCODCOL = ? "
                      "and BDSTATUS = 2 and BDCODTIPO = ?";
    // Without a competence the search covers every month. The value is appended last because its
    // placeholder is the last one in the SQL.
    if (Referencia() != 0) {
        sql += " and BDREFARQ = ?";
        params.emplace_back(Referencia());
    }
    const DbRows linhas = Transacao().Query(sql, params);
    // With no matching event there is nothing to exclude. On a save an existing termination also
    // stops it; on a deletion the event goes whether the termination exists or not.
    if (linhas.rows.empty() || (!exclusao && FTemRescisao)) return;
    TevtExclusaoZorel evento(Db(), this);
    evento.SetTransacao(Transacao());
    evento.SetCodigoEmpresa(Empresa());
    evento.SetCodigoColaborador(Colaborador());
    evento.SetInconsistencia(*InconsistenciasCalc);
    // A null date is not copied, so the event keeps the date it was created with.
    if (!linhas.rows.front()[0].IsNull()) evento.FDataEvento = linhas.rows.front()[0].AsDate();
    evento.Execute(kEvtS2399);
}

void TfrCalculoIndividualFolhaNormal::AposGravar() {
    InconsistenciasCalc->Execute();
}

void TfrCalculoIndividualFolhaNormal::AposExcluir() {
    // After a deletion the list is run only if the exclusions left something in it; AposGravar
    // runs it without that test.
    if (InconsistenciasCalc->Count() > 0) InconsistenciasCalc->Execute();
}

void TfrCalculoIndividualFolhaNormal::AntesDeExcluirCalculo() {
    // Every statement sent for the month is excluded; the closing message once, on the last. The
    // list tells from now on what those exclusions lack.
    InconsistenciasCalc->Clear();
    const DbParams chave{Empresa(), Colaborador(), Referencia()};
    // The statement ids are stored in the rows about to be deleted, so they must be read before
    // the deletion. Both tables are read because each can carry statements of the month.
    const DbRows linhas = Transacao().Query(
        "select BDCODEMP, BDCODCOL, BDIDDEMONSTRATIVO, BDTIPOEVT from KPXF_EMP_TFOLHANORMAL "
        "where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ? union all "
        "select BDCODEMP, BDCODCOL, BDIDDEMONSTRATIVO, BDTIPOEVT from KPXF_EMP_TFOLHATOMADOR "
        "where BDCODEMP = ? and BDCODCOL = ? and BDREFTOMADOR = ?",
        {Empresa(), Colaborador(), Referencia(), Empresa(), Colaborador(), Referencia()});
    // No row, or a null type in the first one, gives event type 0.
    const int tipoEvento = linhas.rows.empty() || linhas.rows.front()[3].IsNull() ? 0 : linhas.rows.front()[3].AsInt32();
    TevtPadraoVEK evento(Db(), this);
    evento.SetTransacao(Transacao());
    evento.SetInconsistencia(*InconsistenciasCalc);
    for (size_t i = 0; i < linhas.rows.size(); ++i) {
        const DbRow& l = linhas.rows[i];
        // A row without an id has no statement to withdraw.
        if (l[2].IsNull() || l[2].AsString().empty()) continue;
        evento.SetCodigoEmpresa(l[0].AsInt32());
        evento.SetCodigoColaborador(l[1].AsInt32());
        evento.FMostrarMensagemFechamento = i + 1 == linhas.rows.size();
        evento.ExecuteExclusaoRemun(l[2].AsString(), 1, Referencia(), tipoEvento);
    }
    // Runs even when no row carried a statement, because the termination event is looked up
    // separately. True makes it go although the termination still exists.
    ExcluiEventoseSocial(true);
}

void TfrCalculoIndividualFolhaNormal::SetDadosLogGrava(std::vector<std::string>& linhas) {
    TfrPadraoCalculo_Individual::SetDadosLogGrava(linhas);
    linhas.push_back(LinhaReferencia());
    // The net pay comes from the stored month or from the last calculation, whichever set FLiquido
    // last.
    linhas.push_back(LinhaLiquido(FLiquido));
}

void TfrCalculoIndividualFolhaNormal::SetDadosLogExclui(std::vector<std::string>& linhas) {
    TfrPadraoCalculo_Individual::SetDadosLogExclui(linhas);
    linhas.push_back(LinhaReferencia());
}

void TfrCalculoIndividualFolhaNormal::AfterOnLoadOrExecuteCalculo() {
    FTemRescisao = false;
    // The returned text is both the test and the message: empty means no complementary payroll,
    // otherwise it is shown to the user as the reason for the block.
    const std::string complementares = FDAOFolComp->TemFolhaComplementar(
        Filter().Where("BDCODEMP", Empresa()), Filter().Where("BDCODCOL", Colaborador()), Referencia());
    if (!complementares.empty()) {
        DlgInfOk(this, "A folha deste colaborador/contribuinte não pode ser alterada, pois existem folhas complementares:\r" +
                           complementares);
        HabilitaAcoes(false);
        // Disabling the actions is not enough, because the grid could still recalculate when
        // edited; this stops it at the source.
        sgVerbas->setPodeCalcular(false);
        // The month is the complementary payrolls': nothing may be entered under it either.
        spSituacao->SetEnabled(false);
        spRescisaoColaborador->SetEnabled(false);
    } else {
        // With no complementary payroll, the user's rights alone decide which actions are
        // available.
        LimitaAcoesPelosDireitos();
    }
    if (Host().EstaImportandoConcorrentes()) sgVerbas->ExecuteF5();
}

// Loads the termination, sets the form's flag and redraws the tab in one step. The run and the
// save call it too, so the tab is refreshed at those moments as well.
void TfrCalculoIndividualFolhaNormal::pCarregaDadosRescisao() {
    // Zeroed first so that nothing of a previous employee or month remains when this one has no
    // termination.
    FBasesResc.pZeraValores();
    const TAbaRescisao::TPaineis p = TAbaRescisao::Carrega(Db(), Empresa(), Colaborador(), Referencia(), FBasesFolha, FBasesResc);
    FTemRescisao = p.temRescisao;
    abasRescisao.Mostra(p);
}

// Fills the reintegration part of the same pair of tabs and leaves FBasesResc and FTemRescisao
// alone, so it can run in either order with the termination.
void TfrCalculoIndividualFolhaNormal::pCarregaDadosReIntegracao() {
    abasRescisao.Mostra(TAbaReintegracao::Carrega(Db(), Empresa(), Colaborador(), Referencia()));
}

void TfrCalculoIndividualFolhaNormal::CarregaBases() {
    TfrPadraoCalculo_Individual::CarregaBases();
    // Must come before MostraGRRF, which is given the termination bases loaded here.
    pCarregaDadosRescisao();
    pCarregaDadosReIntegracao();
    MostraGRRF(FBasesResc, Referencia());
    TAbaMultiplosVinculos::Carrega(Db(), Empresa(), Colaborador(), Referencia()).Mostra(*sgMV);
    const TAbaContrato::TPaineis contrato = TAbaContrato::Carrega(Db(), Empresa(), Colaborador(), Referencia());
    pnCategoriaCol->SetCaption(contrato.categoriaCol);
    // The hint repeats the caption so that a description wider than the panel can still be read.
    pnCategoriaCol->SetHint(contrato.categoriaCol);
    pnCategoriaeSocial->SetCaption(contrato.categoriaESocial);
    pnCategoriaeSocial->SetHint(contrato.categoriaESocial);
    lbTipoContrato->SetCaption(contrato.tipoContrato);
    pnInicioContrato->SetCaption(contrato.inicioContrato);
    pnFinalContrato->SetCaption(contrato.finalContrato);
    // Built from FInfoParcelamento without a query of its own, so it shows what the last load or
    // calculation put there.
    const TAbaCreditoTrabalhador::TPaineis credito = TAbaCreditoTrabalhador::Carrega(FInfoParcelamento);
    credito.grade.Mostra(*sgeCT);
    pnPARCELAMAXIMA->SetCaption(credito.parcelaMaxima);
    pnPARCELAMAXIMA->SetHint(credito.dicaParcelaMaxima);
}

void TfrCalculoIndividualFolhaNormal::ZeraBases() {
    TfrPadraoCalculo_Individual::ZeraBases();
    // Back to the bare title, so that no figure of the previous termination stays on the panel.
    pnDescGRRF->SetCaption("GRRF");
}

// Empties the tabs between employees, and also at the end of the constructor, so it must work
// before any key has been typed.
void TfrCalculoIndividualFolhaNormal::LimpaOutrasInformacoes() {
    TfrPadraoCalculo_Individual::LimpaOutrasInformacoes();
    abasRescisao.Limpa();
    // Clears the panels placed directly on the contract tab, so a new one is covered without a
    // change here. The contract-type label is not a panel and is cleared on its own below.
    for (int i = 0; i < tsContrato->ControlCount(); ++i)
        if (auto* panel = dynamic_cast<TPanel*>(tsContrato->Controls(i))) panel->SetCaption("");
    tsContrato->SetImageIndex(-1);
    lbTipoContrato->SetCaption("");
    // A zero key and an empty instalment list go through the same display code as real data, so
    // the grids are laid out the same way with nobody selected.
    TAbaMultiplosVinculos::Carrega(Db(), 0, 0, 0).Mostra(*sgMV);
    TAbaCreditoTrabalhador::Carrega(TInfoParcelamentoCalculo()).grade.Mostra(*sgeCT);
    pnPARCELAMAXIMA->SetCaption("");
}

}  // namespace pm
