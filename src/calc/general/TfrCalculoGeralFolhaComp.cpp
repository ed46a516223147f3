/*
 * Lets the user set up a complementary payroll over a range of normal-payroll competences, then
 * calculates and stores it employee by employee. The field handlers keep range, payment, reason
 * and agreement in step, and PodeIniciarProcesso judges them together before a run. The run needs
 * its order: InicioProcesso creates the engine, SelectProcesso lists the employees with it,
 * ChamaProcesso calls CalculaColaborador for each, and FimProcesso writes the last log and frees
 * the engine. The payment date links these parts: typed, or read per employee from the normal
 * payroll by UpdateDAOPagamentos, it decides the locks, the arrears test and which complements
 * count as stored.
 */
#include "calc/general/TfrCalculoGeralFolhaComp.h"

#include <algorithm>

#include "calc/general/TConsultaFolhaComplementarGravada.h"
#include "calc/general/TextosCalculoGeral.h"
#include "platform/core/Texts.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/dao/TemBloqueioDeLancamentos.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/calculo/TCalculo_FolhaComplementarAgrupado.h"
#include "platform/paycontrols/calculo/TListaVerbasGrid.h"
#include "platform/screens/paycontrols/TDadosInconsFolha.h"
#include "platform/paycontrols/guias/TGPSEmitidosFolhaVEKMGR.h"
#include "platform/paycontrols/verbas/TFolhaNormalMGR.h"
#include "platform/staff/contract/TTabelasCalculo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TTimer.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/Uutil_vek.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"

