/*
 * Lets the user enter, change and delete the dated periods of one employee's contract, keyed by
 * company, employee and code. Leaving a field checks it and fills the ones that depend on it, and
 * confirming repeats the date and day checks before anything is written. The portal record and the
 * eSocial event are prepared in hooks that run before the write, so they share the transaction of
 * contratos_. InceSocial gathers what the event generation reports: it is cleared before each
 * generation and shown only once the save or delete is over.
 */
#include "entries/TfrLancamentoTrabalhoVerdeAmarelo.h"

#include <functional>
#include <string>

#include "entries/TConsultaVerdeAmarelo.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/UnitOfWork.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "platform/staff/managers/TKPX_EMP_TVERDE_AMARELOMGR.h"
#include "platform/staff/portal/TClassNORDASocial_Contrato_Verde_Amarelo_Lancamento.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TListaObj.h"
#include "platform/vekcontrols/TString_Padrao_VEK.h"
#include "platform/vekcontrols2/TevtAdmissaoZorel.h"
#include "platform/vekcontrols2/TevtAltContratualZorel.h"
#include "platform/vekcontrols2/TevtExclusaoZorel.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"
#include "platform/veklink/THostContext.h"

namespace pm {

namespace {

// Largest total accepted, inclusive: the checks refuse 731 and accept 730.
constexpr int kDiasMaximos = 730;
// clang-format off
constexpr const char* kElegibilidade = "Contrato ^Verde e ^Amarelo só pode ser informado para colaboradores com a categoria igual a 7 e categoria ^eSocial igual a 107 ou 108.";
// clang-format on
constexpr const char* kOrigemPortal = "Lançamento de contrato verde e amarelo";
// Shared by ValidaDias, which adds up days, and by the span check in fcContratoValidateOK, so both
// refusals read the same.
constexpr const char* kLimiteDias =
    "A quantidade de dias do contrato ^Verde e ^Amarelo não pode ser superior a 24 meses, ou seja, 730 dias";

}  // namespace

TfrLancamentoTrabalhoVerdeAmarelo::TfrLancamentoTrabalhoVerdeAmarelo(TComponent* owner) : TfrDigitacao_Padrao_VEK(owner) {
    SetCaption("Cadastro de contrato de trabalho ^Verde e ^Amarelo");
    // The container comes first because each Campo call below binds its edit to it.
    fcContrato = Add<TFieldsContainerFolha>("fcContrato");
    Campo(*fcContrato, "BDCODEMP", lbCODEMP, "* Empresa:", edCODEMP, "edCODEMP").SetChave().SetObrigatorio();
    edCODEMP->SetPesquisaEmpresas();
    Campo(*fcContrato, "BDCODCOL", lbCODCOL, "* Colaborador:", edCODCOL, "edCODCOL").SetChave();
    edCODCOL->SetPesquisa("VW_KPX_EMP_TCOLCON_CAD", "BDCODCOL", "BDNOMCOL");
    edCODCOL->SetConsulta("TfrConsultaColCon");
    edCODCOL->SetMasterEdit(edCODEMP);
    edCODCOL->SetMaxLength(6);
    edCODCOL->SetAceitaVazio(false);
    Campo(*fcContrato, "BDCODCONT", lbCODCONT, "* Código:", edCODCONT, "edCODCONT").SetChave().SetNovoCodigo();
    edCODCONT->SetMaxLength(6);
    // The code is looked up within a company and an employee, so both of those edits must already
    // exist here.
    edCODCONT->AddMasterEdit(edCODEMP);
    edCODCONT->AddMasterEdit(edCODCOL);
    edCODCONT->SetValidaCodigo(false);
    Campo(*fcContrato, "BDDATAINI", lbDATAINI, "* Data inicial:", dtDATAINI, "dtDATAINI").SetObrigatorio();
    Campo(*fcContrato, "BDDATAFIM", lbDATAFIM, "* Data final:", dtDATAFIM, "dtDATAFIM").SetObrigatorio();
    Campo(*fcContrato, "BDDIASPRAZO", lbDIASPRAZO, "Prazo (dias):", edDIASPRAZO, "edDIASPRAZO");
    edDIASPRAZO->SetMaxLength(3);
    // Made with Add and not Campo, so it is not tied to a column of fcContrato. It is disabled for
    // the user: its state comes from edCODCOLExit or from the opener's list.
    ckCONVRESCTI = Add<TCheckBox>("ckCONVRESCTI");
    ckCONVRESCTI->SetCaption("O pagamento da multa rescisória do FGTS será mensal");
    ckCONVRESCTI->SetEnabled(false);
    InceSocial = Add<TInconsistencias_VEK>("InceSocial");
    edCODCOL->OnExit = Method(this, &TfrLancamentoTrabalhoVerdeAmarelo::edCODCOLExit);
    // AfterInsert and AfterLoadFields may have locked the start for the previous period. Going
    // back to the code unlocks it, and the next insert or load decides again.
    edCODCONT->OnEnter = [this](TObject*) { dtDATAINI->SetEnabled(true); };
    dtDATAINI->OnExit = Method(this, &TfrLancamentoTrabalhoVerdeAmarelo::dtDATAINIExit);
    dtDATAFIM->OnExit = Method(this, &TfrLancamentoTrabalhoVerdeAmarelo::dtDATAFIMExit);
    edDIASPRAZO->OnExit = Method(this, &TfrLancamentoTrabalhoVerdeAmarelo::edDIASPRAZOExit);
    fcContrato->AfterInsert = Method(this, &TfrLancamentoTrabalhoVerdeAmarelo::fcContratoAfterInsert);
    fcContrato->AfterLoadFields = Method(this, &TfrLancamentoTrabalhoVerdeAmarelo::fcContratoAfterLoadFields);
    fcContrato->OnValidateOK = Method(this, &TfrLancamentoTrabalhoVerdeAmarelo::fcContratoValidateOK);
    fcContrato->BeforeConfirmation = Method(this, &TfrLancamentoTrabalhoVerdeAmarelo::fcContratoBeforeConfirmation);
    fcContrato->BeforeApplyUpdates = Method(this, &TfrLancamentoTrabalhoVerdeAmarelo::fcContratoBeforeApplyUpdates);
    fcContrato->AfterConfirmation = Method(this, &TfrLancamentoTrabalhoVerdeAmarelo::fcContratoAfterConfirmation);
    fcContrato->BeforeDelete = Method(this, &TfrLancamentoTrabalhoVerdeAmarelo::fcContratoBeforeDelete);
    fcContrato->AfterDelete = Method(this, &TfrLancamentoTrabalhoVerdeAmarelo::fcContratoAfterDelete);
}

// Gives the opener back to the user however this screen closes. The weak reference is tested first
// because the opener may be gone by then, or there may never have been one.
TfrLancamentoTrabalhoVerdeAmarelo::~TfrLancamentoTrabalhoVerdeAmarelo() {
    if (TForm* chamador = chamador_.Get()) chamador->SetEnabled(true);
}

void TfrLancamentoTrabalhoVerdeAmarelo::FormCreate() {
    TfrDigitacao_Padrao_VEK::FormCreate();
    DbContext& db = Servico<DbContext>();
    contratos_ = Possui(TKPX_EMP_TVERDE_AMARELOMGR::CreateMgr(db, this, true));
    consulta_ = Possui(TKPX_EMP_TVERDE_AMARELOMGR::CreateMgr(db, this, false));
    // Ties the manager to the container, so what the fields hold is what contratos_ writes, and
    // the pending transaction asked of it later is the one of this save.
    SetFieldsContainer(*contratos_, *fcContrato);
    fcContrato->SetSearch("TfrConsLancamentoTrabalhoVerdeAmarelo");
    fcContrato->SetSearchMaster("TfrConsultaEmpresas");
}

// Opened by an employee's code edit: the calling form (kept disabled), the company, the employee
// and whether the employee's FGTS fine is paid monthly.
void TfrLancamentoTrabalhoVerdeAmarelo::SetListaObj(const TListaObj& lista) {
    TfrDigitacao_Padrao_VEK::SetListaObj(lista);
    // The list is read only when a code edit owns this screen. Otherwise chamador_ stays empty,
    // which fcContratoBeforeApplyUpdates takes to mean that nobody else declares the admission.
    if (dynamic_cast<TEdit_Codigo_Padrao*>(Owner()) == nullptr) return;
    if (auto* chamador = lista.As<TForm>(0)) {
        // Kept for two uses: the destructor enables the form again, and a non-null value
        // suppresses the admission event.
        chamador_ = TWeakRef<TForm>(chamador);
        chamador->SetEnabled(false);
    }
    // The company is filled before the employee because edCODCOL has edCODEMP as its master, so
    // the employee's description depends on it.
    if (const auto* empresa = lista.As<TEdit_Codigo_Padrao>(1); empresa != nullptr && empresa->ValorInformado()) {
        edCODEMP->SetText(empresa->Text());
        edCODEMP->AtualizaDescricao();
    }
    if (const auto* colaborador = lista.As<TString_Padrao_VEK>(2)) {
        edCODCOL->SetText(colaborador->GetValor());
        edCODCOL->AtualizaDescricao();
        // With the employee known, the next thing to type is the period's code.
        if (edCODCOL->ValorInteger() > 0 && edCODCONT->CanFocus()) edCODCONT->SetFocus();
    }
    // Exactly "1" checks the box; any other text clears it, and a missing item leaves it as it
    // was.
    if (const auto* multa = lista.As<TString_Padrao_VEK>(3)) ckCONVRESCTI->SetChecked(multa->GetValor() == "1");
}

// Asked afresh on each call for the company and employee on screen, so it follows a change of
// either. Callers must handle an empty result.
TDateTime_VEK TfrLancamentoTrabalhoVerdeAmarelo::Admissao() const {
    return TConsultaVerdeAmarelo::Admissao(Servico<DbContext>(), static_cast<int>(edCODEMP->ValorInteger()),
                                           static_cast<int>(edCODCOL->ValorInteger()));
}

// The employee's termination in the month of `data`; empty when none.
TDateTime_VEK TfrLancamentoTrabalhoVerdeAmarelo::Rescisao(const TDateTime_VEK& data) const {
    return TConsultaVerdeAmarelo::RescisaoNoMes(Servico<DbContext>(), static_cast<int>(edCODEMP->ValorInteger()),
                                                static_cast<int>(edCODCOL->ValorInteger()), data);
}

// The field at fault may be unable to take focus, as the start is when locked to the admission.
// The code edit is then the fallback, and entering it unlocks the start.
void TfrLancamentoTrabalhoVerdeAmarelo::RecusaComFoco(const std::string& mensagem, TWinControl* campo) {
    DlgInfOk(this, mensagem);
    if (campo->CanFocus())
        campo->SetFocus();
    else if (edCODCONT->CanFocus())
        edCODCONT->SetFocus();
}

// Only an employee of category 7 and eSocial category 107 or 108 (108: the FGTS fine paid monthly)
// at the workstation's competence, or at his admission when later.
void TfrLancamentoTrabalhoVerdeAmarelo::edCODCOLExit(TObject*) {
    // Nothing is checked when the user is moving back up or when either half of the key is
    // missing, so an unfinished entry can be left.
    if (edCODCOL->GetExitAcima() || !edCODCOL->ValorInformado() || !edCODEMP->ValorInformado()) return;
    const TDateTime_VEK admissao = Admissao();
    int competencia = Host().GetRefMicro();
    // Takes the later of the two months. For someone admitted in August while the workstation is
    // still in July, the categories are read for August, as July precedes the contract.
    if (!admissao.IsEmpty() && admissao.GetAnoMes() > competencia) competencia = admissao.GetAnoMes();
    const auto [categoria, esocial] = TConsultaVerdeAmarelo::CategoriasNaCompetencia(
        Servico<DbContext>(), static_cast<int>(edCODEMP->ValorInteger()), static_cast<int>(edCODCOL->ValorInteger()), competencia);
    // Both conditions must hold: 7 with 107 passes and clears the box, 7 with 108 passes and
    // checks it, and 7 with 101 is refused.
    if (categoria == 7 && (esocial == 107 || esocial == 108)) {
        ckCONVRESCTI->SetChecked(esocial == 108);
        return;
    }
    DlgInfOk(this, kElegibilidade);
    Abort();
}

// Tells the user itself and returns false on refusal, so callers only have to stop. It serves both
// the field's exit and the confirmation.
bool TfrLancamentoTrabalhoVerdeAmarelo::ValidaInicio() {
    const TDateTime_VEK inicio = dtDATAINI->GetData();
    // An empty start passes here; the field is marked as mandatory in the constructor.
    if (inicio.IsEmpty()) return true;
    const int dia = inicio.ToInt();
    // Dates compare as year-month-day integers, both ends included: 01/01/2020 is 20200101 and
    // 31/12/2022 is 20221231.
    if (dia < 20200101 || dia > 20221231) {
        RecusaComFoco("A data inicial não pode ser anterior a 01/01/2020 e nem posterior a 31/12/2022", dtDATAINI);
        return false;
    }
    bool valida = true;
    if (const TDateTime_VEK admissao = Admissao(); !admissao.IsEmpty() && inicio < admissao) {
        RecusaComFoco("A data de início do contrato deve ser maior ou igual a data de admissão do colaborador!", dtDATAINI);
        valida = false;
    }
    // The termination is looked up in the month of the start itself, so this catches a start later
    // in the same month. A start on the termination day is accepted.
    if (const TDateTime_VEK rescisao = Rescisao(inicio); !rescisao.IsEmpty() && rescisao < inicio) {
        RecusaComFoco("A data inicial não pode ser maior que a data da rescisão:\r- ^Data de rescisão " + rescisao.ToString(),
                      dtDATAINI);
        valida = false;
    }
    return valida;
}

bool TfrLancamentoTrabalhoVerdeAmarelo::ValidaFim() {
    const TDateTime_VEK inicio = dtDATAINI->GetData();
    const TDateTime_VEK fim = dtDATAFIM->GetData();
    if (fim.IsEmpty()) return true;
    // An end equal to the start is valid and makes a period of one day.
    if (!inicio.IsEmpty() && fim < inicio) {
        RecusaComFoco("A data final não pode ser anterior a data de início do contrato!", dtDATAFIM);
        return false;
    }
    // Uses the month of the end, not of the start. With a termination on 10/05/2021, an end on
    // 10/05/2021 passes and one on 11/05/2021 is refused.
    if (const TDateTime_VEK rescisao = Rescisao(fim); !rescisao.IsEmpty() && rescisao < fim) {
        RecusaComFoco("A data final não pode ser maior que a data da rescisão:\r- ^Data de rescisão " + rescisao.ToString(),
                      dtDATAFIM);
        return false;
    }
    return true;
}

bool TfrLancamentoTrabalhoVerdeAmarelo::ValidaDias() {
    // The current code goes along with the query so that the manager can tell this period from the
    // employee's others; the days on screen are added below.
    const int outros = contratos_->QuantidadeDiasContrato(edCODEMP->ValorInteger(), edCODCOL->ValorInteger(),
                                                          edCODCONT->ValorInteger());
    // With 400 days elsewhere, 330 more make 730 and pass, while 331 are refused.
    if (edDIASPRAZO->ValorInteger() + outros <= kDiasMaximos) return true;
    RecusaComFoco(kLimiteDias, edDIASPRAZO);
    return false;
}

void TfrLancamentoTrabalhoVerdeAmarelo::dtDATAINIExit(TObject*) {
    if (dtDATAINI->GetExitAcima() || !dtDATAINI->ValidaData()) return;
    // The refusal has already been told, so Abort only stops the exit.
    if (!ValidaInicio()) Abort();
}

// Days and end always agree: days = end − start + 1, whichever was typed last.
void TfrLancamentoTrabalhoVerdeAmarelo::dtDATAFIMExit(TObject*) {
    if (dtDATAFIM->GetExitAcima() || !dtDATAFIM->ValidaData()) return;
    if (!ValidaFim()) Abort();
    const TDateTime_VEK inicio = dtDATAINI->GetData();
    const TDateTime_VEK fim = dtDATAFIM->GetData();
    // The final argument counts both ends: 01/03/2020 to 30/03/2020 gives 30. ValidaDias is not
    // run here; the total is checked on leaving the days field and again on confirmation.
    if (!inicio.IsEmpty() && !fim.IsEmpty()) edDIASPRAZO->Vale(TDateTime_VEK::DaysBetween_VEK(inicio, fim, true));
}

void TfrLancamentoTrabalhoVerdeAmarelo::edDIASPRAZOExit(TObject*) {
    const TDateTime_VEK inicio = dtDATAINI->GetData();
    if (!inicio.IsEmpty()) {
        const int dias = edDIASPRAZO->ValorInteger();
        // The start counts as day one, hence the minus one: 30 days from 01/03/2020 end on
        // 30/03/2020. Zero or fewer days put the end on the start, and the count is then set to 1
        // to match.
        dtDATAFIM->SetData(dias > 0 ? inicio.AddDays(dias - 1) : inicio);
        if (dias <= 0) edDIASPRAZO->Vale(1);
    }
    // Tested after the end date is updated, so leaving with Esc still keeps days and end in step
    // but skips the limit message.
    if (edDIASPRAZO->LastExit() == TExitKind::Esc) return;
    if (!ValidaDias()) Abort();
}

void TfrLancamentoTrabalhoVerdeAmarelo::fcContratoAfterInsert(TObject*) {
    // The period's start is proposed once it has a code.
    if (!edCODCOL->ValorInformado() || edCODCONT->Valor().empty()) return;
    // Decides between a first period and a continuation; an empty answer means there is no earlier
    // one to continue.
    const TDateTime_VEK ultimo =
        contratos_->DataFinalUltimoContrato(edCODEMP->ValorInteger(), edCODCOL->ValorInteger(), edCODCONT->ValorInteger());
    if (ultimo.IsEmpty()) {
        // The first period starts with the contract.
        dtDATAINI->SetData(Admissao());
        // Locked because a first period has to begin on the admission. Focus then moves to the
        // days, from which the end is worked out.
        dtDATAINI->SetEnabled(false);
        edDIASPRAZO->SetText("");
        if (edDIASPRAZO->CanFocus()) edDIASPRAZO->SetFocus();
    } else {
        dtDATAINI->SetEnabled(true);
        // Continues without a gap: after a period ending 31/03/2021 the proposal is 01/04/2021. It
        // stays editable, so a later start may be typed.
        dtDATAINI->SetData(ultimo.AddDays(1));
    }
}

// Applies to a stored period the same lock that fcContratoAfterInsert gives a new first one,
// recognising it by its start falling on the admission.
void TfrLancamentoTrabalhoVerdeAmarelo::fcContratoAfterLoadFields(TObject*) {
    const bool naAdmissao = dtDATAINI->GetData() == Admissao();
    dtDATAINI->SetEnabled(!naAdmissao);
    if (naAdmissao && edDIASPRAZO->CanFocus()) edDIASPRAZO->SetFocus();
}

void TfrLancamentoTrabalhoVerdeAmarelo::fcContratoValidateOK(TObject*, bool& inconsistente) {
    // Repeated here because a confirmation need not follow a normal exit from each date. The end
    // is checked only when the start passes.
    if (!ValidaInicio() || !ValidaFim()) {
        inconsistente = true;
        return;
    }
    const TDateTime_VEK inicio = dtDATAINI->GetData();
    const TDateTime_VEK fim = dtDATAFIM->GetData();
    // What is stored is what the dates say.
    edDIASPRAZO->Vale(TDateTime_VEK::DaysBetween_VEK(inicio, fim, true));
    // Must follow the recount above, as it reads the days from the field and not from the dates.
    if (!ValidaDias()) {
        inconsistente = true;
        return;
    }
    const int empresa = edCODEMP->ValorInteger();
    const int colaborador = edCODCOL->ValorInteger();
    const int codigo = edCODCONT->ValorInteger();
    if (contratos_->ContratoExiste(empresa, colaborador, codigo)) return;
    if (contratos_->ExisteContratoNoPeriodo(empresa, colaborador, inicio, fim, codigo)) {
        DlgInfOk(this, "O colaborador já possui contrato ^Verde e ^Amarelo entre o período informado.");
        inconsistente = true;
        return;
    }
    // Limits the whole stretch from the employee's starting date to this end, gaps between periods
    // included, where ValidaDias only adds up days. From 01/01/2020, an end on 31/12/2021 is 730
    // days away and passes; 01/01/2022 is 731 and is refused.
    const TDateTime_VEK primeiro = contratos_->DataInicialContratos(empresa, colaborador, codigo);
    if ((!primeiro.IsEmpty() && fim - primeiro > kDiasMaximos) || fim - inicio > kDiasMaximos) {
        DlgInfOk(this, kLimiteDias);
        inconsistente = true;
    }
}

// The web HR portal hears of the period with its save or its deletion: the manager writes the
// record in that transaction.
void TfrLancamentoTrabalhoVerdeAmarelo::AnexaRegistroPortal() {
    // The record carries the key as it is on screen now, so it has to be attached after the code
    // is settled and before the write.
    contratos_->SetClassNORDASocial(std::make_unique<TClassNORDASocial_Contrato_Verde_Amarelo_Lancamento>(
        edCODEMP->ValorInteger(), edCODCOL->ValorInteger(), edCODCONT->ValorInteger(), kOrigemPortal));
}

void TfrLancamentoTrabalhoVerdeAmarelo::fcContratoBeforeConfirmation(TObject*) { AnexaRegistroPortal(); }

// Runs `geracao` in the save's (or the delete's) transaction: the request lands with the period or
// not at all. A generation that fails takes back only what it wrote and tells why in the list; the
// period is still written.
void TfrLancamentoTrabalhoVerdeAmarelo::GeraNaGravacao(const std::string& falha,
                                                       const std::function<void(Transaction&)>& geracao) {
    // Joins the transaction already pending on contratos_ and neither commits nor rolls it back as
    // a whole; that is left to the save or delete under way.
    Transaction& t = UnitOfWork::TransacaoPendente(*contratos_);
    constexpr const char* kPonto = "EVT_VERDE_AMARELO";
    // Marks the point to return to. Without it, undoing a failed generation would mean losing the
    // period's own write too.
    t.Savepoint(kPonto);
    try {
        geracao(t);
        t.ReleaseSavepoint(kPonto);
    } catch (const std::exception& erro) {
        t.RollbackToSavepoint(kPonto);
        // The prefix says which generation failed and the exception says why. As the exception
        // ends here, the calling hook carries on as if the generation had succeeded.
        InceSocial->Add_Erro(falha + erro.what());
    }
}

// The period's eSocial event: the admission when it starts with the contract (unless another
// screen opened this one, which declares the admission itself), a contract change otherwise.
void TfrLancamentoTrabalhoVerdeAmarelo::fcContratoBeforeApplyUpdates(TObject*) {
    // Cleared before the early return below, so that fcContratoAfterConfirmation cannot show
    // messages left from an earlier save.
    InceSocial->Clear();
    const TDateTime_VEK inicio = dtDATAINI->GetData();
    const bool naAdmissao = inicio == Admissao();
    // Only the admission case is left to the opener; a later period generates its contract change
    // even when another screen opened this one.
    if (naAdmissao && chamador_.Get() != nullptr) return;
    GeraNaGravacao("Evento do eSocial não gerado: ", [&](Transaction& t) {
        std::unique_ptr<TevtPadraoVEK> evento;
        if (naAdmissao)
            evento = std::make_unique<TevtAdmissaoZorel>(Servico<DbContext>(), this);
        else
            evento = std::make_unique<TevtAltContratualZorel>(Servico<DbContext>(), this);
        // Key, date, message list and transaction must all be set before the execution below,
        // which works from them.
        evento->FCodigoEmpresa = edCODEMP->ValorInteger();
        evento->FCodigoColaborador = edCODCOL->ValorInteger();
        evento->FDataEvento = inicio;
        evento->SetInconsistencia(*InceSocial);
        evento->SetTransacao(t);
        evento->ExecuteColCon_Terc(true);
    });
}

// Waits until the confirmation is over, so no dialog holds the transaction open while the user
// reads.
void TfrLancamentoTrabalhoVerdeAmarelo::fcContratoAfterConfirmation(TObject*) { InceSocial->Execute(); }

// Every contract change logged for the month of the deleted period's start goes with it, in the
// transaction that deletes the period: one the government holds is excluded (S-3000), one that
// never reached it is withdrawn.
void TfrLancamentoTrabalhoVerdeAmarelo::fcContratoBeforeDelete(TObject*) {
    InceSocial->Clear();
    // Attached before the check of the start, so a deletion reaches the portal even when there is
    // no event to exclude.
    AnexaRegistroPortal();
    const TDateTime_VEK inicio = dtDATAINI->GetData();
    if (inicio.IsEmpty()) return;
    GeraNaGravacao("Exclusão dos eventos S-2206 não gerada: ", [&](Transaction& t) {
        TevtExclusaoZorel exclusao(Servico<DbContext>(), this);
        exclusao.FCodigoEmpresa = edCODEMP->ValorInteger();
        exclusao.FCodigoColaborador = edCODCOL->ValorInteger();
        // The exclusion works by month, not by day: a period starting 15/06/2021 covers what was
        // logged for June 2021.
        exclusao.FReferencia = inicio.GetAnoMes();
        exclusao.SetInconsistencia(*InceSocial);
        exclusao.SetTransacao(t);
        exclusao.ExecuteDaReferencia(kEvtS2206);
    });
    // Set even if the generation failed, because GeraNaGravacao keeps the error in the list and
    // fcContratoAfterDelete still has to show it.
    excluindo_ = true;
}

void TfrLancamentoTrabalhoVerdeAmarelo::fcContratoAfterDelete(TObject*) {
    // Without a start date no exclusion was tried, so there is no list to show. The flag is
    // lowered before the list opens, so one delete shows it once.
    if (!excluindo_) return;
    excluindo_ = false;
    InceSocial->Execute();
}

void TfrLancamentoTrabalhoVerdeAmarelo::FormShow() {
    TfrDigitacao_Padrao_VEK::FormShow();
    IniciaEmpresaDaSessao(*edCODEMP);
}

}  // namespace pm
