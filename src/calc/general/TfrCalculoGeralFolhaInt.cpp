/*
 * Calculates the payroll of intermittent workers one call at a time, as steps overridden from the
 * general calculation screen. Leaving a field keeps the contract and payment date controls in step
 * with the typed company and employee, and those typed values later narrow the run. During a run,
 * RegistrosDoColaborador fills contratos_ for the employee the engine is on, PosicionaRegistro
 * puts one of those calls into the engine, and PulaAntesDasVerificacoes reads it back from there.
 * Two maps keyed by company spare repeated reads and must be emptied when a run starts.
 * Termination events are generated with the transaction handed to JuntoDoLote.
 */
#include "calc/general/TfrCalculoGeralFolhaInt.h"

#include "platform/screens/paycontrols/AddContratoIntermitente.h"
#include <algorithm>

#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/TCalculo_Intermitente.h"
#include "platform/paycontrols/verbas/TKPXF_EMP_TFOLHAINTMGR.h"
#include "platform/staff/events/TKPX_EMP_TINTERMITENTEMGR.h"
#include "platform/staff/events/TSitColMGR.h"
#include "platform/staff/managers/TTEMPRESAS_REFMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"
#include "platform/vekcontrols2/EventosRescisao.h"

namespace pm {
namespace {

// Shared by the exit of the employee field and the start of a run, so both refusals read the same.
constexpr const char* kNaoIntermitente =
    "O contrato deste colaborador não é do tipo ^Intermitente!\r\r^Verifique os campos categoria e categoria ^eSocial, na "
    "aba ^Folha/^FGTS ^GPS do cadastro de colaboradores";
constexpr const char* kSemAceite =
    "^Verifique se o contrato de trabalho intermitente está na competência correta e se possui o aceite";

}  // namespace

TfrCalculoGeralFolhaInt::TfrCalculoGeralFolhaInt(TComponent* owner)
    : TfrPadraoCalculo_Geral(owner, DescritorCalculoClasse("TfrCalculoGeralFolhaInt")) {
    SetName("frCalculoGeralFolhaInt");
    // edCODEMPExit calls the base's handler itself before adding its own work; edCODCOLExit and
    // edReferenciaExit do their checks without calling the base.
    edCODEMP->OnExit = Method(this, &TfrCalculoGeralFolhaInt::edCODEMPExit);
    edCODCOL->OnExit = Method(this, &TfrCalculoGeralFolhaInt::edCODCOLExit);
    edReferencia->OnExit = Method(this, &TfrCalculoGeralFolhaInt::edReferenciaExit);

    // The helper builds the contract controls beside the company and employee fields; the pointers
    // are kept because AtualizaContrato and the handlers work on them directly.
    const TControlesContratoIntermitente contrato = AddContratoIntermitente(*this, *edCODEMP, *edCODCOL);
    lbCODCONTTI = contrato.lbCODCONTTI;
    edCODCONTTI = contrato.edCODCONTTI;
    pnCODCONTTI_DESC = contrato.pnCODCONTTI_DESC;
    spCODCONTTI = contrato.spCODCONTTI;
    edCODCONTTI->OnChange = Method(this, &TfrCalculoGeralFolhaInt::edCODCONTTIChange);
    edCODCONTTI->OnExit = Method(this, &TfrCalculoGeralFolhaInt::edCODCONTTIExit);
    lbCODCONTTI_DATAPAG = Add<TLabel>("lbCODCONTTI_DATAPAG");
    lbCODCONTTI_DATAPAG->SetCaption("Pagamento:");
    dtPagto = Add<TEdit_Date_Padrao_VEK>("dtPagto");
    dtPagto->SetTipo(TTipoData::tdData);
    dtPagto->SetAceitaVazio(true);
    dtPagto->OnExit = Method(this, &TfrCalculoGeralFolhaInt::dtPagtoExit);

    ckRecalculaFolhas = AddFiltroCalculo("ckRecalculaFolhas", "Recalcula folhas já gravadas no mês", false);
    ckRecalculaFolhas->OnClick = Method(this, &TfrCalculoGeralFolhaInt::ckRecalculaFolhasClick);
    // the FGTS individualisation is never made from this screen: only its deletion's log names it
    ckIndivFgts = AddFiltroCalculo("ckIndivFgts", "Individualização do FGTS", false);
    ckIndivFgts->SetVisible(false);
    ckManterVerbas = AddFiltroCalculo("ckManterVerbas", "Manter verbas", false);
    ckManterVerbas->SetHint("Faz o cálculo usando somente as verbas que já estão no cálculo. Matém valores de verbas congeladas");
    // Starts disabled because it has a meaning only with recalculation on; ckRecalculaFolhasClick
    // enables it.
    ckManterVerbas->SetEnabled(false);
    // Must stay after the controls are created: it reads the selections and touches the contract
    // label, field and button, the description panel and the payment date.
    AtualizaContrato();
}

TfrCalculoGeralFolhaInt::~TfrCalculoGeralFolhaInt() = default;

// Zero stands for "not exactly one company", whether none or several are selected. Callers test
// for zero before using the value as a key.
int TfrCalculoGeralFolhaInt::EmpresaDigitada() const {
    return SelecaoUnica(edCODEMP) ? static_cast<int>(Selecao(edCODEMP).front()) : 0;
}

int TfrCalculoGeralFolhaInt::ColaboradorDigitado() const {
    return SelecaoUnica(edCODCOL) ? static_cast<int>(Selecao(edCODCOL).front()) : 0;
}

// A disabled field counts as no contract, so a number left in it cannot narrow a run. Zero means
// every call of the employee in the competence.
int TfrCalculoGeralFolhaInt::ContratoDigitado() const {
    return edCODCONTTI->Enabled() && edCODCONTTI->ValorInformado() ? edCODCONTTI->ValorInteger() : 0;
}

// Starts on the day after the service ends and steps over the weekend. A service ending on Friday
// gives Saturday (7), then Sunday (1), then stops on Monday; one ending on Tuesday gives Wednesday
// at once.
TDateTime_VEK TfrCalculoGeralFolhaInt::DataPagamentoProposta(const TDateTime_VEK& fimServico) {
    TDateTime_VEK data = fimServico.AddDays(1);
    // 1 Sunday, 7 Saturday: paid on the next weekday (no holiday calendar)
    while (data.GetDiaDaSemana() == 1 || data.GetDiaDaSemana() == 7) data = data.AddDays(1);
    return data;
}

// Enables the controls in a chain: one company and one employee open the contract field, and a
// contract typed there opens the payment date. Whatever closes is also cleared, so a contract or
// date of a previous employee is not carried to the next selection.
void TfrCalculoGeralFolhaInt::AtualizaContrato() {
    const bool contrato = EmpresaDigitada() != 0 && ColaboradorDigitado() != 0;
    for (TControl* c : std::initializer_list<TControl*>{lbCODCONTTI, edCODCONTTI, spCODCONTTI}) c->SetEnabled(contrato);
    if (!contrato) edCODCONTTI->Clear();
    // Read after the possible clearing above, so losing the single employee also closes and
    // empties the payment date.
    const bool pagamento = contrato && edCODCONTTI->ValorInformado();
    lbCODCONTTI_DATAPAG->SetEnabled(pagamento);
    dtPagto->SetEnabled(pagamento);
    if (!pagamento) dtPagto->Clear();
    pnCODCONTTI_DESC->SetCaption(edCODCONTTI->ValorInformado() ? edCODCONTTI->Descricao() : std::string());
}

void TfrCalculoGeralFolhaInt::edCODEMPExit(TObject* sender) {
    TfrPadraoCalculo_Geral::edCODEMPExit(sender);
    // Listed after the base's handler has run, at the competence given by the host and not the one
    // typed on this screen.
    ListaEmpresasInativas("folha intermitente", Host().GetRefMicro(), false);
    AtualizaContrato();
}

void TfrCalculoGeralFolhaInt::edCODCOLExit(TObject*) {
    // Done before the early returns, so the contract controls follow the selection even when the
    // checks below are skipped.
    AtualizaContrato();
    if (edCODCOL->GetExitAcima()) return;
    const int empresa = EmpresaDigitada(), colaborador = ColaboradorDigitado();
    if (empresa == 0 || colaborador == 0) return;
    auto contratos = TKPX_EMP_TINTERMITENTEMGR::CreateMgr(Servico<DbContext>(), this);
    if (!contratos->IsIntermitente(empresa, colaborador)) {
        DlgInfOk(this, kNaoIntermitente);
        edCODCOL->SetFocus();
        return;
    }
    // A contract may already be typed when the employee is changed. If that call has a stored
    // payroll in the competence, its payment date replaces the one shown; otherwise the date is
    // left as it is.
    if (const int contrato = ContratoDigitado(); contrato != 0) {
        auto folhas = TKPXF_EMP_TFOLHAINTMGR::CreateMgr(Servico<DbContext>(), this, false);
        if (folhas->TemFolhaNoMes(empresa, colaborador, contrato, GetReferenciaBloqueio()))
            dtPagto->SetData(folhas->GetDATAPAGTO());
    }
}

void TfrCalculoGeralFolhaInt::edReferenciaExit(TObject*) {
    if (edReferencia->GetExitAcima()) return;
    const int empresa = EmpresaDigitada(), colaborador = ColaboradorDigitado();
    // Acceptance is asked for one employee in one competence; with several employees selected it
    // is left to PulaAntesDasVerificacoes, call by call.
    if (empresa == 0 || colaborador == 0 || GetReferenciaBloqueio() == 0) return;
    auto contratos = TKPX_EMP_TINTERMITENTEMGR::CreateMgr(Servico<DbContext>(), this);
    if (contratos->TemAceiteIntermitente(empresa, colaborador, GetReferenciaBloqueio())) return;
    DlgInfOk(this, kSemAceite);
    edReferencia->SetFocus();
}

void TfrCalculoGeralFolhaInt::edCODCONTTIChange(TObject*) { AtualizaContrato(); }

void TfrCalculoGeralFolhaInt::edCODCONTTIExit(TObject*) {
    AtualizaContrato();
    if (edCODCONTTI->GetExitAcima()) return;
    const int empresa = EmpresaDigitada(), colaborador = ColaboradorDigitado(), contrato = ContratoDigitado();
    if (empresa == 0 || colaborador == 0 || contrato == 0) return;
    auto folhas = TKPXF_EMP_TFOLHAINTMGR::CreateMgr(Servico<DbContext>(), this, false);
    // The stored payroll's payment date comes first. The proposal from the end of service is made
    // only for a call with nothing stored in the competence, so a date already used is not
    // replaced by a calculated one.
    if (folhas->TemFolhaNoMes(empresa, colaborador, contrato, GetReferenciaBloqueio())) {
        dtPagto->SetData(folhas->GetDATAPAGTO());
        return;
    }
    auto contratos = TKPX_EMP_TINTERMITENTEMGR::CreateMgr(Servico<DbContext>(), this);
    if (contratos->Select_Edit(empresa, colaborador, contrato, 0))
        dtPagto->SetData(DataPagamentoProposta(contratos->GetDATAFIMSERVTI()));
}

// A payment before the end of the service is told; the date typed stays, as the person decides.
void TfrCalculoGeralFolhaInt::dtPagtoExit(TObject*) {
    if (dtPagto->GetExitAcima() || !dtPagto->ValidaData()) return;
    const int empresa = EmpresaDigitada(), colaborador = ColaboradorDigitado(), contrato = ContratoDigitado();
    if (empresa == 0 || colaborador == 0 || contrato == 0) return;
    auto contratos = TKPX_EMP_TINTERMITENTEMGR::CreateMgr(Servico<DbContext>(), this);
    // The comparison is strict: with a service ending on the 10th, a payment on the 10th passes
    // and one on the 9th is told. A call that is not found is not checked.
    if (!contratos->Select_Edit(empresa, colaborador, contrato, GetReferenciaBloqueio()) ||
        !(contratos->GetDATAFIMSERVTI() > dtPagto->GetData()))
        return;
    DlgInfOk(this, "A data de pagamento não pode ser anterior a data final do contrato!");
    dtPagto->SetFocus();
}

// Unchecking recalculation also unchecks "Manter verbas". Otherwise the disabled box would stay
// checked and ExecutaMotor would still take the path that keeps the verbas.
void TfrCalculoGeralFolhaInt::ckRecalculaFolhasClick(TObject*) {
    ckManterVerbas->SetEnabled(ckRecalculaFolhas->Checked());
    if (!ckRecalculaFolhas->Checked()) ckManterVerbas->SetChecked(false);
}

// The search is made only when recalculating, since without it the calls already stored are passed
// over.
bool TfrCalculoGeralFolhaInt::TemVerbasCongeladas() { return ckRecalculaFolhas->Checked() && ProcuraVerbasCongeladas(); }

bool TfrCalculoGeralFolhaInt::ManterVerbasCongeladas() const { return ckManterVerbas->Checked(); }

// The base's refusals come first, then the lock of the typed company, then the checks of a single
// employee. Without a single company and employee the run may start, and acceptance is tested
// later for each call.
bool TfrCalculoGeralFolhaInt::PodeIniciarProcesso() {
    if (!TfrPadraoCalculo_Geral::PodeIniciarProcesso()) return false;
    if (RecusaBloqueioEmpresaDigitada()) return false;
    const int empresa = EmpresaDigitada(), colaborador = ColaboradorDigitado();
    if (empresa == 0 || colaborador == 0) return true;
    auto contratos = TKPX_EMP_TINTERMITENTEMGR::CreateMgr(Servico<DbContext>(), this);
    // The first reason found is the one told: acceptance is asked only after the contract is known
    // to be intermittent in the competence.
    const char* recusa = !contratos->IsIntermitente(empresa, colaborador, GetReferenciaBloqueio()) ? kNaoIntermitente
                         : !contratos->TemAceiteIntermitente(empresa, colaborador, GetReferenciaBloqueio()) ? kSemAceite
                                                                                                              : nullptr;
    if (recusa == nullptr) return true;
    DlgInfOk(this, recusa);
    if (edCODCOL->CanFocus()) edCODCOL->SetFocus();
    return false;
}

TParCalculo TfrCalculoGeralFolhaInt::Parametros(bool exclusao) const {
    TParCalculo par = TfrPadraoCalculo_Geral::Parametros(exclusao);
    // A single typed employee sets the recalculation parameter even with the box unchecked. A
    // deletion keeps the base's value.
    if (!exclusao) par.wRecalcula = ColaboradorDigitado() != 0 || ckRecalculaFolhas->Checked();
    return par;
}

// A deletion removes only the typed call; a run calculates the typed call or each call in turn.
void TfrCalculoGeralFolhaInt::PreparaMotor(TCalculo& motor) {
    // The cast is unchecked, so the engine created for this screen must be a
    // TCalculo_Intermitente. The payment date is reset here, and a run sets both fields again for
    // each call in PosicionaRegistro.
    auto& intermitente = static_cast<TCalculo_Intermitente&>(motor);
    intermitente.FFiltroContrato = ContratoDigitado();
    intermitente.FDataPgtoContrato = TDateTime_VEK();
}

// Collects the calls of the engine's current employee and returns how many there are; the engine
// must already be on that employee. With calls 3, 5 and 8 in the competence, a typed contract 5
// leaves one record, and no typed contract leaves three. Clearing first keeps the previous
// employee's calls out.
int TfrCalculoGeralFolhaInt::RegistrosDoColaborador() {
    contratos_.clear();
    const TCalculo& motor = Motor();
    auto contratos = TKPX_EMP_TINTERMITENTEMGR::CreateMgr(Servico<DbContext>(), this);
    if (contratos->Select_ContratosNaReferencia(motor.GetCodEmp(), motor.GetCodCol(), Par().wReferencia))
        for (contratos->First(); !contratos->Eof(); contratos->Next())
            if (ContratoDigitado() == 0 || contratos->GetCODCONTTI() == ContratoDigitado())
                contratos_.push_back(contratos->GetCODCONTTI());
    return static_cast<int>(contratos_.size());
}

// The index refers to contratos_ as last filled by RegistrosDoColaborador and must be below the
// count it returned; it is not checked here.
void TfrCalculoGeralFolhaInt::PosicionaRegistro(int indice) {
    auto& motor = Motor<TCalculo_Intermitente>();
    motor.FFiltroContrato = contratos_[indice];
    // the date typed for the typed call; the call's own otherwise
    motor.FDataPgtoContrato =
        dtPagto->Enabled() && dtPagto->ValidaData() && ContratoDigitado() != 0 ? dtPagto->GetData() : TDateTime_VEK();
}

void TfrCalculoGeralFolhaInt::ExecutaMotor(const TColaboradorDoCalculo&) {
    auto& motor = Motor<TCalculo_Intermitente>();
    if (ckManterVerbas->Checked())
        motor.ExecuteCalcGeral();
    else
        motor.Execute();
}

void TfrCalculoGeralFolhaInt::InicioProcesso() {
    TfrPadraoCalculo_Geral::InicioProcesso();
    // Both maps outlive a run. Without this, a second run on the same open screen would use the
    // first run's list and miss the calls which that run stored.
    gravados_.clear();
    semFimSituacao_.clear();
}

// Returning true passes over the call. Acceptance is tested before the recalculation box, so
// recalculating does not let in a call without it; that refusal leaves an occurrence, while a call
// already stored is passed over silently.
bool TfrCalculoGeralFolhaInt::PulaAntesDasVerificacoes(const TColaboradorDoCalculo& atual) {
    const int contrato = Motor<TCalculo_Intermitente>().FFiltroContrato;
    auto contratos = TKPX_EMP_TINTERMITENTEMGR::CreateMgr(Servico<DbContext>(), this);
    if (!contratos->GetVerificaCalculoIntermitente(atual.empresa, atual.colaborador, Par().wReferencia, contrato)) {
        const std::string texto = "Empresa: " + std::to_string(atual.empresa) + ", colaborador: " +
                                  std::to_string(atual.colaborador) + ", contrato: " + std::to_string(contrato) +
                                  " não possui aceite informado, ou foi recusado";
        Ocorrencia(TTipoInconsistencia::Atencao, texto, texto);
        return true;
    }
    if (ckRecalculaFolhas->Checked()) return false;
    // The insertion reports whether the company is new, so its stored calls are read once, at its
    // first call that gets here. The key is employee and contract: with {7, 2} stored, call 2 of
    // employee 7 is passed over and call 3 is calculated.
    auto [gravados, novo] = gravados_.try_emplace(atual.empresa);
    if (novo)
        gravados->second = TKPXF_EMP_TFOLHAINTMGR::CreateMgr(Servico<DbContext>(), this, false)
                               ->ChamadosGravados(atual.empresa, Par().wReferencia);
    return gravados->second.count({atual.colaborador, contrato}) > 0;
}

void TfrCalculoGeralFolhaInt::VerificaResultado(const TColaboradorDoCalculo& atual) {
    TfrPadraoCalculo_Geral::VerificaResultado(atual);
    const auto& motor = Motor<TCalculo_Intermitente>();
    const TValoresMesCalc& valores = motor.GetIntCalc();
    AvisaLiquidoZerado(atual, valores.GetLiquido(), valores.salarioBase, motor.GetVerbasCalc().Count() > 0);
    // Same pattern as gravados_: the company's list is read at its first calculated employee and
    // reused. The note is only an occurrence and leaves the result untouched.
    auto [semFim, novo] = semFimSituacao_.try_emplace(atual.empresa);
    if (novo) semFim->second = TSitColMGR::CreateMgr(Servico<DbContext>(), this)->ColaboradoresSemDataFimSituacao(atual.empresa);
    if (semFim->second.count(atual.colaborador))
        Ocorrencia(TTipoInconsistencia::Atencao, "Colaborador sem data final de situação. " + atual.quem,
                   "Colaborador sem data final de situação.");
}

// Each call lands with the termination events of a worker terminated in the competence, so that no
// stored payroll lacks them; the generators decide which applies.
void TfrCalculoGeralFolhaInt::JuntoDoLote(Transaction& transacao, const std::vector<TItemLote>& lote) {
    // A worker with several calls in the batch gets the events generated once. Items (1, 7), (1,
    // 7) and (1, 9) lead to two generations, for employees 7 and 9 of company 1. The batch's
    // transaction is passed on so that the events go with its payrolls.
    std::vector<std::pair<int, int>> feitos;
    for (const TItemLote& item : lote) {
        const std::pair chave(item.empresa, item.colaborador);
        if (std::find(feitos.begin(), feitos.end(), chave) != feitos.end()) continue;
        feitos.push_back(chave);
        GeraEventosRescisao(transacao, Servico<DbContext>(), this, &InconsistenciasDoLote(), item.empresa, item.colaborador,
                            Par().wReferencia);
    }
}

std::vector<std::string> TfrCalculoGeralFolhaInt::LinhasLogExclusao() const {
    std::vector<std::string> linhas = TfrPadraoCalculo_Geral::LinhasLogExclusao();
    auto linha = [&](const TCheckBox* ck) { linhas.push_back(ck->Caption() + (ck->Checked() ? " Sim" : " Não")); };
    linha(ckRecalculaFolhas);
    // "Manter verbas" is logged only when recalculation is checked, as it has no effect otherwise.
    if (ckRecalculaFolhas->Checked()) linha(ckManterVerbas);
    linha(ckIndivFgts);
    return linhas;
}

}  // namespace pm