namespace pm {
namespace {

// Codes of the reason, compared with TipoFC() and not with the combo's position, since the list
// and its order come from TiposFolhaComplementar(). A code that is neither of these takes no
// agreement branch and never opens the additional data on OK.
constexpr int kTipoComplementar = 1, kTipoAcordo = 3;
// Begins with a comma because BloqueioExclusao puts the user's name directly before it.
constexpr const char* kSemPermissaoLancamentos =
    ", você não tem permissão para fazer lançamentos nesta conta para esta data. Verifique o bloqueio de contas contábeis.";

}  // namespace

TfrCalculoGeralFolhaComp::TfrCalculoGeralFolhaComp(TComponent* owner)
    : TfrPadraoCalculo_Geral(owner, DescritorCalculoClasse("TfrCalculoGeralFolhaComp")) {
    SetName("frCalculoGeralFolhaComp");
    // the range's first competence takes the base's competence place
    edReferencia->SetVisible(false);
    lbReferencia->SetCaption("Comp. Folha normal de:");
    edRefFNormal = Add<TEdit_Competencia_VEK>("edRefFNormal");
    edRefFNormal->OnExit = Method(this, &TfrCalculoGeralFolhaComp::edRefFNormalValidar);
    lbRefFNAte = Add<TLabel>("lbRefFNAte");
    lbRefFNAte->SetCaption("até:");
    edRefFNAte = Add<TEdit_Competencia_VEK>("edRefFNAte");
    edRefFNAte->OnExit = Method(this, &TfrCalculoGeralFolhaComp::edRefFNAteValidar);
    lbDataPagFolhaComp = Add<TLabel>("lbDataPagFolhaComp");
    lbDataPagFolhaComp->SetCaption("Data de pagamento:");
    edDataPagFolhaComp = Add<TEdit_Date_Padrao_VEK>("edDataPagFolhaComp");
    edDataPagFolhaComp->SetTipo(TTipoData::tdData);
    // An empty date must be accepted here: a complement paid inside a normal payroll has no date
    // of its own, and ckVincFNClick clears the field. PodeIniciarProcesso demands the date in the
    // other case.
    edDataPagFolhaComp->SetAceitaVazio(true);
    edDataPagFolhaComp->OnExit = Method(this, &TfrCalculoGeralFolhaComp::edDataPagFolhaCompValidar);
    lbTipoFC = Add<TLabel>("lbTipoFC");
    lbTipoFC->SetCaption("Motivo:");
    cbTipoFC = Add<TComboBox>("cbTipoFC");
    cbTipoFC->OnChange = Method(this, &TfrCalculoGeralFolhaComp::cbTipoFCSelect);
    lbDataGRRFFC = Add<TLabel>("lbDataGRRFFC");
    lbDataGRRFFC->SetCaption("Data da GRRF:");
    edDATAGRRFFC = Add<TEdit_Date_Padrao_VEK>("edDATAGRRFFC");
    edDATAGRRFFC->SetTipo(TTipoData::tdData);
    // This date is optional: when it is empty or invalid, CalculaColaborador hands the engine an
    // empty date.
    edDATAGRRFFC->SetAceitaVazio(true);
    edDATAGRRFFC->OnExit = Method(this, &TfrCalculoGeralFolhaComp::edDATAGRRFFCExit);
    lbCODACCONV = Add<TLabel>("lbCODACCONV");
    lbCODACCONV->SetCaption("Acordo/Convenção:");
    edCODACCONV = Add<TEdit_Codigo_Search_VEK>("edCODACCONV");
    edCODACCONV->SetPesquisa(TKPX_EMP_TACCONVMGR::kTable, "BDCODACCONV", "BDDESCACCONV");
    edCODACCONV->SetMaxLength(4);
    // An agreement is looked up by company and code together, so the search hangs on the company
    // edit. Acordo() likewise finds nothing unless exactly one company is selected.
    edCODACCONV->AddMasterEdit(edCODEMP);
    edCODACCONV->OnExit = Method(this, &TfrCalculoGeralFolhaComp::edCODACCONVExit);
    sbCODACCONV = Add<TSpeedButton>("sbCODACCONV");
    sbCODACCONV->SetCaption("...");
    sbCODACCONV->SetHint("Consulta de acordos/convenções coletivas (F9)");
    // With a reason other than the agreement the edit is disabled and cannot take the focus, so
    // the button does nothing instead of opening a search for a field that is not in use.
    sbCODACCONV->OnClick = [this](TObject*) {
        if (!edCODACCONV->CanFocus()) return;
        edCODACCONV->SetFocus();
        edCODACCONV->AbreConsulta();
    };
    pnCODACCONV = Add<TPanel>("pnCODACCONV");
    ckVincFN = Add<TCheckBox>("ckVincFN");
    ckVincFN->SetCaption("Pagar complementar na folha normal");
    ckVincFN->OnClick = Method(this, &TfrCalculoGeralFolhaComp::ckVincFNClick);
    lbRefVincFN = Add<TLabel>("lbRefVincFN");
    lbRefVincFN->SetCaption("Pagamento na folha normal de:");
    edRefVincFN = Add<TEdit_Competencia_VEK>("edRefVincFN");
    // Feeds wRecalcula in Parametros. While it is off, and more or fewer than one employee is
    // selected, CalculaColaborador leaves complements already stored as they are.
    ckRecalculaFolhas = AddFiltroCalculo("ckRecalculaFolhas", "Recalcula folhas já gravadas no mês", false);
    lbInfoFiltros = Add<TLabel>("lbInfoFiltros", gbcFiltrosCalculo);
    lbInfoFiltros->SetCaption(
        "Para motivo ADC, para seguir a regra de cálculo agrupado, os filtros de cálculo ficarão desabilitados para seleção\r"
        "Exceto o recalcula folha já gravadas, os demais filtros serão considerados automaticamente.\r"
        "Para motivo complementar normal os filtros ficarão habilitados para seleção conforme a necessidade.");
    spOK->OnClick = Method(this, &TfrCalculoGeralFolhaComp::spOKClick);
    spOutDados = Add<TSpeedButton>("spOutDados");
    spOutDados->SetCaption("Dados adicionais");
    spOutDados->SetHint("Dados adicionais");
    spOutDados->OnClick = Method(this, &TfrCalculoGeralFolhaComp::spOutDadosClick);
    spManual = Add<TSpeedButton>("spManual");
    spManual->SetCaption("Orientações RRA");
    spManual->SetHint("Orientações RRA");
    // the guide stands on its own beside the screen, held by the host's main form when there is one
    spManual->OnClick = [this](TObject*) {
        TComponent* dono = Application() != nullptr && Application()->MainForm() != nullptr
                               ? static_cast<TComponent*>(Application()->MainForm())
                               : static_cast<TComponent*>(this);
        TPackages_Padrao_VEK::CarregaForm("TfrPassoAPassoRRA", dono);
    };
    // The edit has a single OnExit, so edCODEMPExit is called from inside this one. The list of
    // inactive companies comes after it and is skipped when the company typed is inconsistent.
    edCODEMP->OnExit = [this](TObject* sender) {
        edCODEMPExit(sender);
        if (edCODEMP->GetExitAcima() || edCODEMP->Inconsistente()) return;
        ListaEmpresasInativas("folha complementar", Host().GetRefMicro(), true);
    };
    // the suite's RRA guidance, once per opening, right after the screen is first shown
    Timer1 = Add<TTimer>("Timer1");
    Timer1->SetEnabled(false);
    // The timer stops itself before anything is shown: its interval is 10 ms, and a window that
    // keeps the message loop running would let it fire again. FApresentaMensagem goes down before
    // the call for the same reason.
    Timer1->OnTimer = [this](TObject*) {
        Timer1->SetEnabled(false);
        if (!FApresentaMensagem) return;
        FApresentaMensagem = false;
        ApresentacaoTelaOrientacoesRRA(*this);
    };
    // A screen is laid out in the order its controls were made: the range, payment and reason go
    // under the competence's label, the calculation filters after them.
    gbcFiltrosCalculo->SetParent(nullptr);
    gbcFiltrosCalculo->SetParent(this);
}

TfrCalculoGeralFolhaComp::~TfrCalculoGeralFolhaComp() = default;

// tipos_ and the combo's items are filled side by side, so the combo's index is also the index
// into tipos_; both are emptied first because the screen can be shown more than once. The calls at
// the end follow a dependency: the reason decides the agreement, the agreement decides the check
// box, and the check box decides the competence field.
void TfrCalculoGeralFolhaComp::FormShow() {
    TfrPadraoCalculo_Geral::FormShow();
    cbTipoFC->Items().Clear();
    tipos_.clear();
    for (const auto& [codigo, descricao] : TGPSEmitidosFolhaVEKMGR(Servico<DbContext>(), this, false).TiposFolhaComplementar()) {
        tipos_.push_back(codigo);
        cbTipoFC->Items().Add(descricao);
    }
    if (!tipos_.empty()) cbTipoFC->SetItemIndex(0);
    Timer1->SetInterval(10);
    Timer1->SetEnabled(FApresentaMensagem);
    cbTipoFCSelect(nullptr);
    pAtivaVincFN();
    pAtivaRefVincFN();
    pAtivaDataGRRFFC();
}

TListaObj TfrCalculoGeralFolhaComp::ListaConsulta() {
    return TListaObj{edCODEMP, edCODCOL, edDataPagFolhaComp, edCODTPCC, edRefFNormal, edRefFNAte};
}

// A range in a year before the payment's is income received in arrears; paid inside a normal
// payroll, the payment's year is that payroll's.
bool TfrCalculoGeralFolhaComp::EhRRA() const {
    // The division by 100 takes the year from YYYYMM. A range starting in 202311 and paid on
    // 10/02/2024 gives 2023 < 2024, so it is in arrears, even if it ends in 202401: the first
    // competence alone decides. While the payment or the first competence is still missing the
    // answer is false.
    const int ano = !Pagamento().IsEmpty() ? Pagamento().Year()
                    : PagoNaFolhaNormal()  ? edRefVincFN->GetData_AnoMesBD() / 100
                                           : 0;
    return GetReferenciaBloqueio() != 0 && ano != 0 && GetReferenciaBloqueio() / 100 < ano;
}

// The agreement's process data go with a run over an earlier year.
void TfrCalculoGeralFolhaComp::TomaDadosRRADoAcordo() {
    // Without an agreement, or with a range of the payment's own year, the four fields keep what
    // they already hold. Otherwise the agreement's data replace them, including anything entered
    // before.
    const auto a = Acordo();
    if (!a || !EhRRA()) return;
    FTipoProcesso = a->tipoProcesso;
    FNumeroProcesso = a->numeroProcesso;
    FDescRRA = a->descricaoRRA;
    FTotalDespJudicial = a->despesasJudiciais;
}

void TfrCalculoGeralFolhaComp::spOutDadosClick(TObject*) { pAbreTelaInfoAdicionais(1); }

void TfrCalculoGeralFolhaComp::pAbreTelaInfoAdicionais(int acao) {
    // The action tells the dialog why it was opened: 1 from the button, 2 from an OK held back
    // because the description is missing. The form is modal, so Reativa runs after it closes and
    // may go straight on to the run.
    TListaObj lista;
    lista.AddBoolean(EhRRA());
    lista.AddInteger(acao);
    TPackages_Padrao_VEK::CarregaFormModal("TfrDadosFolhaComplementarGeral", this, lista);
    // back from the dialog the screen is active again
    Reativa();
}

void TfrCalculoGeralFolhaComp::FormActivate() {
    TfrPadraoCalculo_Geral::FormActivate();
    Reativa();
}

// Back on the screen: an agreement register visited is judged again, and additional data
// confirmed on the way to a run start it.
void TfrCalculoGeralFolhaComp::Reativa() {
    // The flag goes down before the check so that the next activation does not judge the same
    // visit to the register again. When something is still missing the focus returns to the
    // agreement code.
    if (FAbriuCadastroADC) {
        FAbriuCadastroADC = false;
        const std::string falta = TKPX_EMP_TACCONVMGR::CreateMgr(Servico<DbContext>(), nullptr)
                                      ->fValidacaoADC(edCODEMP->Text(), edCODACCONV->Text(), -1);
        if (!falta.empty() && edCODACCONV->CanFocus()) edCODACCONV->SetFocus();
    }
    if (FPreencheuDadosComplementaresADC) spOK->Click();
}

void TfrCalculoGeralFolhaComp::spOKClick(TObject* sender) {
    if (TipoFC() == kTipoAcordo && edCODACCONV->ValorInformado()) {
        // a register changed meanwhile counts
        edCODACCONV->AtualizaDescricao();
        // Called by hand because no field was left: it writes the register's current range,
        // payment date and place of payment over the fields, so that the checks that follow judge
        // the values the run will use.
        edCODACCONVExit(edCODACCONV);
    }
    TomaDadosRRADoAcordo();
    // Tested after the agreement's data were taken, since those may fill the description. An
    // ordinary complement in arrears without a description stops here and opens the dialog; an
    // agreement goes on even with an empty description.
    if (FDescRRA.empty() && EhRRA() && TipoFC() == kTipoComplementar) {
        pAbreTelaInfoAdicionais(2);
        return;
    }
    // Lowered before the base takes over: if the screen is activated again during the run, Reativa
    // would otherwise find the flag still up and press OK a second time.
    FPreencheuDadosComplementaresADC = false;
    TfrPadraoCalculo_Geral::spOKClick(sender);
}

// Loads the employees' payment dates for the current fields. The key joins competence, typed date,
// check box, companies and employees; with the box checked, company 1 and employees 15 and 20 it
// ends in "S.1.15.20". Under an unchanged key the list already read stands, so the lock tests and
// the run can call this freely. A new filter that narrows the query must enter the key too.
void TfrCalculoGeralFolhaComp::UpdateDAOPagamentos() {
    // the company and employee chosen select the normal payrolls too
    std::string chave = std::string(Trim(edRefVincFN->Text())) + "." + std::string(Trim(edDataPagFolhaComp->Text())) + "." +
                        (PagoNaFolhaNormal() ? "S" : "N");
    for (const TEdit_Codigo_Padrao* edit : {static_cast<const TEdit_Codigo_Padrao*>(edCODEMP),
                                            static_cast<const TEdit_Codigo_Padrao*>(edCODCOL)})
        for (int64_t codigo : Selecao(edit)) chave += "." + std::to_string(codigo);
    if (chave == FChavePagamentos) return;
    FChavePagamentos = chave;
    // Stored together with the list, so PagamentoDoColaborador and BuscaBloqueioEmp read the list
    // under the setting it was loaded with, not under whatever the check box says later.
    pagamentosNaFolha_ = PagoNaFolhaNormal();
    FDAOPagamentos = pagamentosNaFolha_ ? TFolhaNormalMGR::Pagamentos(Servico<DbContext>(), Selecao(edCODEMP), Selecao(edCODCOL),
                                                                     edRefVincFN->GetData_AnoMesBD())
                                        : std::vector<TPagamentoFolhaNormal>{};
}

// Inside a normal payroll: the date that payroll pays the employee; one not stored (and a
// complement paid on its own date) takes the typed date, else the competence's last day.
TDateTime_VEK TfrCalculoGeralFolhaComp::PagamentoDoColaborador(int empresa, int colaborador) const {
    // UpdateDAOPagamentos must have run first, or the search goes over an older list.
    // BuscaBloqueioEmp passes 0, 0 on purpose: no employee matches, so it receives the fallback
    // date.
    if (pagamentosNaFolha_)
        for (const TPagamentoFolhaNormal& p : FDAOPagamentos)
            if (p.empresa == empresa && p.colaborador == colaborador) return p.data;
    if (!Pagamento().IsEmpty()) return Pagamento();
    // For 202402 the fallback is 29/02/2024. When the complement is not paid inside a normal
    // payroll and no date is typed, the result is an empty date, which callers have to expect.
    return PagoNaFolhaNormal() ? TReferencia_VEK(edRefVincFN->GetData_AnoMesBD()).GetUltDiaToDate() : TDateTime_VEK();
}

// The typed date stands in when the payment handed over is empty, so the lock tests and
// PeriodoDoPagamento settle on the same day.
TDateTime_VEK TfrCalculoGeralFolhaComp::GetDataBloqueio(const TDateTime_VEK& pagamento) const {
    return !pagamento.IsEmpty() ? pagamento : Pagamento();
}

// The returned text is both the answer and the message: empty means no lock was found. A missing
// company or date cannot be tested and also gives an empty text.
std::string TfrCalculoGeralFolhaComp::TextoBloqueioCalculo(int empresa, const TDateTime_VEK& data) const {
    if (empresa == 0 || data.IsEmpty() ||
        !pm::TemBloqueioDeLancamentos(Servico<DbContext>(), empresa, data, GetFormularioBloqueio(), Host().Usuario().codigo,
                                      TTipoBloqueio::Calculo))
        return {};
    return "Empresa: " + std::to_string(empresa) + Descritor().bloqueioCalculo + data.GetParseToStr(FmtDate);
}

// Each payment date of the company's employees is tested until one is open for postings and one
// for calculations: a flag stays on only when every date is locked.
TfrCalculoGeralFolhaComp::TBloqueioEmpresa TfrCalculoGeralFolhaComp::BuscaBloqueioEmp(int empresa) {
    // Collects the company's distinct payment dates, so employees paid on the same day cost one
    // test. This check only stops a company with no open day at all; during the run
    // CalculaColaborador still judges each employee by his own date.
    std::vector<TDateTime_VEK> datas;
    if (pagamentosNaFolha_)
        for (const TPagamentoFolhaNormal& p : FDAOPagamentos)
            if (p.empresa == empresa && std::find(datas.begin(), datas.end(), p.data) == datas.end()) datas.push_back(p.data);
    // a company none of whose employees has the normal payroll stored is paid at the fallback date
    if (datas.empty()) {
        const TDateTime_VEK data = PagamentoDoColaborador(0, 0);
        if (data.IsEmpty()) return {};
        datas.push_back(data);
    }
    // Both flags start as locked and a date can only turn them off. With payments on the 5th and
    // the 10th and only the 5th locked for postings, the 10th clears the posting flag, and it is
    // not tested again. The loop ends once both are off.
    TBloqueioEmpresa bloqueio{true, true, {}};
    DbContext& db = Servico<DbContext>();
    const int usuario = Host().Usuario().codigo;
    for (const TDateTime_VEK& data : datas) {
        if (!bloqueio.lancamento && !bloqueio.calculo) break;
        const TDateTime_VEK dia = GetDataBloqueio(data);
        // Two forms can carry the posting lock, the general postings form and this screen's own;
        // either one is enough to lock the day.
        if (bloqueio.lancamento)
            bloqueio.lancamento =
                pm::TemBloqueioDeLancamentos(db, empresa, dia, "FRLANCAMENTO", usuario, TTipoBloqueio::Lancamentos) ||
                pm::TemBloqueioDeLancamentos(db, empresa, dia, GetFormularioBloqueio(), usuario, TTipoBloqueio::Lancamentos);
        if (bloqueio.calculo) {
            // The text belongs to the date tested last: it is emptied by the first open day and
            // otherwise names the last locked one, which is the date BloqueioExclusao shows.
            bloqueio.texto = TextoBloqueioCalculo(empresa, dia);
            bloqueio.calculo = !bloqueio.texto.empty();
        }
    }
    return bloqueio;
}

// Gives 0 when the list is empty or nothing is chosen. That equals neither reason constant, so
// such a state behaves like a reason without an agreement.
int TfrCalculoGeralFolhaComp::TipoFC() const {
    const int i = cbTipoFC->ItemIndex();
    return i >= 0 && i < static_cast<int>(tipos_.size()) ? tipos_[static_cast<size_t>(i)] : 0;
}

// Asks the manager on every call and keeps nothing, so a register changed in the meantime is seen.
// No result means one of several things: another reason, no code or code zero, not exactly one
// company, or no such agreement. Callers treat them all as having no agreement.
std::optional<TAcordoColetivo> TfrCalculoGeralFolhaComp::Acordo() const {
    if (TipoFC() != kTipoAcordo || !edCODACCONV->ValorInformado() || edCODACCONV->ValorInteger() == 0 ||
        !SelecaoUnica(edCODEMP))
        return std::nullopt;
    return TKPX_EMP_TACCONVMGR::CreateMgr(Servico<DbContext>(), nullptr)
        ->Busca(static_cast<int>(Selecao(edCODEMP).front()), edCODACCONV->ValorInteger());
}

// Competences travel as YYYYMM integers, with 0 for an empty field. They can be compared directly,
// even over a year's end (202312 < 202401), but must not be advanced by adding 1.
int TfrCalculoGeralFolhaComp::GetReferenciaBloqueio() const { return edRefFNormal->GetData_AnoMesBD(); }
int TfrCalculoGeralFolhaComp::RefFim() const { return edRefFNAte->GetData_AnoMesBD(); }
bool TfrCalculoGeralFolhaComp::PagoNaFolhaNormal() const { return ckVincFN->Checked(); }

// An invalid date counts as a missing one, so callers need to test only IsEmpty().
TDateTime_VEK TfrCalculoGeralFolhaComp::Pagamento() const {
    return !edDataPagFolhaComp->IsEmpty() && edDataPagFolhaComp->ValidaData() ? edDataPagFolhaComp->GetData()
                                                                              : TDateTime_VEK();
}

// Under the agreement reason the range and payment fields are closed, because edCODACCONVExit
// fills them from the register. For another reason the agreement is cleared first and the
// dependent controls are set afterwards, since both helpers read the agreement edit to decide.
void TfrCalculoGeralFolhaComp::cbTipoFCSelect(TObject*) {
    const bool acordo = TipoFC() == kTipoAcordo;
    for (TControl* c : std::initializer_list<TControl*>{edCODACCONV, lbCODACCONV, sbCODACCONV}) c->SetEnabled(acordo);
    for (TControl* c : std::initializer_list<TControl*>{edDataPagFolhaComp, lbDataPagFolhaComp, edRefFNormal, lbReferencia,
                                                        edRefFNAte, lbRefFNAte})
        c->SetEnabled(!acordo);
    if (!acordo) {
        edCODACCONV->Clear();
        pnCODACCONV->SetCaption("");
        pAtivaVincFN();
        pAtivaDataGRRFFC();
    }
}

// Payment inside a normal payroll is offered only with a non-zero agreement code. Unchecking the
// box otherwise matters as much as disabling it: PagoNaFolhaNormal() reads the check mark alone.
void TfrCalculoGeralFolhaComp::pAtivaVincFN() {
    const bool acordo = edCODACCONV->Enabled() && edCODACCONV->ValorInformado() && edCODACCONV->ValorInteger() != 0;
    ckVincFN->SetEnabled(acordo);
    if (!acordo) ckVincFN->SetChecked(false);
}

// The enabled state is itself a condition: PodeIniciarProcesso asks for this competence only while
// the edit is enabled. Clearing it keeps an old competence out of the key built by
// UpdateDAOPagamentos.
void TfrCalculoGeralFolhaComp::pAtivaRefVincFN() {
    const bool naFolha = ckVincFN->Checked();
    edRefVincFN->SetEnabled(naFolha);
    lbRefVincFN->SetEnabled(naFolha);
    if (!naFolha) edRefVincFN->Clear();
}

void TfrCalculoGeralFolhaComp::pAtivaDataGRRFFC() {
    // False in one case only: the agreement reason is chosen and no code is typed yet. For other
    // reasons the agreement edit is disabled and the date stays available.
    const bool ativa = !(edCODACCONV->Enabled() && !edCODACCONV->ValorInformado());
    edDATAGRRFFC->SetEnabled(ativa);
    lbDataGRRFFC->SetEnabled(ativa);
    if (!ativa) edDATAGRRFFC->Clear();
}

void TfrCalculoGeralFolhaComp::ckVincFNClick(TObject*) {
    pAtivaRefVincFN();
    // Payment on its own date and payment inside a normal payroll exclude each other. Checking the
    // box drops the date; unchecking it brings back the agreement's payment date, but only if the
    // field holds no valid date already.
    if (ckVincFN->Checked()) {
        edDataPagFolhaComp->Clear();
    } else if (const auto a = Acordo(); a && !edDataPagFolhaComp->ValidaData() && !a->pagamentoAcordo.IsEmpty()) {
        edDataPagFolhaComp->SetData(a->pagamentoAcordo);
    }
}

// The agreement's register fixes the range, the payment and where it is paid.
void TfrCalculoGeralFolhaComp::edCODACCONVExit(TObject*) {
    pnCODACCONV->SetCaption(edCODACCONV->ValorInformado() ? edCODACCONV->Descricao() : "");
    pAtivaVincFN();
    pAtivaDataGRRFFC();
    const std::optional<TAcordoColetivo> a = Acordo();
    // The fields close only when an agreement was really found. A code that finds nothing opens
    // them again, so the user is not left with a range that cannot be edited.
    for (TControl* c : std::initializer_list<TControl*>{edDataPagFolhaComp, lbDataPagFolhaComp, edRefFNormal, lbReferencia,
                                                        edRefFNAte, lbRefFNAte})
        c->SetEnabled(!a);
    if (!a) return;
    if (!a->pagamentoAcordo.IsEmpty()) edDataPagFolhaComp->SetData(a->pagamentoAcordo);
    if (!a->efeito.IsEmpty()) edRefFNormal->SetData_AnoMesBD(a->efeito.GetAnoMes());
    // Without a registered payment type the register cannot say where the complement is paid. The
    // user may be offered the register screen, the range is opened for typing, and the function
    // leaves before it sets the final competence or the check box.
    if (a->pagamento < 1) {
        const std::string falta = TKPX_EMP_TACCONVMGR::CreateMgr(Servico<DbContext>(), nullptr)
                                      ->fValidacaoADC(std::to_string(a->empresa), std::to_string(a->codigo), a->pagamento);
        if (!falta.empty() &&
            MessageDlgVEK(this, "Este ^A^D^C selecionado não possui todas as informações obrigatórias. \r\rAcesse o cadastro e "
                                "informe o tipo de pagamento e demais campos faltantes.\r\rDeseja abrir a tela de cadastro do "
                                "^A^D^C ?",
                          TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}) == mrYes) {
            TListaObj lista;
            lista.Add(edCODEMP);
            lista.Add(edCODACCONV);
            TPackages_Padrao_VEK::CarregaFormParamsObj("TfrCadAcConv", this, lista);
        }
        for (TControl* c : std::initializer_list<TControl*>{edRefFNormal, lbReferencia, edRefFNAte, lbRefFNAte})
            c->SetEnabled(true);
        return;
    }
    // The signature date closes the range when the register has no end of effect. An effect from
    // 01/01/2024 signed on 15/04/2024 without an end gives 202401 to 202404. With neither date the
    // final competence stays as it was.
    const TDateTime_VEK fim = !a->efeitoFim.IsEmpty() ? a->efeitoFim : a->assinatura;
    if (!fim.IsEmpty()) edRefFNAte->SetData_AnoMesBD(fim.GetAnoMes());
    ckVincFN->SetEnabled(false);
    ckVincFN->SetChecked(a->PagoNaFolhaNormal());
    // Must come before the block below: it enables the competence edit when the box is checked and
    // clears it when it is not. The block then fills the edit from the register and closes it, so
    // the user cannot change what the agreement fixed.
    pAtivaRefVincFN();
    if (a->PagoNaFolhaNormal()) {
        edRefVincFN->SetData_AnoMesBD(a->competencia);
        edRefVincFN->SetEnabled(false);
        lbRefVincFN->SetEnabled(false);
        // Takes away the date set from the register a few steps earlier: inside a normal payroll
        // each employee's date comes from that payroll instead.
        edDataPagFolhaComp->Clear();
    }
}

