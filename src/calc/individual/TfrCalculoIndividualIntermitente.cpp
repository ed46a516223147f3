/*
 * Calculates, shows, saves and deletes the payroll of one intermittent worker for one call in one
 * competence. Leaving the key fields checks them or proposes values for the next ones, and
 * entering the verba grid settles the call in FCodContTi, which Contrato() falls back on when the
 * field is empty. From there FCarregou chooses the source: true means the stored rows read by
 * ExisteFolha and CarregaFolha, false means the pending result of the FCalculo engine run by
 * Executa. Saving commits that pending result, so a calculation has to come first. The constructor
 * builds only controls; the managers and the engine exist from FormCreate on.
 */
#include "calc/individual/TfrCalculoIndividualIntermitente.h"

#include "calc/individual/TConsultaCalculoIndividual.h"
#include "platform/paycontrols/verbas/TFichaIRRFMGR.h"
#include "platform/paycontrols/verbas/TKPXF_EMP_TFOLHAINTMGR.h"
#include "platform/screens/paycontrols/AddContratoIntermitente.h"
#include "platform/screens/paycontrols/TObjetoNaLista.h"
#include "platform/staff/events/TRHF_COLCON_MVINCMGR.h"

#include "calc/individual/PlanilhaDoContrato.h"
#include "calc/individual/abas/TAbaMultiplosVinculos.h"
#include "calc/individual/abas/TAbaReintegracao.h"
#include "calc/individual/abas/TAbaRescisao.h"
#include "platform/paycontrols/calculo/DescontoSimplificadoNaBase.h"
#include "platform/screens/paycontrols/TDadosConsultaBases.h"
#include "platform/screens/paycontrols/TDadosInconsFolhaInt.h"
#include "platform/paycontrols/verbas/T13SalarioMGR.h"
#include "platform/paycontrols/verbas/TColConCalcMGR.h"
#include "platform/ui/TStringGrid.h"
#include "calc/individual/TEventosRescisaoCalculo.h"
#include "calc/individual/VerbaZeradaDaPlanilha.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/TCalculo_Intermitente.h"
#include "platform/screens/paycontrols/TStringGrid_Calculo.h"
#include "platform/paycontrols/verbas/TKPXF_EMP_TFOLHAINTMGR.h"
#include "platform/paycontrols/verbas/TKPXF_EMP_TVERBAINTMGR.h"
#include "platform/staff/contract/TParCalculo.h"
#include "platform/staff/contract/TTabelasCalculo.h"
#include "platform/staff/events/TKPX_EMP_TINTERMITENTEMGR.h"
#include "platform/staff/events/TRescisaoMGR.h"
#include "platform/staff/events/TSitColMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/Events.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPageControl.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TTabSheet.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TInteger_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/TString_Padrao_VEK.h"
#include "platform/vekcontrols2/TevtPadraoVEK.h"