// Whole months are compared: with a final competence of 202403, a payment on 05/03/2024 passes and
// one on 28/02/2024 is refused. The check stays silent while either value is missing, because
// PodeIniciarProcesso repeats it on the complete set of fields.
void TfrCalculoGeralFolhaComp::edDataPagFolhaCompValidar(TObject*) {
    if (edDataPagFolhaComp->GetExitAcima() || PagoNaFolhaNormal() || Pagamento().IsEmpty() || RefFim() == 0) return;
    if (Pagamento().GetAnoMes() >= RefFim()) return;
    DlgInfOk(this, "A data de pagamento da folha complementar não pode ser menor que a competência final da folha normal");
    edDataPagFolhaComp->SetFocus();
}

// One message at a time: the order of the range is judged first, and the limit of the paying
// payroll only if that holds. Values not typed yet are passed over.
void TfrCalculoGeralFolhaComp::edRefFNAteValidar(TObject*) {
    if (edRefFNAte->GetExitAcima() || RefFim() == 0) return;
    const char* erro = nullptr;
    if (GetReferenciaBloqueio() != 0 && RefFim() < GetReferenciaBloqueio())
        erro = "A competência final da folha normal não pode ser menor que a competência inicial";
    else if (PagoNaFolhaNormal() && edRefVincFN->GetData_AnoMesBD() != 0 && RefFim() > edRefVincFN->GetData_AnoMesBD())
        erro = "A competência final da folha normal não pode ser maior que o pagamento na folha normal";
    if (erro == nullptr) return;
    DlgInfOk(this, erro);
    edRefFNAte->SetFocus();
}

void TfrCalculoGeralFolhaComp::edRefFNormalValidar(TObject*) {
    if (edRefFNormal->GetExitAcima() || GetReferenciaBloqueio() == 0) return;
    // The base works with edReferencia, which is hidden here, so the first competence is copied
    // into it even if the agreement test below then refuses the value.
    edReferencia->SetData_AnoMesBD(GetReferenciaBloqueio());
    const auto a = Acordo();
    // The effect date is reduced to its month: an agreement in effect from 15/03/2024 accepts
    // 202403 as the start and refuses 202402.
    if (!a || a->efeito.IsEmpty() || GetReferenciaBloqueio() >= a->efeito.GetAnoMes()) return;
    DlgInfOk(this, "A competência inicial não pode ser menor que a data de efeito do acordo/convenção coletiva");
    edRefFNormal->SetFocus();
}

void TfrCalculoGeralFolhaComp::edDATAGRRFFCExit(TObject*) {
    if (edDATAGRRFFC->GetExitAcima() || !edDATAGRRFFC->Enabled() || edDATAGRRFFC->IsEmpty() || !edDATAGRRFFC->ValidaData() ||
        Pagamento().IsEmpty())
        return;
    // Equal dates pass; only a date before the payment is refused. When the complement is paid
    // inside a normal payroll and no date is typed, there is nothing to compare with.
    if (!(Pagamento() > edDATAGRRFFC->GetData())) return;
    DlgInfOk(this, "A data de pagamento da ^GRRF não pode ser inferior a data de pagamento da folha complementar!");
    edDATAGRRFFC->SetFocus();
}