namespace pm {
namespace {

// Written in upper case because SetListaObj compares it with the upper-cased owner name. The
// comparison is by prefix, so an owner whose name carries a suffix, such as _1, still matches.
constexpr std::string_view kTelaResumoESocial = "FRRELATORIORESUMOESOCIAL";
// Screens are reached by class name. The same constant decides whether a button is enabled and
// which screen it opens, so the two cannot drift apart.
constexpr const char* kTelaLancaSituacao = "TfrLancaSituacaoCalculo";
constexpr const char* kTelaLancaRescisao = "TfrLancaRescisaoCalculo";
constexpr const char* kTelaReciboRescisao = "TfrRelatorioReciboRescisao";
constexpr const char* kTelaReciboIntermitente = "TfrRelatorioReciboIntermitente";
constexpr const char* kCalculoGeral = "TfrCalculoGeralFolhaInt";

}  // namespace

// FCodContTi starts as the text "0", so Contrato() answers 0 while the call field is empty and no
// termination has supplied a call.
TfrCalculoIndividualIntermitente::TfrCalculoIndividualIntermitente(TComponent* owner)
    : TfrPadraoCalculo_Individual(owner), FCodContTi(std::make_shared<TString_Padrao_VEK>("0")) {
    SetCaption("Cálculo de folha intermitente individual");
    spSituacao = AddBotaoBarra("spSituacao", "Afastamento", "Afastamento|Ctrl+Shift+S - Abre o lançamento de afastamento",
                               Method(this, &TfrCalculoIndividualIntermitente::spSituacaoClick));
    spRescisaoColaborador = AddBotaoBarra("spRescisaoColaborador", "Rescisão",
                                          "Rescisão|Ctrl+Shift+R - Abre o lançamento de rescisão",
                                          Method(this, &TfrCalculoIndividualIntermitente::spRescisaoColaboradorClick));
    spImpressora = AddBotaoBarra("spImpressora", "Impressão do recibo", "Impressão do recibo",
                                 Method(this, &TfrCalculoIndividualIntermitente::spImpressoraClick));

    const TControlesContratoIntermitente contrato = AddContratoIntermitente(*this, *edCODEMP, *edCODCOL);
    lbCODCONTTI = contrato.lbCODCONTTI;
    edCODCONTTI = contrato.edCODCONTTI;
    pnCODCONTTI_DESC = contrato.pnCODCONTTI_DESC;
    spCODCONTTI = contrato.spCODCONTTI;
    // An empty call is refused to begin with. edREFFNExit lifts that when it finds a termination
    // in the competence, and the flag is then read by edCODCONTTIExit, BeforeGridVerbasEnter and
    // PodeEntrarGrid as meaning that the call may come from the termination.
    edCODCONTTI->SetAceitaVazio(false);
    edCODCONTTI->SetAceitaZero(false);
    // The call and the payment date are both part of ChaveCalculo, so a change in either has to be
    // reported as a change of key, just like the base form's own fields.
    edCODCONTTI->OnChange = [this](TObject* sender) { ChaveAlterada(sender); };
    edCODCONTTI->OnExit = Method(this, &TfrCalculoIndividualIntermitente::edCODCONTTIExit);
    lbCODCONTTI_DATAPAG = Add<TLabel>("lbCODCONTTI_DATAPAG");
    lbCODCONTTI_DATAPAG->SetCaption("Pagamento:");
    dtPagto = Add<TEdit_Date_Padrao_VEK>("dtPagto");
    dtPagto->SetTipo(TTipoData::tdData);
    // The field itself tolerates an empty date; the date becomes mandatory on entering the grid,
    // in BeforeGridVerbasEnter.
    dtPagto->SetAceitaVazio(true);
    dtPagto->OnChange = [this](TObject* sender) { ChaveAlterada(sender); };
    dtPagto->OnExit = Method(this, &TfrCalculoIndividualIntermitente::dtPagtoExit);
    // the call and its payment date come after the competence, whose exit proposes the call
    std::vector<TWinControl*> ordem;
    // Both controls are skipped wherever they stand and put back right after the competence, so
    // neither appears twice. For example company, employee, competence, grid, call, date becomes
    // company, employee, competence, call, date, grid, numbered 0 to 5.
    for (TWinControl* c : TabChildren()) {
        if (c == edCODCONTTI || c == dtPagto) continue;
        ordem.push_back(c);
        if (c == edREFFN) {
            ordem.push_back(edCODCONTTI);
            ordem.push_back(dtPagto);
        }
    }
    for (size_t i = 0; i < ordem.size(); ++i) ordem[i]->SetTabOrder(static_cast<int>(i));

    // The receipt button goes off while the company is being chosen and comes back in
    // edCODCOLEnter.
    edCODEMP->OnEnter = [this](TObject*) { spImpressora->SetEnabled(false); };
    edCODCOL->OnEnter = Method(this, &TfrCalculoIndividualIntermitente::edCODCOLEnter);
    edCODCOL->OnExit = Method(this, &TfrCalculoIndividualIntermitente::edCODCOLExit);
    edREFFN->OnExit = Method(this, &TfrCalculoIndividualIntermitente::edREFFNExit);
    sgVerbas->OnKeyDown = [this](TObject*, uint16_t& key, TShiftState shift) {
        if (!(shift == (ssCtrl | ssShift))) return;
        TSpeedButton* botao = key == 'R' ? spRescisaoColaborador : key == 'S' ? spSituacao : nullptr;
        if (botao == nullptr) return;
        // Cleared before the button is tested, so the combination counts as handled even when the
        // button is disabled or hidden.
        key = 0;
        if (botao->Enabled() && botao->Visible()) botao->Click();
    };
    // zeroing a verba of the call's worksheet asks whether its entry goes too
    sgVerbas->OnCongelaVerbaZerada = [this](const TVerbaCalc& verba) {
        // The key is read when the event fires, not when the handler is attached, and through
        // Contrato(), so a call taken from the termination is covered too.
        return ConfirmaVerbaZeradaDaPlanilha(*this, Db(), Empresa(), Colaborador(), Contrato(), verba);
    };
    AddPaineisGRRF();
    abasRescisao.Cria(*this);
    tsMV = AddTab("tsMV", "Múltiplos vínculos");
    sgMV = Add<TStringGrid>("sgMV", tsMV);
    sgMV->SetFixedCols(0);
    // Has to come last: it clears abasRescisao and writes to sgMV, which the lines above create.
    LimpaOutrasInformacoes();
}

TfrCalculoIndividualIntermitente::~TfrCalculoIndividualIntermitente() = default;

void TfrCalculoIndividualIntermitente::FormCreate() {
    TfrPadraoCalculo_Individual::FormCreate();
    LigaConsultaBases(*pnBaseINSSN);
    // the GRRF detail opens the consult on its GRRF tab
    LigaConsultaBases(*pnDescGRRF, static_cast<int>(TTipoBaseDetalhe::GRRF));
    DbContext& db = Db();
    FFolhaNormalDAO = Possui(TKPXF_EMP_TFOLHAINTMGR::CreateMgr(db, this, true));
    FVerbaFNDAO = Possui(TKPXF_EMP_TVERBAINTMGR::CreateMgr(db, this, true));
    // Several handlers share this manager and leave it on different calls, so code that reads its
    // fields has to select first.
    FDAOContrato = Possui(TKPX_EMP_TINTERMITENTEMGR::CreateMgr(db, this, false));
    FDAORescisao = Possui(TRescisaoMGR::CreateMgr(db, this, false));
    FDAOSitCol = Possui(TSitColMGR::CreateMgr(db, this, false));
    FDAOMultVinc = Possui(TRHF_COLCON_MVINCMGR::CreateMgr(db, this, false));
    // A second manager of the same type as FFolhaNormalDAO. CarregaBases walks the other calls of
    // the month with it, while FFolhaNormalDAO must stay on the payroll that CarregaFolha and
    // DadosConsultaBases read.
    FDAOOutrosContratos = Possui(TKPXF_EMP_TFOLHAINTMGR::CreateMgr(db, this, false));
    FDAOFichaIR = Possui(TFichaIRRFMGR::CreateMgr(db, this, false));
    FDAOColConCalc = Possui(TColConCalcMGR::CreateMgr(db, this, false));
    FDAO13Pago = Possui(T13SalarioMGR::CreateMgr(db, this, false));
    OfereceSeDisponivel(*spSituacao, kTelaLancaSituacao);
    OfereceSeDisponivel(*spRescisaoColaborador, kTelaLancaRescisao);
    OfereceSeDisponivel(*spImpressora, kTelaReciboIntermitente);
    FCalculo = TCalculo_Intermitente::Create(db, this, "dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON", 0, 0);
    // Calculating does not store anything: the result stays pending in the engine until GravaFolha
    // hands it the transaction through CommitCalculo.
    FCalculo->pGravaCalculo(false);
    FCalculo->FIndividual = true;
    // The engine reports into a list of its own, apart from the screen's InconsistenciasCalc.
    // Executa passes it on after a run, and CalculaFolha can still tell whether the engine itself
    // had something to report.
    FCalculo->SetInconsistencia(inconsistenciasMotor_);
    FCarregou = false;
}

// The base teardown runs while the engine still exists. Once the pointer is reset,
// TemCalculoPendente answers false and SaiDoCalculo does nothing.
void TfrCalculoIndividualIntermitente::FormDestroy() {
    TfrPadraoCalculo_Individual::FormDestroy();
    FCalculo.reset();
}

// The typed call wins; only a blank field falls back to FCodContTi, where BeforeGridVerbasEnter
// puts the termination's call. A blank field with "37" remembered gives 37, and with nothing
// remembered gives 0, which callers treat as no call.
int TfrCalculoIndividualIntermitente::Contrato() const {
    const std::string texto(Trim(edCODCONTTI->Text()));
    return texto.empty() ? std::atoi(FCodContTi->GetValor().c_str()) : static_cast<int>(edCODCONTTI->ValorInteger());
}

// A date that does not validate comes back as an empty value instead of raising, so callers test
// IsEmpty() before relying on it.
TDateTime_VEK TfrCalculoIndividualIntermitente::DataPagamento() const {
    return dtPagto->ValidaData() ? dtPagto->GetData() : TDateTime_VEK();
}

void TfrCalculoIndividualIntermitente::GetDataDePagamento(TDateTime_VEK& data) { data = DataPagamento(); }

// Built from the text of the fields, not from Contrato(): a call taken from the termination leaves
// its part blank. With call 5 and a date, the base key is followed by "|5|" and the date's text.
std::string TfrCalculoIndividualIntermitente::ChaveCalculo() const {
    // each call of the month is a payroll of its own
    return TfrPadraoCalculo_Individual::ChaveCalculo() + "|" + std::string(Trim(edCODCONTTI->Text())) + "|" +
           dtPagto->Text();
}

// The eSocial summary report opens a call's payroll with four raw values: company, employee, the
// competence YYYYMM and the call.
void TfrCalculoIndividualIntermitente::SetChave(int empresa, int colaborador, int referencia, int contrato) {
    // Each field takes the focus before its value, so moving on runs the exit of the previous one
    // as if it had been typed. That is how the employee's exit gets to check the contract type
    // here.
    for (const auto& [edit, valor] : {std::pair(edCODEMP, empresa), std::pair(edCODCOL, colaborador)}) {
        if (edit->CanFocus()) edit->SetFocus();
        edit->Vale(valor);
        edit->AtualizaDescricao();
    }
    if (edREFFN->CanFocus()) edREFFN->SetFocus();
    // The number is turned into the first day of its month and then into text: 202403 becomes 1
    // March 2024 and is written as month and year.
    edREFFN->SetText(TReferencia_VEK(referencia).GetPriDiaToDate().GetParseToStr(FmtMonthYear));
    if (contrato <= 0) return;  // the competence's exit proposes the call
    // Moving here leaves the competence, whose exit may already have proposed a call. The call
    // received has to be written after that, or the proposal would replace it.
    if (edCODCONTTI->CanFocus()) edCODCONTTI->SetFocus();
    edCODCONTTI->Vale(contrato);
    edCODCONTTI->AtualizaDescricao();
}

// An inconsistency of a run opens the call it points to (the worker's month when it names none).
void TfrCalculoIndividualIntermitente::SetListaObj(const TListaObj& lista) {
    // A list with a single inconsistency object carries the key by itself. A plain
    // TDadosInconsFolha has no call, so 0 is passed and SetChave stops at the competence; the
    // derived type brings the call as well.
    if (const auto* dados = lista.Count() == 1 ? lista.As<TDadosInconsFolha>(0) : nullptr) {
        const auto* doContrato = dynamic_cast<const TDadosInconsFolhaInt*>(dados);
        SetChave(dados->FCodEmp, dados->FCodCol, dados->FRefFN, doContrato != nullptr ? doContrato->FCodContTI : 0);
    } else {
        TfrPadraoCalculo_Individual::SetListaObj(lista);
    }
    const std::string dono = Owner() != nullptr ? ToUpper(Owner()->Name()) : std::string();
    // A list of four has already gone through the base handler above. Here it is read by position
    // only when the owner is the eSocial report, and one item of another type is enough to leave
    // the key alone.
    if (lista.Count() != 4 || !dono.starts_with(kTelaResumoESocial)) return;
    const auto* empresa = lista.As<TInteger_VEK>(0);
    const auto* colaborador = lista.As<TInteger_VEK>(1);
    const auto* referencia = lista.As<TInteger_VEK>(2);
    const auto* contrato = lista.As<TInteger_VEK>(3);
    if (!empresa || !colaborador || !referencia || !contrato) return;
    SetChave(static_cast<int>(empresa->GetValor()), static_cast<int>(colaborador->GetValor()),
             static_cast<int>(referencia->GetValor()), static_cast<int>(contrato->GetValor()));
    // Leaving the call field for the grid runs edCODCONTTIExit, which looks up the payment date
    // that the grid entry demands.
    if (sgVerbas->CanFocus()) sgVerbas->SetFocus();
}

// A new worker is about to be chosen. The termination button stays off until edCODCOLExit confirms
// the contract type, and the payment date is unlocked because the previous worker's termination
// may have locked it in edCODCONTTIExit.
void TfrCalculoIndividualIntermitente::edCODCOLEnter(TObject*) {
    spImpressora->SetEnabled(true);
    spRescisaoColaborador->SetEnabled(false);
    dtPagto->SetEnabled(true);
    lbCODCONTTI_DATAPAG->SetEnabled(true);
}

void TfrCalculoIndividualIntermitente::edCODCOLExit(TObject*) {
    if (edCODCOL->GetExitAcima() || !edCODCOL->ValorInformado()) return;
    // The buttons come on only when the contract is intermittent and the screen behind them is
    // available.
    if (FDAOContrato->IsIntermitente(Empresa(), Colaborador())) {
        spRescisaoColaborador->SetEnabled(TPackages_Padrao_VEK::Disponivel(kTelaLancaRescisao, *this));
        spSituacao->SetEnabled(TPackages_Padrao_VEK::Disponivel(kTelaLancaSituacao, *this));
        return;
    }
    DlgWarOk(this,
             "O contrato deste colaborador não é do tipo ^Intermitente!\r\r^Verifique os campos categoria e categoria ^eSocial, na aba ^Folha/^FGTS ^GPS do cadastro de colaboradores");
    // The focus goes back before Abort() raises its silent exception, so the user stays on the
    // employee and the rest of the exit does not go on with a worker of another contract type.
    edCODCOL->SetFocus();
    Abort();
}

// The only call of the month is proposed; a terminated worker may leave the call empty (the
// termination's call is paid).
void TfrCalculoIndividualIntermitente::edREFFNExit(TObject*) {
    if (edREFFN->GetExitAcima()) return;
    // Taken back before anything else, so the permission given by one worker's termination does
    // not carry over to the next worker or competence.
    edCODCONTTI->SetAceitaVazio(false);
    if (Referencia() == 0 || !edCODCOL->ValorInformado()) return;
    if (FDAORescisao->Select_Rescisao_Calc_Ind(Empresa(), Colaborador(), Referencia())) edCODCONTTI->SetAceitaVazio(true);
    // A local manager does the search, which leaves FDAOContrato on whatever it had selected.
    auto contratos = TKPX_EMP_TINTERMITENTEMGR::CreateMgr(Db(), this, false);
    // the filters reach the manager as the codes typed, every one a bound value
    const int contrato = contratos->GerenciaContratosNaReferencia({Empresa()}, {Colaborador()}, Referencia());
    // Zero means there is nothing to propose, and the field keeps what it holds.
    if (contrato == 0) return;
    edCODCONTTI->Vale(contrato);
    edCODCONTTI->AtualizaDescricao();
    pnCODCONTTI_DESC->SetCaption(edCODCONTTI->Descricao());
}

void TfrCalculoIndividualIntermitente::edCODCONTTIExit(TObject*) {
    if (edCODCONTTI->GetExitAcima()) return;
    pnCODCONTTI_DESC->SetCaption(edCODCONTTI->Descricao());
    if (edCODCONTTI->ValorInformado()) {
        const int contrato = static_cast<int>(edCODCONTTI->ValorInteger());
        auto folhas = TKPXF_EMP_TFOLHAINTMGR::CreateMgr(Db(), this, false);
        // The date already stored with the payroll comes before the one agreed in the contract, so
        // reopening a saved call shows the date it was saved with. When neither is found, the date
        // on the field stays.
        if (folhas->TemFolhaNoMes(Empresa(), Colaborador(), contrato, Referencia())) {
            dtPagto->SetData(folhas->GetDATAPAGTO());
        } else if (FDAOContrato->Select_Edit(Empresa(), Colaborador(), contrato, 0) && !FDAOContrato->GetDATAPAGTI().IsEmpty()) {
            dtPagto->SetData(FDAOContrato->GetDATAPAGTI());
        }
        return;
    }
    // From here on the call is empty, which is acceptable only if edREFFNExit found a termination.
    if (!edCODCONTTI->AceitaVazio()) return;
    // the terminated worker's payroll is paid on the termination's date, which is not changed here
    if (FDAORescisao->Select_Rescisao_Calc_Ind(Empresa(), Colaborador(), Referencia()) &&
        !FDAORescisao->FN("BDDATAPAGRESCISAO").IsNull()) {
        dtPagto->SetData(FDAORescisao->FN("BDDATAPAGRESCISAO").AsDate());
        // Stays locked until edCODCOLEnter unlocks it for another choice of worker.
        dtPagto->SetEnabled(false);
        lbCODCONTTI_DATAPAG->SetEnabled(false);
        if (sgVerbas->CanFocus()) sgVerbas->SetFocus();
    }
}

// Looks only at the typed call, not at one remembered from the termination. With no call, or one
// that is not found, it returns an empty date, which dtPagtoExit compares like any other.
TDateTime_VEK TfrCalculoIndividualIntermitente::GetDataPagamentoContratoSituacao() {
    const int contrato = edCODCONTTI->ValorInformado() ? static_cast<int>(edCODCONTTI->ValorInteger()) : 0;
    if (contrato <= 0 || !FDAOContrato->Select_Edit(Empresa(), Colaborador(), contrato, 0)) return {};
    return FDAOContrato->GetDATAPAGTI();
}

// Selects the contract again instead of trusting an earlier selection, since FDAOContrato is
// shared. An empty call or a missing contract counts as not automatic.
bool TfrCalculoIndividualIntermitente::IsContratoAutomaticoSituacao() {
    const int contrato = edCODCONTTI->ValorInformado() ? static_cast<int>(edCODCONTTI->ValorInteger()) : 0;
    return contrato > 0 && FDAOContrato->Select_Edit(Empresa(), Colaborador(), contrato, 0) &&
           FDAOContrato->GetLANCSITUACAO_Bool();
}

// A situation that ends within the competence frees the payment date: dtPagtoExit then skips its
// check. Without a typed call the answer is false.
bool TfrCalculoIndividualIntermitente::IsUltimoMesSituacao() {
    const int contrato = edCODCONTTI->ValorInformado() ? static_cast<int>(edCODCONTTI->ValorInteger()) : 0;
    if (contrato <= 0) return false;
    return TConsultaCalculoIndividual(Db(), Empresa(), Colaborador()).SituacaoTerminaNoMes(Referencia());
}

void TfrCalculoIndividualIntermitente::dtPagtoExit(TObject*) {
    if (dtPagto->GetExitAcima() || IsUltimoMesSituacao()) return;
    const TDateTime_VEK doContrato = GetDataPagamentoContratoSituacao();
    // The date may differ from the contract's only when the contract was not generated by a
    // situation entry. With a generated contract paid on 5 March, typing 10 March brings the
    // warning and puts 5 March back.
    if (DataPagamento() == doContrato || !IsContratoAutomaticoSituacao()) return;
    DlgWarOk(this,
             "Não é possível alterar a data de pagamento de uma folha com contrato gerado automaticamente pelo lançamento de situação.");
    // Restored before aborting, so the next attempt to leave the field finds equal dates and
    // passes.
    dtPagto->SetData(doContrato);
    dtPagto->SetFocus();
    Abort();
}

// Settles the call and checks the payment date before the grid takes the focus. A refusal clears
// pode and sends the focus to the field at fault.
void TfrCalculoIndividualIntermitente::BeforeGridVerbasEnter(bool& pode) {
    TfrPadraoCalculo_Individual::BeforeGridVerbasEnter(pode);
    if (!pode) return;
    // Overwrites whatever call was remembered for the previous key. A blank field makes Contrato()
    // give 0 until the termination lookup below supplies a call.
    FCodContTi->SetValor(std::string(Trim(edCODCONTTI->Text())));
    const auto recusa = [&](TWinControl* foco) {
        pode = false;
        if (foco->CanFocus()) foco->SetFocus();
    };
    if (!edCODCONTTI->AceitaVazio() && !edCODCONTTI->ValorInformado()) return recusa(edCODCONTTI);
    // Only with a blank call that is allowed to be blank is the termination's call looked up and
    // remembered; the field itself stays empty, which PodeEntrarGrid relies on.
    if (edCODCONTTI->AceitaVazio() && !edCODCONTTI->ValorInformado() &&
        FDAOContrato->Select_Calc_Ind_Rescisao(Empresa(), Colaborador(), Referencia()))
        FCodContTi->SetValor(std::to_string(FDAOContrato->GetCODCONTTI()));
    if (DataPagamento().IsEmpty()) return recusa(dtPagto);
    const bool rescisao = FDAORescisao->Select_Rescisao_Calc_Ind(Empresa(), Colaborador(), Referencia());
    // Has to follow the lookup above, because Contrato() may only now have its value. A call
    // ending on 31 March cannot be paid on the 28th but can on the 31st. A termination in the
    // competence lifts the rule.
    if (FDAOContrato->Select_Edit(Empresa(), Colaborador(), Contrato(), Referencia()) && !rescisao &&
        FDAOContrato->GetDATAFIMSERVTI() > DataPagamento()) {
        DlgWarOk(this, "A data de pagamento não pode ser anterior a data final do contrato!");
        return recusa(dtPagto);
    }
    ChaveNaGrade();
    // The grid receives the date and the call only after the checks have passed, so a refused
    // entry leaves its previous pair in place.
    sgVerbas->FDataPagamento = DataPagamento();
    sgVerbas->FCodCont = Contrato();
    spSituacao->SetEnabled(TPackages_Padrao_VEK::Disponivel(kTelaLancaSituacao, *this));
    spPlanilhaLancamento->SetEnabled(true);
    spRescisaoColaborador->SetEnabled(TPackages_Padrao_VEK::Disponivel(kTelaLancaRescisao, *this));
}

// Depends on BeforeGridVerbasEnter having run: with the field blank, a positive Contrato() can
// come only from FCodContTi, and that is how the termination's call is recognised and spared the
// check against the month's calls.
bool TfrCalculoIndividualIntermitente::PodeEntrarGrid() {
    if (!TfrPadraoCalculo_Individual::PodeEntrarGrid()) return false;
    // A worker terminated in the month with no call of it is paid on the termination's call, which
    // worked in an earlier month: the call left empty was taken from the termination.
    const bool pelaRescisao = edCODCONTTI->AceitaVazio() && !edCODCONTTI->ValorInformado() && Contrato() > 0;
    if (!pelaRescisao && !FDAOContrato->GetVerificaCalculoIntermitente(Empresa(), Colaborador(), Referencia(), Contrato()))
        return RecusaEntrada("Esse colaborador está cadastrado como contrato de trabalho intermitente, e não possui "
                             "contratos nessa competência; ou o aceite não foi informado!",
                             edCODCONTTI);
    return true;
}

void TfrCalculoIndividualIntermitente::MontaInterfaceCalculo() {
    TfrPadraoCalculo_Individual::MontaInterfaceCalculo();
    // Set after the base call so that it stands over whatever the base leaves. Terminated workers
    // have to be let in, since this screen also pays the termination's call.
    FPermiteDemitidos = true;
}

bool TfrCalculoIndividualIntermitente::AbreCalculoGeral(TComponent* owner) { return AbreComEmpresa(kCalculoGeral, owner); }

void TfrCalculoIndividualIntermitente::CarregaPlanilhaLancamentos() {
    // FCodContTi is handed over instead of the call field, so the worksheet works on the settled
    // call even when the field is blank.
    if (spPlanilhaLancamento->Visible()) CarregaPlanilhaDoContrato(GetFormPlanilha(), sgVerbas, edCODEMP, edCODCOL, FCodContTi);
}

void TfrCalculoIndividualIntermitente::spSituacaoClick(TObject*) {
    if (!spSituacao->Enabled()) return;
    TListaObj lista;
    // The controls themselves are passed, not their values, and the list carries no names, so
    // their order has to match what the receiving screen expects.
    for (TObject* o : std::initializer_list<TObject*>{edCODEMP, edCODCOL, edREFFN, sgVerbas}) lista.Add(o);
    TPackages_Padrao_VEK::CarregaFormParamsObj(kTelaLancaSituacao, this, lista);
}

void TfrCalculoIndividualIntermitente::spRescisaoColaboradorClick(TObject*) {
    if (!spRescisaoColaborador->Enabled()) return;
    TListaObj lista;
    for (TObject* o : std::initializer_list<TObject*>{edCODEMP, edCODCOL, sgVerbas}) lista.Add(o);
    // The zero and the null further down hold places in the list. Counting from 0, the competence
    // sits at 4 and the call at 6; dropping a placeholder would shift the items after it.
    lista.Add(std::make_shared<TInteger_VEK>(0));
    lista.Add(edREFFN);
    lista.Add(nullptr);  // the termination bases: the termination screen reads them from the stored data
    lista.Add(edCODCONTTI);
    TPackages_Padrao_VEK::CarregaFormParamsObj(kTelaLancaRescisao, this, lista);
}

void TfrCalculoIndividualIntermitente::spImpressoraClick(TObject*) {
    TListaObj lista;
    for (TObject* o : std::initializer_list<TObject*>{edCODEMP, edCODCOL, edREFFN, edCODCONTTI}) lista.Add(o);
    // The termination receipt is chosen when a worker is filled in, that screen is available and a
    // termination is found. The search receives only company and employee, so the competence on
    // the screen does not affect the choice. Both receipts get the same list.
    const bool rescisao = edCODCOL->ValorInformado() && TPackages_Padrao_VEK::Disponivel(kTelaReciboRescisao, *this) &&
                          FDAORescisao->Search_Calc(Empresa(), Colaborador());
    TPackages_Padrao_VEK::CarregaFormParamsObj(rescisao ? kTelaReciboRescisao : kTelaReciboIntermitente, this, lista);
}

void TfrCalculoIndividualIntermitente::SaiDoCalculo() {
    // There is no engine before FormCreate or after FormDestroy, and then there is nothing to
    // free. RollbackCalculo makes no such test and needs a live engine.
    if (FCalculo) FCalculo->FreeCalc();
}

void TfrCalculoIndividualIntermitente::RollbackCalculo() { FCalculo->RollbackCalculo(); }

// Sets FCarregou and leaves FFolhaNormalDAO and FVerbaFNDAO on the payroll found, which is what
// CarregaFolha reads, so a true answer is needed before calling it. The verbas are cleared first
// so that a month without payroll does not keep those of the previous key.
bool TfrCalculoIndividualIntermitente::ExisteFolha() {
    armazenadas_.Clear();
    FCarregou = FFolhaNormalDAO->TemFolhaNoMes(Empresa(), Colaborador(), Contrato(), Referencia());
    if (!FCarregou) return false;
    FVerbaFNDAO->Select_Verbas_CalcInd(Empresa(), Colaborador(), Contrato(), Referencia());
    armazenadas_ = FVerbaFNDAO->Verbas();
    return true;
}

void TfrCalculoIndividualIntermitente::CarregaFolha() {
    const TKPXF_EMP_TFOLHAINTMGR& f = *FFolhaNormalDAO;
    TBasesFolha& b = FBasesFolha;
    // Reset as a whole so that a field not filled below, such as the IR reductions of a payroll
    // without verbas, does not keep the previous call's amount.
    b = TBasesFolha();
    b.FSalarioBase = f.Valor("BDSALBASEFN");
    b.FBaseINSSN = f.Valor("BDBINSSFN");
    b.FValorINSSN = f.Valor("BDINSSFN");
    b.FBaseFGTSN = f.Valor("BDBFGTSFN");
    b.FValorFGTSN = f.Valor("BDFGTSFN");
    b.FBaseIRN = f.Valor("BDBIRRFFN");
    b.FValorIRN = f.Valor("BDIRRFFN");
    b.FBaseRais = f.Valor("BDBRAISFN");
    b.FValorDepN = f.Valor("BDDEPFN");
    b.FBaseINSS13 = f.Valor("BDBINSS13FN");
    b.FValorINSS13 = f.Valor("BDINSS13FN");
    b.FBaseFGTS13 = f.Valor("BDBFGTS13FN");
    b.FValorFGTS13 = f.Valor("BDFGTS13FN");
    b.FBaseIR13 = f.Valor("BDBIRRF13FN");
    b.FValorIR13 = f.Valor("BDIRRF13FN");
    FLiquido = f.Valor("BDLIQUIDO");
    // how the IR was reached, repeated on each verba of the call
    FVerbaFNDAO->First();
    // Reading the first verba is enough because the values repeat on the others. A null column
    // counts as zero, and with no verbas the fields keep their defaults.
    if (!FVerbaFNDAO->Eof()) {
        const auto detalhe = [this](const char* c) {
            return FVerbaFNDAO->FN(c).IsNull() ? Currency() : FVerbaFNDAO->FN(c).AsCurrency();
        };
        b.FBaseIRBruta = detalhe("BDBASEIRBRUTARED");
        b.FBaseIR13Bruta = detalhe("BDBASEIR13BRUTARED");
        b.FValorIRBruto = detalhe("BDVALORIRBRUTARED");
        b.FValorIR13Bruto = detalhe("BDVALORIR13BRUTARED");
        b.FReducaoIR = detalhe("BDVALORRED");
        b.FReducaoIR13 = detalhe("BDVALOR13RED");
    }
    FBasesResc.pZeraValores();
    // Debit and credit are not taken from the payroll row: they are added up from the stored
    // verbas that ExisteFolha loaded.
    TContabilizacaoMGR contabilizacao;
    contabilizacao.Contabiliza(armazenadas_);
    b.FDebito = contabilizacao.FValor_Debito;
    b.FCredito = contabilizacao.FValor_Credito;
}

// Follows the same flag as the rest: the stored verbas after ExisteFolha found a payroll, the
// engine's after a calculation.
TVerbasCalc TfrCalculoIndividualIntermitente::VerbasDoCalculo() {
    return FCarregou ? armazenadas_ : FCalculo->GetVerbasCalc();
}

bool TfrCalculoIndividualIntermitente::TemCalculoPendente() const { return FCalculo && FCalculo->Pendentes() > 0; }

// Serves both kinds of run: a null list calculates from scratch, and a list recalculates from the
// verbas as edited in the grid.
void TfrCalculoIndividualIntermitente::Executa(TListaVerbasGrid* editadas) {
    // Given to the engine before it selects and runs, since the selection passed to Select_Calc
    // names only competence, company and employee, and a month can hold several calls.
    FCalculo->FFiltroContrato = Contrato();
    FCalculo->FDataPgtoContrato = DataPagamento();
    TTabelasCalculo tabelas;
    TParCalculo par;
    par.wFiltraRescisoes = 99;
    par.wFiltraTransferencias = 99;
    par.wIntermitentes = 2;
    par.wRecalcula = true;
    FCalculo->Select_Calc(TSelecaoCalculo::DoColaborador(Referencia(), Empresa(), Colaborador()), tabelas, par);
    // An empty selection is reported as an error but does not raise, so CalculaFolha and
    // RecalculaFolha carry on after it.
    if (FCalculo->Eof()) {
        InconsistenciasCalc->Add_Erro("Colaborador " + std::to_string(Colaborador()) + " com contrato intermitente não "
                                      "encontrado na empresa " + std::to_string(Empresa()) + " em " + ReferenciaTexto() + ".");
        return;
    }
    // When the grid reports a change, the previous pending result is undone before the edited
    // verbas are calculated. A calculation from scratch never rolls back here.
    if (editadas != nullptr && sgVerbas->FAlterouCalculo) FCalculo->RollbackCalculo();
    if (editadas == nullptr) FCalculo->Execute();
    else FCalculo->ExecuteCalc(*editadas);
    FLiquido = FCalculo->GetIntCalc().GetLiquido();
    CopiaInconsistencias(inconsistenciasMotor_);
}

void TfrCalculoIndividualIntermitente::CalculaFolha(TListaVerbasGrid& lista) {
    // Cleared before the base call, so messages the base adds are kept along with those of this
    // run.
    InconsistenciasCalc->Clear();
    TfrPadraoCalculo_Individual::CalculaFolha(lista);
    // From here the screen answers from the engine, no longer from the stored rows.
    FCarregou = false;
    Executa(nullptr);
    // The list is filled from the engine here. RecalculaFolha has no such step because its own
    // list goes into ExecuteCalc.
    lista.Assign(FCalculo->GetVerbasCalc());
    FBasesFolha = FCalculo->BasesFolha();
    // The missing end date is mentioned only when a result is pending and the engine itself
    // reported something. Its own list is tested, since InconsistenciasCalc may hold messages from
    // elsewhere.
    if (TemCalculoPendente() && FDAOSitCol->NaoTemDataFimSituacao(Empresa(), Colaborador()) &&
        inconsistenciasMotor_.Count() > 0)
        InconsistenciasCalc->Add_Atencao("Colaborador sem data final de situação. Empresa: " + std::to_string(Empresa()) +
                                         ". Colaborador: " + std::to_string(Colaborador()) + ".");
}

void TfrCalculoIndividualIntermitente::RecalculaFolha(TListaVerbasGrid& lista) {
    InconsistenciasCalc->Clear();
    TfrPadraoCalculo_Individual::RecalculaFolha(lista);
    FCarregou = false;
    Executa(&lista);
    FBasesFolha = FCalculo->BasesFolha();
}

// The termination events only when the worker is terminated in the competence: a save of a call
// of a worker still under contract declares no termination.
void TfrCalculoIndividualIntermitente::GravaFolha(const TListaVerbasGrid&) {
    // What is stored is the engine's pending result; the grid's list is not used, because edits
    // reach the engine through Executa. The commit, the termination events and the check below
    // work on the same transaction.
    FCalculo->CommitCalculo(Transacao());
    TEventosRescisaoCalculo::Gera(Transacao(), Db(), this, InconsistenciasCalc, Empresa(), Colaborador(), Referencia(), true);
    FCalculo->GetVerbasNao().Clear();
    // Only noted here: the question is put to the user in AposGravar, not in the middle of the
    // writes.
    perguntaExportacao_ = TEventosRescisaoCalculo::FaltaExportacaoInicial(Transacao(), Empresa(), Colaborador());
}

void TfrCalculoIndividualIntermitente::AposGravar() {
    InconsistenciasCalc->Execute();
    if (!perguntaExportacao_) return;
    // Cleared before the offer opens, so the question is not repeated without a new save, even if
    // the offer raises.
    perguntaExportacao_ = false;
    TEventosRescisaoCalculo::OfereceExportacaoInicial(*this, edCODEMP, edCODCOL);
}

// The call's rows go first; the exclusion of the statements its payroll (and its takers') declared
// is asked in the same transaction and decided when it commits, once they are gone. Only that
// call's statements: the other calls of the month stay declared.
void TfrCalculoIndividualIntermitente::ExcluiFolha() {
    InconsistenciasCalc->Clear();
    // Read before ExcluiCalc removes the rows holding the identifiers. Starting from the worker's
    // own row, the left joins find the call's payroll, its takers' rows, or both; the payroll's
    // identifier wins and the taker's is used when that is null. With three taker rows under one
    // payroll identifier, distinct leaves a single line. The parameters follow the question marks:
    // call and competence twice, then company and employee.
    const DbRows identificadores = Transacao().Query(
        "select distinct coalesce(C.BDIDDEMONSTRATIVO, T.BDIDDEMONSTRATIVO) from KPX_EMP_TCOLCON COL "
        "left join KPXF_EMP_TFOLHAINT C on C.BDCODEMP = COL.BDCODEMP and C.BDCODCOL = COL.BDCODCOL "
        "and C.BDCODCONTTI = ? and C.BDREFFN = ? "
        "left join KPXF_EMP_TFOLHATOMINT T on T.BDCODEMP = COL.BDCODEMP and T.BDCODCOL = COL.BDCODCOL "
        "and T.BDCODCONTTI = ? and T.BDREFTOMADOR = ? "
        "where COL.BDCODEMP = ? and COL.BDCODCOL = ?",
        {Contrato(), Referencia(), Contrato(), Referencia(), Empresa(), Colaborador()});
    TKPXF_EMP_TFOLHAINTMGR::ExcluiCalc(Transacao(), Empresa(), Colaborador(), Contrato(), Referencia());
    std::vector<std::string> ids;
    // A worker with neither kind of row still yields one line with a null, so nulls and blanks are
    // dropped; with none left, no exclusion is asked.
    for (const DbRow& r : identificadores.rows)
        if (!r[0].IsNull() && !Trim(r[0].AsString()).empty()) ids.push_back(r[0].AsString());
    for (size_t i = 0; i < ids.size(); ++i) {
        TevtPadraoVEK evento(Db(), this);
        evento.SetTransacao(Transacao());
        evento.FCodigoEmpresa = Empresa();
        evento.FCodigoColaborador = Colaborador();
        // Only the last exclusion shows the closing message: with three identifiers it is off for
        // indexes 0 and 1 and on for 2.
        evento.FMostrarMensagemFechamento = i + 1 == ids.size();
        evento.SetInconsistencia(*InconsistenciasCalc);
        evento.ExecuteExclusaoRemun(ids[i], 0, 0, 0);
    }
}

void TfrCalculoIndividualIntermitente::AposExcluir() {
    if (InconsistenciasCalc->Count() > 0) InconsistenciasCalc->Execute();
}

void TfrCalculoIndividualIntermitente::SetDadosLogGrava(std::vector<std::string>& linhas) {
    TfrPadraoCalculo_Individual::SetDadosLogGrava(linhas);
    linhas.push_back(LinhaReferencia());
    // Logged from FCodContTi, not from the field, so the log names the call even when it was left
    // blank and taken from the termination.
    linhas.push_back(lbCODCONTTI->Caption() + " " + FCodContTi->GetValor());
    linhas.push_back(lbCODCONTTI_DATAPAG->Caption() + " " + dtPagto->Text());
    linhas.push_back(LinhaLiquido(FLiquido));
}

void TfrCalculoIndividualIntermitente::SetDadosLogExclui(std::vector<std::string>& linhas) {
    TfrPadraoCalculo_Individual::SetDadosLogExclui(linhas);
    linhas.push_back(LinhaReferencia());
    linhas.push_back(lbCODCONTTI->Caption() + " " + FCodContTi->GetValor());
}


// Selects again for the current key and adds to the base's items. The objects go without names, so
// their types and order are what the consult has to go by.
void TfrCalculoIndividualIntermitente::SetListaObjBases(TListaObj& lista) {
    TfrPadraoCalculo_Individual::SetListaObjBases(lista);
    FDAOMultVinc->Select_Calc(Empresa(), Colaborador(), Referencia(), 0);
    lista.Add(std::make_shared<TObjetoNaLista<TRHF_COLCON_MVINCMGR>>(*FDAOMultVinc));
    lista.Add(std::make_shared<TObjetoNaLista<TBasesResc>>(FBasesResc));
    const TDateTime_VEK pagamento = DataPagamento();
    FDAOOutrosContratos->Select_BasesCalculoIndividual(Empresa(), Colaborador(), Contrato(), Referencia(), pagamento);
    lista.Add(std::make_shared<TObjetoNaLista<TKPXF_EMP_TFOLHAINTMGR>>(*FDAOOutrosContratos));
    // The last argument is the month of payment, which can differ from the competence: March 2024
    // paid on 5 April passes 202403 and 202404. Without a payment date, the competence serves for
    // both.
    FDAOFichaIR->Select_CalculoIntermitente(Empresa(), Colaborador(), Referencia(),
                                            pagamento.IsEmpty() ? Referencia() : pagamento.GetAnoMes());
    lista.Add(std::make_shared<TObjetoNaLista<TFichaIRRFMGR>>(*FDAOFichaIR));
    FDAOColConCalc->Select_CalculoIndividual(Empresa(), Colaborador(), Referencia());
    lista.Add(std::make_shared<TObjetoNaLista<TColConCalcMGR>>(*FDAOColConCalc));
    FDAO13Pago->Select_CalculoIndividualFolhaNormal(Empresa(), Colaborador(), Referencia());
    lista.Add(std::make_shared<TObjetoNaLista<T13SalarioMGR>>(*FDAO13Pago));
    lista.AddString(std::to_string(Contrato()));
}

void TfrCalculoIndividualIntermitente::DadosConsultaBases(TDadosConsultaBases& dados) {
    // A fresh calculation knows whether the simplified deduction was used. For a stored payroll it
    // has to be deduced from the amounts, and with neither the field keeps the value it came with.
    if (TemCalculoPendente() && !FCarregou) {
        dados.usaDescontoSimplificadoDecimo = FCalculo->GetIntCalc().descontoSimplificado13;
    } else if (FCarregou) {
        // the 13th salary's deductions are its INSS, with or without the dependants' of the month
        const TKPXF_EMP_TFOLHAINTMGR& f = *FFolhaNormalDAO;
        const Currency rendimento = f.Valor("BDRENDIR13FN"), inss = f.Valor("BDINSS13FN"), base = f.Valor("BDBIRRF13FN");
        // Both tests have to hold. With INSS of 250 and dependants of 180, the stored base is
        // tested against deductions of 250 and of 430, and one negative answer is enough to rule
        // the simplified deduction out.
        dados.usaDescontoSimplificadoDecimo = DescontoSimplificadoNaBase(rendimento, inss, base) &&
                                              DescontoSimplificadoNaBase(rendimento, inss + f.Valor("BDDEPFN"), base);
    }
    // FBasesResc is refilled by pCarregaDadosRescisao at the end of CarregaBases, so this reflects
    // the last time the panels were loaded.
    dados.demitidoNoMes = FBasesResc.FTemRescisao;
    if (FBasesResc.FTemRescisao) dados.refRescisao = Referencia();
}

void TfrCalculoIndividualIntermitente::MontaBasesRescisao(TBasesResc& bases) {
    TfrPadraoCalculo_Individual::MontaBasesRescisao(bases);
    // Replaces the whole structure, so nothing the base wrote into it remains.
    bases = FBasesResc;
}

void TfrCalculoIndividualIntermitente::pCarregaDadosRescisao() {
    // Zeroed before loading, so the termination amounts of the previous worker or call do not
    // linger.
    FBasesResc.pZeraValores();
    abasRescisao.Mostra(
        TAbaRescisao::CarregaIntermitente(Db(), Empresa(), Colaborador(), Contrato(), Referencia(), FBasesFolha, FBasesResc));
}

void TfrCalculoIndividualIntermitente::CarregaBases() {
    // Kept because the additions below go straight into FBasesFolha, which the base form displays.
    // With a call base of 1000, another call of 500 and another link of 800, the INSS panel gets
    // 2300 and the field returns to 1000 afterwards.
    const TBasesFolha daChamada = FBasesFolha;
    TBasesFolha& b = FBasesFolha;
    // Before FormCreate there are no managers, and without a worker or competence there is nothing
    // to add; the panels then show the bases as they are.
    if (FDAOOutrosContratos != nullptr && Colaborador() > 0 && Referencia() != 0) {
        FDAOOutrosContratos->Select_BasesCalculoIndividual(Empresa(), Colaborador(), Contrato(), Referencia(), DataPagamento());
        for (FDAOOutrosContratos->First(); !FDAOOutrosContratos->Eof(); FDAOOutrosContratos->Next()) {
            b.FBaseINSSN += FDAOOutrosContratos->FN("BINSSFN").AsCurrency();
            b.FBaseINSS13 += FDAOOutrosContratos->FN("BINSS13FN").AsCurrency();
        }
        FDAOMultVinc->Select_Calc(Empresa(), Colaborador(), Referencia(), 0);
        FDAOMultVinc->First();
        // Only the first row is used here, unlike the other calls and the 13th salary payments,
        // which are added row by row.
        if (!FDAOMultVinc->Eof()) {
            b.FBaseINSSN += FDAOMultVinc->GetBASEINSSNCOL();
            b.FBaseINSS13 += FDAOMultVinc->GetBASEINSS13COL();
        }
        FDAO13Pago->Select_CalculoIndividualFolhaNormal(Empresa(), Colaborador(), Referencia());
        for (FDAO13Pago->First(); !FDAO13Pago->Eof(); FDAO13Pago->Next()) {
            b.FBaseINSS13 += FDAO13Pago->GetBASEINSS13();
            b.FBaseIR13 += FDAO13Pago->GetBASEIR13();
        }
    }
    // the panels show the month's totals; the calculation keeps its own bases
    try {
        TfrPadraoCalculo_Individual::CarregaBases();
    } catch (...) {
        // Restored on failure too: otherwise the month's totals would pass for the call's own
        // bases, and the next load would add the other amounts on top of them.
        FBasesFolha = daChamada;
        throw;
    }
    // Must precede pCarregaDadosRescisao, which passes FBasesFolha on and needs the bases of this
    // call alone.
    FBasesFolha = daChamada;
    pCarregaDadosRescisao();
    abasRescisao.Mostra(TAbaReintegracao::Carrega(Db(), Empresa(), Colaborador(), Referencia()));
    const int mesPagamento = DataPagamento().IsEmpty() ? 0 : DataPagamento().GetAnoMes();
    // The later of the two months is used: competence 202403 paid in April gives 202404. Without a
    // payment date the month is 0 and the competence prevails.
    MostraGRRF(FBasesResc, std::max(Referencia(), mesPagamento));
    // the other links of a worker terminated in the competence are the termination's
    const bool terminado = FDAORescisao != nullptr && FDAORescisao->Select_Rescisao_Calc_Ind2(Empresa(), Colaborador(), Referencia(), 0);
    // For a terminated worker the employee is passed as 0, the same value LimpaOutrasInformacoes
    // uses when it blanks this grid.
    TAbaMultiplosVinculos::Carrega(Db(), Empresa(), terminado ? 0 : Colaborador(), Referencia()).Mostra(*sgMV);
}

// Also called by the constructor, when the managers do not exist yet, so it may use only the
// controls and Db().
void TfrCalculoIndividualIntermitente::LimpaOutrasInformacoes() {
    TfrPadraoCalculo_Individual::LimpaOutrasInformacoes();
    abasRescisao.Limpa();
    TAbaMultiplosVinculos::Carrega(Db(), 0, 0, 0).Mostra(*sgMV);
}

// The call's termination gives its dates.
void TfrCalculoIndividualIntermitente::GetDatasRescisao(TDateTime_VEK& rescisao, TDateTime_VEK& pagamento) {
    TfrPadraoCalculo_Individual::GetDatasRescisao(rescisao, pagamento);
    // The base's dates stand unless the panels loaded a termination and the call's own termination
    // is found. The local manager leaves the selection of FDAORescisao alone.
    if (!FBasesResc.FTemRescisao) return;
    TRescisaoMGR resc(Db(), this, false);
    if (!resc.Select_Rescisao_Calc_Intermitente(Empresa(), Colaborador(), Contrato(), Referencia())) return;
    rescisao = resc.FN("BDDATARESCISAO").AsDate();
    pagamento = resc.FN("BDDATAPAGRESCISAO").AsDate();
}

}  // namespace pm