// Every problem of the fields is told at once, in two groups: what is missing, then what does not agree.
bool TfrCalculoGeralFolhaComp::PodeIniciarProcesso() {
    Inconsistencias->Clear();
    // Copied again because edCODACCONVExit sets the first competence from the register, and that
    // value need not have passed through the field's own exit handler.
    edReferencia->SetData_AnoMesBD(GetReferenciaBloqueio());
    std::string falta;
    if (GetReferenciaBloqueio() == 0) falta += "^Referência inicial\r";
    if (RefFim() == 0) falta += "^Referência final\r";
    if (edRefVincFN->Enabled() && edRefVincFN->GetData_AnoMesBD() == 0) falta += "^Pagamento na folha normal\r";
    if (!PagoNaFolhaNormal() && Pagamento().IsEmpty()) falta += "^Data de pagamento\r";
    if (TipoFC() == kTipoAcordo && !edCODACCONV->ValorInformado()) falta += "^Código do acordo/convenção coletiva";
    if (!falta.empty()) {
        DlgInfOk(this, "Campos necessários para o cálculo da folha complementar não informados: \r" + falta);
        // The focus is chosen by looking for a word in the message just built. Only the
        // agreement's line contains it, so rewording that line or using the word in another one
        // changes where the focus goes.
        TWinControl* foco = falta.find("convenção") != std::string::npos ? static_cast<TWinControl*>(edCODACCONV)
                                                                         : static_cast<TWinControl*>(edDataPagFolhaComp);
        if (foco->CanFocus()) foco->SetFocus();
        return false;
    }
    std::string erros;
    // The first group has already returned for missing values, so the range and, where it is
    // needed, the payment date are present here and can be compared without testing for zero or
    // empty.
    if (!PagoNaFolhaNormal() && Pagamento().GetAnoMes() < RefFim())
        erros += "^A data de pagamento da folha complementar não pode ser menor que a competência final da folha normal\r";
    if (RefFim() < GetReferenciaBloqueio())
        erros += "^A competência final da folha normal não pode ser menor que a competência inicial";
    else if (PagoNaFolhaNormal() && RefFim() > edRefVincFN->GetData_AnoMesBD())
        erros += "^A competência final da folha normal não pode ser maior que o pagamento na folha normal";
    if (const auto a = Acordo(); a && !a->efeito.IsEmpty() && GetReferenciaBloqueio() < a->efeito.GetAnoMes())
        erros += "^A competência incial não pode ser menor que a data de efeito do acordo/convenção coletiva";
    if (!erros.empty()) {
        DlgInfOk(this, "Verifique as seguintes inconsistências: \r" + erros);
        return false;
    }
    if (edDATAGRRFFC->Enabled() && !edDATAGRRFFC->IsEmpty() && edDATAGRRFFC->ValidaData() && !Pagamento().IsEmpty() &&
        edDATAGRRFFC->GetData() < Pagamento()) {
        DlgInfOk(this, "A data de pagamento da ^GRRF não pode ser inferior a data de pagamento da folha complementar!");
        return false;
    }
    if (!TfrPadraoCalculo_Geral::PodeIniciarProcesso()) return false;
    // With a single company a lock can be told before the run starts. With several, nothing is
    // refused here: EmpresaLiberada decides during the run, so a locked company does not hold back
    // the others.
    if (SelecaoUnica(edCODEMP))
        if (const std::string bloqueio = BloqueioExclusao(static_cast<int>(Selecao(edCODEMP).front())); !bloqueio.empty()) {
            DlgInfOk(this, bloqueio);
            return false;
        }
    // Taken once range and payment have passed, because EhRRA() depends on both.
    TomaDadosRRADoAcordo();
    return true;
}

TParCalculo TfrCalculoGeralFolhaComp::Parametros(bool exclusao) const {
    TParCalculo par = TfrPadraoCalculo_Geral::Parametros(exclusao);
    par.wFiltraRescisoes = ckCalcularDemitidos->Checked() ? (exclusao ? 2 : 5) : 3;
    // A deletion keeps the base's values apart from the dismissal filter. Recalculation and the
    // agreement's widening of the filters concern calculations alone.
    if (!exclusao) {
        // Choosing exactly one employee counts as asking for a recalculation, even with the box
        // off.
        par.wRecalcula = SelecaoUnica(edCODCOL) || ckRecalculaFolhas->Checked();
        // an agreement with its payment fixed calculates everyone of the range
        if (const auto a = Acordo(); a && a->pagamento > 0) {
            par.wFiltraRescisoes = 5;
            par.wFiltraTransferencias = par.wFiltraSituacoes = par.wFiltraFerias = 0;
        }
    }
    return par;
}

// The cast is unchecked, so the engine passed in must be the grouped complementary one. The
// payment set here is the typed date; CalculaColaborador calls this first and then replaces it
// with the employee's own, and the reverse order would lose that date. A linked competence of 0
// means payment on a separate date.
void TfrCalculoGeralFolhaComp::PreparaMotor(TCalculo& motor) {
    auto& c = static_cast<TCalculo_FolhaComplementarAgrupado&>(motor);
    c.FRefFNIniTela = GetReferenciaBloqueio();
    c.FRefFNFimTela = RefFim();
    c.FDataPagFolhaComp = Pagamento();
    c.FRefVincFN = PagoNaFolhaNormal() ? edRefVincFN->GetData_AnoMesBD() : 0;
}

// The payment dates must be loaded before BuscaBloqueioEmp reads them. A posting lock is reported
// ahead of a calculation lock, and an empty text means the company may go on. PodeIniciarProcesso
// uses the same answer before a calculation.
std::string TfrCalculoGeralFolhaComp::BloqueioExclusao(int empresa) {
    UpdateDAOPagamentos();
    const TBloqueioEmpresa bloqueio = BuscaBloqueioEmp(empresa);
    if (bloqueio.lancamento)
        return NomeUsuario() + kSemPermissaoLancamentos;
    return bloqueio.calculo ? bloqueio.texto : std::string();
}

// ---------------------------------------------------------------------------------------------
// The run: one engine call per employee over the whole range, stored at once.

void TfrCalculoGeralFolhaComp::InicioProcesso() {
    TfrPadraoCalculo_Geral::InicioProcesso();
    // One engine serves the selection and all the employees of the run. CalculaColaborador ends
    // each employee with CommitCalculo or RollbackCalculo, so nothing of one may be left pending
    // for the next.
    calculo_ = TCalculo_FolhaComplementarAgrupado::Create(Servico<DbContext>(), this, "dmRHEmpresaConsulta", "tbColCon_RH",
                                                          "KPX_EMP_TCOLCON", 0, 0);
    calculo_->pGravaCalculo(false);
    calculo_->MantemLeiturasEntreSelecoes();
    // Zero stands for no company yet: the first employee then triggers a log call that writes
    // nothing.
    empresaLog_ = 0;
    armazenados_.clear();
}

void TfrCalculoGeralFolhaComp::SelectProcesso() {
    // Goes to the process class itself and not to TfrPadraoCalculo_Geral, because this screen
    // builds its own list of employees.
    TfrProcesso_Padrao_VEK::SelectProcesso();
    colaboradores_.clear();
    nomes_.clear();
    TTabelasCalculo tabelas;
    TParCalculo par = Par();
    TSelecaoCalculo selecao;
    selecao.competencia = GetReferenciaBloqueio();
    selecao.empresas = TSelecaoCalculo::TodosSeVazio(Selecao(edCODEMP));
    selecao.colaboradores = TSelecaoCalculo::TodosSeVazio(Selecao(edCODCOL));
    selecao.sindicatos = TSelecaoCalculo::TodosSeVazio(Selecao(edCODSINTRAB));
    selecao.classes = TSelecaoCalculo::TodosSeVazio(Selecao(edCODCLA));
    selecao.funcoes = TSelecaoCalculo::TodosSeVazio(Selecao(edCODTFUC));
    selecao.centrosCusto = TSelecaoCalculo::TodosSeVazio(Selecao(edCODTPCC));
    calculo_->Select_Calc(selecao, tabelas, par);
    // The cursor is read to its end before any calculation, since the same engine then calculates
    // and the loop over employees must not depend on its position. colaboradores_ and nomes_ grow
    // together and share one index.
    for (calculo_->First(); !calculo_->Eof(); calculo_->Next()) {
        colaboradores_.emplace_back(calculo_->GetCodEmp(), calculo_->GetCodCol());
        nomes_.push_back(calculo_->GetContrato().GetNomCol());
    }
}

void TfrCalculoGeralFolhaComp::ChamaProcesso() {
    // the employees' payment dates inside the normal payroll, read once for the run
    UpdateDAOPagamentos();
    if (FStatus != nullptr) {
        FStatus->SetMaximo(0, static_cast<int>(colaboradores_.size()));
        FStatus->SetPosicao(0, 0);
    }
    for (size_t i = 0; i < colaboradores_.size(); ++i) {
        if (FStatus != nullptr) FStatus->Update();
        // Cancelling takes effect between employees, so the current one is finished whole. Those
        // already stored remain, and FimProcesso still logs them.
        if (fCancelaProcesso()) break;
        const auto [empresa, colaborador] = colaboradores_[i];
        // A change of company closes the log of the one before, so one entry per company relies on
        // the employees arriving grouped by company. The last company has no successor and is
        // logged by FimProcesso.
        if (empresa != empresaLog_) {
            EscreveLogEmpresa();
            empresaLog_ = empresa;
        }
        CalculaColaborador(empresa, colaborador, nomes_[i]);
        if (FStatus != nullptr) FStatus->Incrementa(0);
    }
}

// The company's checks are the general runs' own, at the employee's payment date (inside a normal
// payroll each employee may be paid on another day, and a date's lock holds for every employee
// paid on it): held for the rest of the run per company and date, the eSocial period per month.
TfrPadraoCalculo_Geral::TPeriodoBloqueio TfrCalculoGeralFolhaComp::PeriodoDoPagamento(const TDateTime_VEK& pagamento) const {
    // The month tested is that of the payment, not of the range: 202401 to 202403 paid on
    // 10/04/2024 is checked in 202404.
    const TDateTime_VEK dia = GetDataBloqueio(pagamento);
    const std::string texto = dia.GetParseToStr(FmtDate);
    return {dia.GetAnoMes(), dia, "." + texto, texto, dia.GetParseToStr(FmtMonthYear)};
}

// A run holds the company in every competence of its range.
std::vector<int> TfrCalculoGeralFolhaComp::CompetenciasDaExecucao() const {
    std::vector<int> competencias;
    // Steps through TReferencia_VEK so the year turns correctly: 202311 to 202402 gives 202311,
    // 202312, 202401 and 202402. No start, or an end before the start, gives an empty list.
    for (TReferencia_VEK r(GetReferenciaBloqueio()); GetReferenciaBloqueio() > 0 && r.GetAnoMesDB() <= RefFim(); r = r.AddMonths(1))
        competencias.push_back(r.GetAnoMesDB());
    return competencias;
}

void TfrCalculoGeralFolhaComp::CalculaColaborador(int empresa, int colaborador, const std::string& nome) {
    const std::string quem = "Empresa: " + E5(empresa) + ". Colaborador: " + C6(colaborador, nome) + ".";
    const TDateTime_VEK pagamento = PagamentoDoColaborador(empresa, colaborador);
    // The lock is judged before anything is read or calculated for the employee; if his date is
    // closed he is passed over and the run continues.
    if (!EmpresaLiberada(empresa, PeriodoDoPagamento(pagamento))) return;
    const int ini = GetReferenciaBloqueio(), fim = RefFim();
    if (!Par().wRecalcula) {
        // the complement of the range paid as this run pays is already stored: it stays as it is
        TConsultaFolhaComplementarGravada::TFiltro gravada;
        gravada.empresa = empresa;
        gravada.colaborador = colaborador;
        gravada.refInicial = ini;
        gravada.refFinal = fim;
        gravada.pagoNaFolhaNormal = PagoNaFolhaNormal();
        // One field carries two kinds of value, told apart by pagoNaFolhaNormal: a YYYYMM
        // competence inside a normal payroll, or the payment date as an integer.
        // VerbasRecalculadas makes the same distinction.
        gravada.comoPaga = PagoNaFolhaNormal() ? edRefVincFN->GetData_AnoMesBD() : Pagamento().ToInt();
        if (TConsultaFolhaComplementarGravada::Gravada(*calculo_, gravada)) return;
    }
    if (FStatus != nullptr) FStatus->SetTexto(0, quem);
    TCalculo_FolhaComplementarAgrupado& c = *calculo_;
    TInconsistenciasCalc itens;
    // The engine reports into this local list, so it is handed a new one for each employee;
    // messages of the one before cannot mix with his.
    c.SetInconsistencia(itens);
    PreparaMotor(c);
    // Overrides the typed date from PreparaMotor: inside a normal payroll, employees of one run
    // can be paid on different days.
    c.FDataPagFolhaComp = pagamento;
    c.FTipoFolhaComp = TipoFC();
    c.FCodigoAcConv = edCODACCONV->ValorInformado() ? edCODACCONV->ValorInteger() : 0;
    c.FDataGRRFFC = !edDATAGRRFFC->IsEmpty() && edDATAGRRFFC->ValidaData() ? edDATAGRRFFC->GetData() : TDateTime_VEK();
    // The complement belongs to the month it is paid in, not to a month of the range: January to
    // March paid on 10/04/2024 is stored under 202404. Without a date the competence of the normal
    // payroll takes its place.
    c.FRefFolhaComp = pagamento.IsEmpty() ? c.FRefVincFN : pagamento.GetAnoMes();
    c.FTipoProcesso = FTipoProcesso;
    c.FNumeroProcesso = FNumeroProcesso;
    c.FDescricaoRRA = FDescRRA;
    c.FTotalDespJud = FTotalDespJudicial;
    c.FInicioContabilizacao = true;
    c.FCalculoGeral = true;
    try {
        TListaVerbasGrid lista;
        c.ExecuteCalculoTodasCompentencias(empresa, colaborador, ini, fim, false, lista);
        if (const std::vector<int>& sem = c.CompetenciasSemFolhaNormal(); !sem.empty()) {
            // The individual screen asks whether the month is paid whole; nobody can answer here: he
            // is named, with his normal payroll to calculate first, and left out.
            std::string meses;
            for (int mes : sem) meses += (meses.empty() ? "" : ", ") + TReferencia_VEK(mes).GetParseToStr(FmtMonthYear);
            TItemInconsistencia aviso;
            aviso.tipo = TTipoInconsistencia::Atencao;
            aviso.texto = "Não existe folha normal calculada em " + meses + ". " + quem;
            // The correction opens at the first month without a normal payroll, while the text
            // names them all.
            auto dados = std::make_shared<TDadosInconsFolha>(empresa, colaborador, sem.front());
            aviso.classeCorrecao = "TfrCalculoIndividualFolhaNormal";
            aviso.listaCorrecao = TListaObj{dados};
            aviso.dados = dados;
            Inconsistencias->Add(std::move(aviso));
            c.RollbackCalculo();
            return;
        }
        bool erro = false;
        for (const TInconsistenciasCalc::Item& item : itens.Itens()) {
            // Once set, the flag stays set. The loop still copies the remaining messages, so the
            // user sees the warnings as well as the error that kept the employee from being
            // stored.
            erro |= item.tipo == TInconsistenciasCalc::Tipo::Erro;
            const TTipoInconsistencia tipo = item.tipo == TInconsistenciasCalc::Tipo::Erro      ? TTipoInconsistencia::Erro
                                             : item.tipo == TInconsistenciasCalc::Tipo::Atencao ? TTipoInconsistencia::Atencao
                                                                                                : TTipoInconsistencia::Informativo;
            TItemInconsistencia copia;
            copia.tipo = tipo;
            copia.texto = item.texto;
            if (item.colaborador != 0) {
                // a complement's problem lies in the employee's normal payroll: its screen opens to fix it
                auto dados = std::make_shared<TDadosInconsFolha>(item.empresa, item.colaborador, ini);
                copia.classeCorrecao = "TfrCalculoIndividualFolhaNormal";
                copia.listaCorrecao = TListaObj{dados};
                copia.dados = dados;
            }
            Inconsistencias->Add(std::move(copia));
        }
        // One error discards the whole range for this employee, including months that were
        // calculated without trouble. With nothing pending there is nothing to store, and he is
        // not counted or logged.
        if (erro || c.Pendentes() == 0) {
            c.RollbackCalculo();
            return;
        }
        ContaCalculo();
        // the employee's every competence lands together, or none of them
        c.CommitCalculo();
        // Added after the commit, so the company's log names only employees whose complement was
        // really stored.
        armazenados_.push_back(colaborador);
    } catch (const std::exception& e) {
        // A failure stays with its employee: his pending work is undone, the error is recorded
        // with his name, and the loop goes on to the next one.
        c.RollbackCalculo();
        Ocorrencia(TTipoInconsistencia::Erro,
                   "Erro no cálculo da folha complementar (" + std::string(Trim(e.what())) + "). " + quem,
                   "Erro no cálculo da folha complementar (" + std::string(Trim(e.what())) + ").");
    }
}

void TfrCalculoGeralFolhaComp::EscreveLogEmpresa() {
    // A company for which nothing was stored gets no entry. The list is emptied on both ways out,
    // so employees of one company never show up in the log of another.
    if (empresaLog_ == 0 || armazenados_.empty()) {
        armazenados_.clear();
        return;
    }
    std::string codigos;
    for (int c : armazenados_) codigos += (codigos.empty() ? "" : ", ") + std::to_string(c);
    std::vector<std::string> linhas{Automatico() ? std::string(Descritor().tituloLog) + " (Tolve)" : Descritor().tituloLog,
                                    "Colaborador(es): " + codigos};
    for (std::string& l : LinhasParametros(true)) linhas.push_back(std::move(l));
    EscreveLog(empresaLog_, linhas);
    armazenados_.clear();
}

void TfrCalculoGeralFolhaComp::FimProcesso() {
    // Comes first because the last company's employees are still waiting in armazenados_, and the
    // parameters it writes are read from the screen as the run used them.
    EscreveLogEmpresa();
    if (calculo_) calculo_->FreeCalc();
    calculo_.reset();
    TfrPadraoCalculo_Geral::FimProcesso();
    // the process data hold for one run
    FTipoProcesso = 0;
    FNumeroProcesso.clear();
    // A description left over would satisfy the test in spOKClick, and the next run in arrears
    // would start without the dialog, carrying the process data of this one.
    FDescRRA.clear();
    FTotalDespJudicial = Currency();
}

std::vector<std::string> TfrCalculoGeralFolhaComp::LinhasParametros(bool fim) const {
    std::vector<std::string> linhas{lbReferencia->Caption() + " " + edRefFNormal->Text() + " " + lbRefFNAte->Caption() + " " +
                                    edRefFNAte->Text()};
    // The date line is left out when a normal payroll pays, as the typed field is then empty; for
    // an agreement the payroll's competence is written further down instead.
    if (!PagoNaFolhaNormal()) linhas.push_back(lbDataPagFolhaComp->Caption() + " " + edDataPagFolhaComp->Text());
    linhas.push_back(lbTipoFC->Caption() + " " + cbTipoFC->Text());
    if (TipoFC() == kTipoAcordo) {
        linhas.push_back(lbCODACCONV->Caption() + " " + pnCODACCONV->Caption());
        if (PagoNaFolhaNormal()) {
            linhas.push_back(ckVincFN->Caption() + ": Sim");
            linhas.push_back(lbRefVincFN->Caption() + " " + edRefVincFN->Text());
        } else {
            linhas.push_back(ckVincFN->Caption() + ": Não");
        }
    }
    // This relies on the base keeping its competence in first place: another line put there would
    // disappear from the log without notice.
    std::vector<std::string> base = TfrPadraoCalculo_Geral::LinhasParametros(fim);
    // the base's first line is its competence: the range above says it
    for (size_t i = 1; i < base.size(); ++i) linhas.push_back(std::move(base[i]));
    return linhas;
}

std::vector<std::string> TfrCalculoGeralFolhaComp::LinhasLogExclusao() const {
    std::vector<std::string> linhas = TfrPadraoCalculo_Geral::LinhasLogExclusao();
    linhas.push_back(ckRecalculaFolhas->Caption() + (ckRecalculaFolhas->Checked() ? " Sim" : " Não"));
    return linhas;
}

// The search runs only with the box checked; the && spares it otherwise.
bool TfrCalculoGeralFolhaComp::TemVerbasCongeladas() { return ckRecalculaFolhas->Checked() && ProcuraVerbasCongeladas(); }

// The stored complements of the range paid as this run pays: on its date, or inside the same
// normal payroll.
TfrPadraoCalculo_Geral::TVerbasRecalculadas TfrCalculoGeralFolhaComp::VerbasRecalculadas() const {
    // The values must follow the order of the question marks: first and last competence, then how
    // it is paid. Range 202401 to 202403 inside the payroll of 202404 binds 202401, 202403,
    // 202404.
    TVerbasRecalculadas r{"", "v.BDREFFN between ? and ?", {GetReferenciaBloqueio(), RefFim()}};
    if (PagoNaFolhaNormal()) {
        // The competence of the paying payroll is a column of the complement's header table, not
        // of the verbas, so this case needs the join on company, employee and both references.
        // Payment on its own date can be tested on the verbas alone.
        r.juncao = " join KPXF_EMP_TFOLHACOMP h on h.BDCODEMP = v.BDCODEMP and h.BDCODCOL = v.BDCODCOL and h.BDREFFN = "
                   "v.BDREFFN and h.BDREFFC = v.BDREFFC";
        r.condicao += " and h.BDREFVINCFN = ?";
        r.valores.emplace_back(edRefVincFN->GetData_AnoMesBD());
    } else {
        r.condicao += " and v.BDREFFC = ?";
        r.valores.emplace_back(Pagamento().ToInt());
    }
    return r;
}

}  // namespace pm
