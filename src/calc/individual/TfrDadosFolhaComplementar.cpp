/*
 * Asks for the extra data of a complementary payroll: its link to a normal payroll, the GRRF date
 * and the process behind income of earlier years. FormShow finds the opener through its interface,
 * reads the agreement into acordo_ and fills the controls; the methods that use opener_ depend on
 * that having happened. spConfirmarClick repeats the checks, writes the process data to the
 * opener's engine and gives the rest to ConfirmaInfAdicionais. FormCloseQuery compares the texts
 * with those kept at opening and asks before changes are dropped.
 */
#include "calc/individual/TfrDadosFolhaComplementar.h"

#include "calc/individual/IDadosFolhaComplementar.h"
#include "calc/individual/TControlesVincFN.h"
#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/calculo/TCalculo_FolhaComplementar.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/Events.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TMemo.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolBar.h"
#include "platform/vekcontrols/TBoolean_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols2/TevtAdmissaoZorel.h"

namespace pm {
namespace {

// These values are also the item positions in cbTipoProcesso, so the constructor must add the
// items in this order.
constexpr int kNenhum = 0, kAdministrativo = 1, kJudiciario = 2;
constexpr const char* kProcessoObrigatorio = "O processo selecionado deve ser Administrativo ou Judicial !";
constexpr const char* kCampoObrigatorio = "Campo de preenchimento obrigatório !";
constexpr const char* kAcordoInvalido = "Acordo/convenção coletiva (dissídio) inválido para esse motivo!";
// The agreement kind of the amounts due after the termination.
constexpr int kVerbasAposDesligamento = 5;
// Kinds of complement as TipoFolhaComplementar returns them, and the same codes FormShow puts
// before the names in cbTipoFC.
constexpr int kTipoAcordo = 3, kTipoComplementar = 1;
// Compared with Utf8Length, so the limit is in characters and not in bytes.
constexpr size_t kMaxDescricao = 50;

std::string DataFormatada(const TDateTime_VEK& d) { return d.GetParseToStr(FmtDate); }
std::string MesDaReferencia(int yyyymm) { return TReferencia_VEK(yyyymm).GetParseToStr(FmtMonthYear); }

// The mark is created without a picture; FormShow loads the pictures and hands them out.
TImage* Marca(TfrSimples_VEK& f, std::string_view nome, TWinControl* pai) {
    TImage* i = f.Add<TImage>(nome, pai);
    i->SetHint("campo obrigatório eSocial");
    return i;
}

}  // namespace

TfrDadosFolhaComplementar::TfrDadosFolhaComplementar(TComponent* owner) : TfrSimples_VEK(owner) {
    SetCaption("Informações adicionais da folha complementar");
    tbPadrao = Add<TToolBar>("tbPadrao");
    spConfirmar = Add<TSpeedButton>("spConfirmar", tbPadrao);
    spConfirmar->SetCaption("Confirmar");
    spConfirmar->SetHint("Confirmar as informações adicionais");
    spConfirmar->OnClick = Method(this, &TfrDadosFolhaComplementar::spConfirmarClick);

    lbMotivo = Rotulo(*this, "lbMotivo", "Motivo:", nullptr);
    cbTipoFC = Add<TComboBox>("cbTipoFC");
    lbCODACCONV = Rotulo(*this, "lbCODACCONV", "* ADC:", nullptr);
    edCODACCONV = Add<TEdit_Codigo_Search_VEK>("edCODACCONV");
    edCODACCONV->SetPesquisa("KPX_EMP_TACCONV", "BDCODACCONV", "BDDESCACCONV");
    edCODACCONV->SetMaxLength(4);
    edCODACCONV->SetAceitaZero(true);
    sbCODACCONV = Add<TSpeedButton>("sbCODACCONV");
    sbCODACCONV->SetCaption("...");
    pnCODACCONV = Add<TPanel>("pnCODACCONV");
    // the kind and the agreement come from the screen: they are not edited here
    for (TControl* c : std::initializer_list<TControl*>{lbMotivo, cbTipoFC, lbCODACCONV, edCODACCONV, sbCODACCONV, pnCODACCONV})
        c->Hide();
    // Though hidden and disabled, these two are still filled in FormShow, and the agreement's
    // description is read from edCODACCONV.
    cbTipoFC->SetEnabled(false);
    edCODACCONV->SetEnabled(false);

    // The factory builds the controls of the payroll link and gets two callbacks: one settles
    // which of them are enabled, the other derives the payment date from the reference.
    const TControlesVincFN vinc = TControlesVincFN::Cria(*this, [this] { pAtivaRefVincFN(); }, [this] { UpdateDataVincFN(); });
    pnVincFN = vinc.pnVincFN;
    ckVincFN = vinc.ckVincFN;
    lbRefVincFN = vinc.lbRefVincFN;
    edRefVincFN = vinc.edRefVincFN;
    lbDataVincFN = vinc.lbDataVincFN;
    edDataVincFN = vinc.edDataVincFN;
    lbDataGRRFFC = Rotulo(*this, "lbDataGRRFFC", "Data de pagamento da GRRF:", pnVincFN);
    edDATAGRRFFC = Add<TEdit_Date_Padrao_VEK>("edDATAGRRFFC", pnVincFN);
    edDATAGRRFFC->SetHint("Informar a data em que será feito o pagamento da GRRF");

    gbDadosAdicionaisRRA = Add<TGroupBox>("gbDadosAdicionaisRRA");
    gbDadosAdicionaisRRA->SetCaption("Dados adicionais RRA");
    lbTipoProcesso = Rotulo(*this, "lbTipoProcesso", "Tipo do processo :", gbDadosAdicionaisRRA);
    cbTipoProcesso = Add<TComboBox>("cbTipoProcesso", gbDadosAdicionaisRRA);
    for (const char* item : {"Nenhum", "Administrativo", "Judiciário"}) cbTipoProcesso->Items().Add(item);
    cbTipoProcesso->SetItemIndex(kNenhum);
    imESOTipoProcesso = Marca(*this, "imESOTipoProcesso", gbDadosAdicionaisRRA);
    cbTipoProcesso->OnExit = [this](TObject*) {
        if (cbTipoProcesso->GetExitAcima()) return;
        // A disabled combo may stay on "Nenhum"; only an enabled one demands a choice. Abort
        // leaves the handler before the marks are updated.
        if (TipoProcesso() == kNenhum && cbTipoProcesso->Enabled()) {
            DlgInfOk(this, kProcessoObrigatorio);
            Abort();
        }
        MarcasDoProcesso();
    };
    lbNumeroProcesso = Rotulo(*this, "lbNumeroProcesso", "Número processo :", gbDadosAdicionaisRRA);
    edNumeroProcesso = Add<TEdit>("edNumeroProcesso", gbDadosAdicionaisRRA);
    edNumeroProcesso->SetMaxLength(21);
    imESFNumeroProcesso = Marca(*this, "imESFNumeroProcesso", gbDadosAdicionaisRRA);
    imESONumeroProcesso = Marca(*this, "imESONumeroProcesso", gbDadosAdicionaisRRA);
    edNumeroProcesso->OnExit = [this](TObject*) {
        if (edNumeroProcesso->GetExitAcima()) return;
        // ValidaNumeroProcesso has already shown its message, so only the exit has to be stopped.
        if (!ValidaNumeroProcesso()) Abort();
    };
    lbDescRRA = Rotulo(*this, "lbDescRRA", "Descrição RRA :", gbDadosAdicionaisRRA);
    mmDescRRA = Add<TMemo>("mmDescRRA", gbDadosAdicionaisRRA);
    imESODescricaoRRA = Marca(*this, "imESODescricaoRRA", gbDadosAdicionaisRRA);
    mmDescRRA->OnExit = [this](TObject*) {
        if (mmDescRRA->GetExitAcima()) return;
        const std::string descricao = WithoutControlCharacters(mmDescRRA->Lines().Text());
        // An empty description is refused only when FConsulta is set and a process type is chosen,
        // while the length limit below holds in each case.
        if (FConsulta && (TipoProcesso() == kAdministrativo || TipoProcesso() == kJudiciario) && Trim(descricao).empty()) {
            DlgWarOk(this, kCampoObrigatorio);
            Abort();
        }
        if (Utf8Length(descricao) > kMaxDescricao) {
            DlgWarOk(this, "A descrição deve ter no máximo 50 caracteres !");
            Abort();
        }
        if (descricao != FTextDescRRA) FAlterouDescricaoRRA = true;
    };
    lbTotDespJudicial = Rotulo(*this, "lbTotDespJudicial", "Total despesas judiciais :", gbDadosAdicionaisRRA);
    edTotDespJudicial = Add<TEdit_Numerico_Padrao_VEK>("edTotDespJudicial", gbDadosAdicionaisRRA);
    imESFTotDespJudiciais = Marca(*this, "imESFTotDespJudiciais", gbDadosAdicionaisRRA);
    lbValorDespAdv = Rotulo(*this, "lbValorDespAdv", "Total despesa advogado :", gbDadosAdicionaisRRA);
    edValorDespAdv = Add<TEdit_Numerico_Padrao_VEK>("edValorDespAdv", gbDadosAdicionaisRRA);
    imESFTotDespAdvogado = Marca(*this, "imESFTotDespAdvogado", gbDadosAdicionaisRRA);
    for (TEdit_Numerico_Padrao_VEK* e : {edTotDespJudicial, edValorDespAdv}) {
        e->SetDigitos(9);
        e->SetDecimais(2);
        e->SetAceitaNegativo(false);
        e->SetAceitaVazio(true);
    }
    // This amount is only displayed: LeAcordo fills it from the agreement, and HabilitaRRA leaves
    // it out of the controls it enables.
    edValorDespAdv->SetEnabled(false);
}

void TfrDadosFolhaComplementar::SetListaObj(const TListaObj& lista) {
    TfrSimples_VEK::SetListaObj(lista);
    // Without a first entry FExisteFolha keeps its value, whereas FConsulta falls back to false
    // when the second is missing.
    if (const auto* existe = lista.Count() > 0 ? lista.As<TBoolean_VEK>(0) : nullptr) FExisteFolha = existe->GetValor();
    const auto* consulta = lista.Count() > 1 ? lista.As<TBoolean_VEK>(1) : nullptr;
    FConsulta = consulta != nullptr && consulta->GetValor();
}

// A combo with nothing selected has index -1, which counts as no process.
int TfrDadosFolhaComplementar::TipoProcesso() const { return cbTipoProcesso->ItemIndex() < 0 ? kNenhum : cbTipoProcesso->ItemIndex(); }

TConsultaFolhaComplementarIndividual TfrDadosFolhaComplementar::Consulta() const {
    // Built anew for each call from the opener's current company and employee, so opener_ must
    // already be set.
    return TConsultaFolhaComplementarIndividual(Servico<DbContext>(), opener_->CodEmpFC(), opener_->CodColFC());
}

std::optional<TfrDadosFolhaComplementar::TAcordo> TfrDadosFolhaComplementar::LeAcordo(int codigo) const {
    // Codes below 1 mean no agreement and spare the query. When one is found, its lawyers' costs
    // also go to the screen, so the call does more than read.
    if (codigo < 1) return std::nullopt;
    std::optional<TAcordo> a = Consulta().Acordo(codigo);
    if (a) edValorDespAdv->SetValor(a->despesasAdvogados);
    return a;
}

void TfrDadosFolhaComplementar::HabilitaRRA(bool habilita) {
    // The enabled state set here is also read as a condition later: spConfirmarClick checks the
    // process and passes it to the engine only while cbTipoProcesso is enabled.
    for (TControl* c : std::initializer_list<TControl*>{gbDadosAdicionaisRRA, lbTipoProcesso, cbTipoProcesso, lbNumeroProcesso,
                                                        edNumeroProcesso, lbDescRRA, mmDescRRA, lbTotDespJudicial,
                                                        edTotDespJudicial})
        c->SetEnabled(habilita);
}

void TfrDadosFolhaComplementar::FormShow() {
    opener_ = dynamic_cast<IDadosFolhaComplementar*>(Owner());
    // The form works only under an owner that implements the interface; for any other it stops
    // before the first use of opener_.
    if (opener_ == nullptr) {
        DlgInfOk(this, kSemTela);
        Abort();
    }
    FAlterouNumeroProcesso = FAlterouDescricaoRRA = FValidaSaidaForm = false;
    // The count keeps the items from doubling when the form is shown again: the first time it is
    // 0, 1 and 2 and all three are added, afterwards it is 3 and none is.
    for (const auto& [codigo, nome] : {std::pair(1, "Complementar"), std::pair(3, "Acordo/convenção coletiva (dissídio)"),
                                       std::pair(5, "Parcelas complementares conhecidas após o fechamento da folha")})
        if (cbTipoFC->Items().Count() < 3) cbTipoFC->Items().Add(std::to_string(codigo) + " - " + nome);
    acordo_ = LeAcordo(opener_->CodigoAcConv());
    if (acordo_) edCODACCONV->Vale(acordo_->codigo);
    const int tipo = opener_->TipoFolhaComplementar();
    const int refVinc = opener_->RefVincFN();
    // where the complement is paid: inside a normal payroll, or on its own date
    if (!acordo_) {
        if (refVinc != 0 && tipo == kTipoAcordo) {
            ckVincFN->SetChecked(true);
            edRefVincFN->SetData_AnoMesBD(refVinc);
        } else {
            edDataVincFN->SetData(opener_->PagamentoFC());
            edRefVincFN->Clear();
        }
    } else if (acordo_->pagamento == 1 || refVinc != 0) {
        // An agreement with payment 1 and no reference leaves the box unticked here; pAtivaVincFN,
        // called further down, ticks it and locks it.
        ckVincFN->SetChecked(refVinc != 0);
        if (refVinc != 0) edRefVincFN->SetData_AnoMesBD(refVinc);
    } else {
        edDataVincFN->SetData(acordo_->dataPagamento);
        edRefVincFN->Clear();
    }
    // Set to false before the person can act. This form never sets it to true itself, so a
    // cancelled dialog leaves it false.
    opener_->SetDeveContinuarFC(false);
    TfrSimples_VEK::FormShow();
    {
        TevtAdmissaoZorel marcas(Servico<DbContext>(), this);
        const std::string obrigatorio = marcas.CarregaImagemCampoEsocial(TevtAdmissaoZorel::TMarcaCampo::Obrigatorio);
        const std::string opcional = marcas.CarregaImagemCampoEsocial(TevtAdmissaoZorel::TMarcaCampo::Opcional);
        for (TImage* i : {imESOTipoProcesso, imESONumeroProcesso, imESODescricaoRRA}) i->SetPicture(obrigatorio);
        for (TImage* i : {imESFNumeroProcesso, imESFTotDespJudiciais, imESFTotDespAdvogado}) i->SetPicture(opcional);
    }

    // The kinds 1, 3 and 5 become the positions 0, 1 and 2; any other kind selects nothing.
    cbTipoFC->SetItemIndex(tipo == 1 ? 0 : tipo == 3 ? 1 : tipo == 5 ? 2 : -1);
    // Everything starts disabled. Without an agreement, income of an earlier year enables it
    // again, here or in ProcessoGravado; with an agreement the data are shown but stay locked.
    HabilitaRRA(false);
    // The engine's amount is only the starting value: a stored process that has costs, or an
    // agreement, replaces it below.
    edTotDespJudicial->SetValor(opener_->MotorFC().FTotalDespJud);
    if (!acordo_) {
        imESONumeroProcesso->Hide();
        // A loaded payroll takes its process from what was stored, while a new one takes it from
        // the engine, which may hold data of an earlier confirmation.
        if (opener_->Carrego()) ProcessoGravado();
        else if (opener_->EhRRA()) {
            // income of an earlier year carries its process: administrative unless told otherwise
            HabilitaRRA(true);
            const TCalculo_FolhaComplementar& motor = opener_->MotorFC();
            cbTipoProcesso->SetItemIndex(motor.FTipoProcesso == kNenhum ? kAdministrativo : motor.FTipoProcesso);
            edNumeroProcesso->SetText(motor.FNumeroProcesso);
            mmDescRRA->SetText(motor.FDescricaoRRA);
        } else {
            cbTipoProcesso->SetItemIndex(kNenhum);
        }
    } else {
        pnCODACCONV->SetCaption(edCODACCONV->Descricao());
        cbTipoProcesso->SetItemIndex(acordo_->tipoProcesso);
        edNumeroProcesso->SetText(acordo_->numeroProcesso);
        mmDescRRA->SetText(acordo_->descricaoRRA);
        edTotDespJudicial->SetValor(acordo_->despesasJudiciais);
        MarcasDoProcesso();
    }
    // Kept after the controls are filled, so that the loaded texts do not count as changes made by
    // the person.
    FTextProcesso = edNumeroProcesso->Text();
    FTextDescRRA = mmDescRRA->Lines().Text();
    DataGRRF();
    // Runs after the link controls are filled, because it may change the tick and clear the
    // reference they were given.
    pAtivaVincFN();
    // the control the person starts on: Enter there confirms the dialog
    FFirstCtrl = ActiveControl() != nullptr && ActiveControl()->CanFocus() ? ActiveControl() : FindNextControl(nullptr, true);
    if (FFirstCtrl != nullptr && ActiveControl() != FFirstCtrl) SetActiveControl(FFirstCtrl);
}

// Enter on the first control confirms, once the control's own check has passed: the focus leaves it
// to run the check and comes back. (Our combo boxes keep no open list that Enter would close.)
void TfrDadosFolhaComplementar::FormKeyDown(uint16_t& key, TShiftState shift) {
    TfrSimples_VEK::FormKeyDown(key, shift);
    if (key != VK_RETURN || !shift.Empty() || FFirstCtrl == nullptr || FocusedControl() != FFirstCtrl) return;
    // The key is marked as used before the focus moves, so it stays used even when the control
    // refuses to let go.
    key = 0;
    // When the focus does not leave, or the exit check aborts, the click below is not reached.
    if (!SelectNext(FFirstCtrl, true) || FocusedControl() == FFirstCtrl) return;
    FFirstCtrl->SetFocus();
    spConfirmar->Click();
}

// A stored complement of an earlier year shows its process as the complement keeps it.
void TfrDadosFolhaComplementar::ProcessoGravado() {
    // The stored process is found by competence and payment date. Without one the method leaves
    // the group disabled and the texts as they are.
    const std::optional<TConsultaFolhaComplementarIndividual::TProcesso> processo =
        Consulta().ProcessoGravado(opener_->CompetenciaFC(), opener_->PagamentoFC().ToInt());
    if (!processo) return;
    if (opener_->EhRRA()) {
        HabilitaRRA(true);
        cbTipoProcesso->SetItemIndex(processo->tipo == kNenhum ? kAdministrativo : processo->tipo);
        if (processo->despesasJudiciais) edTotDespJudicial->SetValor(*processo->despesasJudiciais);
    } else {
        cbTipoProcesso->SetItemIndex(kNenhum);
    }
    const TCalculo_FolhaComplementar& motor = opener_->MotorFC();
    // Number and description come from the engine as a pair as soon as either is filled. With a
    // number and no description there, the memo is left empty even if a description is stored.
    const bool doMotor = !motor.FNumeroProcesso.empty() || !motor.FDescricaoRRA.empty();
    edNumeroProcesso->SetText(doMotor ? motor.FNumeroProcesso : processo->numero);
    mmDescRRA->SetText(doMotor ? motor.FDescricaoRRA : processo->descricaoRRA.value_or(std::string()));
}

// The GRRF of a termination that carries it is paid on a date of the complement's own.
void TfrDadosFolhaComplementar::DataGRRF() {
    const TDateTime_VEK rescisao = Consulta().RescisaoComGRRF();
    const TDateTime_VEK pagamento = opener_->PagamentoFC();
    // A payment on the termination date itself qualifies: with a termination on 10 March, 10 March
    // enables the date and 9 March does not.
    const bool comGRRF = !rescisao.IsEmpty() && !(pagamento < rescisao);
    lbDataGRRFFC->SetEnabled(comGRRF);
    edDATAGRRFFC->SetEnabled(comGRRF);
    // The date is mandatory exactly when the termination calls for it. It starts with the one the
    // opener already holds, or else with the payment date.
    edDATAGRRFFC->SetAceitaVazio(!comGRRF);
    if (comGRRF) edDATAGRRFFC->SetData(opener_->DataGRRF().IsEmpty() ? pagamento : opener_->DataGRRF());
    else edDATAGRRFFC->Clear();
}

void TfrDadosFolhaComplementar::MarcasDoProcesso() {
    // With "Nenhum" neither branch runs and both marks stay as they were.
    if (TipoProcesso() == kAdministrativo) {
        imESFNumeroProcesso->Show();
        imESONumeroProcesso->Hide();
    } else if (TipoProcesso() == kJudiciario) {
        imESFNumeroProcesso->Hide();
        imESONumeroProcesso->Show();
    }
}

void TfrDadosFolhaComplementar::pAtivaVincFN() {
    // The person may choose the link only for an agreement of type "F" whose payment is below 1.
    // Payment 1 or 2 gives a ticked, locked box, and any other case an unticked, locked one.
    const bool habilita = acordo_ && acordo_->tipo == "F" && acordo_->pagamento < 1;
    ckVincFN->SetEnabled(habilita);
    if (!habilita) {
        ckVincFN->SetChecked(false);
        if (acordo_ && (acordo_->pagamento == 1 || acordo_->pagamento == 2)) ckVincFN->SetChecked(true);
    }
    // Comes last because it reads both the tick and the enabled state settled above.
    pAtivaRefVincFN();
}

void TfrDadosFolhaComplementar::pAtivaRefVincFN() {
    const bool habilita = ckVincFN->Checked() && ckVincFN->Enabled();
    lbRefVincFN->SetEnabled(habilita);
    edRefVincFN->SetEnabled(habilita);
    // Only an unticked box clears the reference. A ticked but locked one keeps it, since
    // spConfirmarClick still reads it.
    if (!habilita && !ckVincFN->Checked()) edRefVincFN->Clear();
    UpdateDataVincFN();
}

void TfrDadosFolhaComplementar::UpdateDataVincFN() {
    const int ref = edRefVincFN->GetData_AnoMesBD();
    // Without a reference there is nothing to derive, and the date already shown stays.
    if (ref == 0) return;
    edDataVincFN->SetData(
        TCalculo_FolhaComplementar::RetornaDataVincFN(Servico<DbContext>(), opener_->CodEmpFC(), opener_->CodColFC(), ref, 0));
}

bool TfrDadosFolhaComplementar::ValidaNumeroProcesso() {
    // Only the length is checked. An administrative number may be empty or have 17 or 21
    // characters; a judicial one needs exactly 20, so an empty one is refused. Without a process
    // type any length passes.
    const size_t tamanho = Utf8Length(edNumeroProcesso->Text());
    const int tipo = TipoProcesso();
    std::string recusa;
    if (tipo == kAdministrativo && tamanho != 0 && tamanho != 17 && tamanho != 21)
        recusa = "Número de processo, quando administrativo, deve ter 17 ou 21 dígitos.";
    else if (tipo == kJudiciario && tamanho != 20)
        recusa = "Número de processo, quando judicial, deve ter 20 dígitos.";
    // Set on both outcomes, so a corrected number also loses its mark.
    edNumeroProcesso->SetInconsistente(!recusa.empty());
    if (!recusa.empty()) {
        DlgWarOk(this, recusa);
        return false;
    }
    if (edNumeroProcesso->Text() != FTextProcesso) FAlterouNumeroProcesso = true;
    return true;
}

bool TfrDadosFolhaComplementar::Recusa(const std::string& mensagem, TWinControl* foco, bool aviso) {
    if (aviso) DlgWarOk(this, mensagem);
    else DlgInfOk(this, mensagem);
    // The focus moves after the message is closed. Without a control to go to, it stays where it
    // is.
    if (foco != nullptr && foco->CanFocus()) foco->SetFocus();
    return false;
}

void TfrDadosFolhaComplementar::spConfirmarClick(TObject*) {
    const int empresa = opener_->CodEmpFC(), colaborador = opener_->CodColFC(), competencia = opener_->CompetenciaFC();
    const int tipo = opener_->TipoFolhaComplementar();
    const TDateTime_VEK inicioCompetencia = TReferencia_VEK(competencia).GetPriDiaToDate();
    // 1. the payment date: the screen's, or the agreement's when it pays the complement
    TDateTime_VEK pagamento = opener_->PagamentoFC();
    // An agreement replaces the screen's date: with its own payment date when no reference is
    // filled, or with the date derived from the linked payroll.
    if (acordo_) pagamento = edRefVincFN->IsEmpty() ? acordo_->dataPagamento : edDataVincFN->GetData();
    // 2. the checks, each stopping at its refusal
    if (tipo == kTipoAcordo && !acordo_)
        return (void)Recusa("Código do acordo/convenção coletiva (dissídio) não informado!");
    if (acordo_) {
        // Agreement kind 5 and complement kind 1 go only together. Kind 5 also needs a
        // termination, with payment on or after its date; any other agreement refuses complement
        // kind 1.
        if (acordo_->codigoTipo == kVerbasAposDesligamento) {
            if (tipo != kTipoComplementar) return (void)Recusa(kAcordoInvalido);
            const std::optional<TConsultaFolhaComplementarIndividual::TRescisao> ultima = Consulta().UltimaRescisao();
            if (!ultima || ultima->data.IsEmpty())
                return (void)Recusa("Somente é permitido utilizar o tipo de complementar “^F- Outras verbas de natureza salarial ou não salarial devidas após o desligamento” para colaboradores com rescisão.");
            const TDateTime_VEK rescisao = ultima->data;
            if (pagamento < rescisao)
                return (void)Recusa("Data de pagamento (" + DataFormatada(pagamento) + ") não pode ser anterior à data de desligamento (" +
                                    DataFormatada(rescisao) + ")!");
        } else if (tipo == kTipoComplementar) {
            return (void)Recusa(kAcordoInvalido);
        }
        // Both sides are year and month as one number: for competence 202404 an effect in 202404
        // passes and one in 202405 is refused. An agreement without an effect date skips the
        // check.
        if (!acordo_->efeito.IsEmpty() && acordo_->efeito.GetAnoMes() > competencia)
            return (void)Recusa("Data de efeito (" + DataFormatada(acordo_->efeito) + ") não pode ser maior que a referência da folha normal (" +
                                MesDaReferencia(competencia) + ")!");
        if (edRefVincFN->Enabled()) {
            const int refVinc = edRefVincFN->GetData_AnoMesBD();
            // The linked payroll must be later than the competence: for 202404, the reference
            // 202404 is refused and 202405 passes. An empty field reads as 0 and is refused too.
            if (refVinc <= competencia)
                return (void)Recusa("O pagamento na folha normal (" + MesDaReferencia(refVinc) + ") não pode ser menor que a referência da folha normal (" +
                                        MesDaReferencia(competencia) + ").",
                                    edRefVincFN);
            const std::optional<TConsultaFolhaComplementarIndividual::TRescisao> ultima = Consulta().UltimaRescisao();
            // The month of the termination itself is still accepted; a termination without a
            // reference sets no limit.
            if (ultima && ultima->referencia && *ultima->referencia < refVinc)
                return (void)Recusa("O pagamento na folha normal não pode ser posterior ao desligamento (" +
                                        DataFormatada(ultima->data) + ").",
                                    edRefVincFN);
        }
        if (pagamento < inicioCompetencia)
            return (void)Recusa("Data de pagamento (" + DataFormatada(pagamento) + ") não pode ser menor que a referência da folha normal (" +
                                MesDaReferencia(competencia) + ")!");
    }
    if (edDATAGRRFFC->Enabled() && !edDATAGRRFFC->IsEmpty() && edDATAGRRFFC->ValidaData() &&
        edDATAGRRFFC->GetData() < opener_->PagamentoFC())
        return (void)Recusa("A data de pagamento da ^GRRF não pode ser inferior a data de pagamento da folha complementar!",
                            edDATAGRRFFC);
    // Only a changed date is looked up. With the date unchanged, the payroll found could be the
    // very one being edited.
    if (pagamento != opener_->PagamentoFC() && opener_->PossuiCalculo(empresa, colaborador, competencia, pagamento.ToInt()))
        return (void)Recusa("Já existe folha complementar com pagamento em " + DataFormatada(pagamento) + ".");
    if (TipoProcesso() == kNenhum && cbTipoProcesso->Enabled()) return (void)Recusa(kProcessoObrigatorio, cbTipoProcesso);
    // ValidaNumeroProcesso has already told the person why, so Recusa would show a second message;
    // only the focus is moved.
    if (cbTipoProcesso->Enabled() && !ValidaNumeroProcesso()) return (void)(edNumeroProcesso->CanFocus() ? edNumeroProcesso->SetFocus() : void());
    const std::string descricao = WithoutControlCharacters(mmDescRRA->Lines().Text());
    // The memo's exit checks are repeated because the person may confirm without ever having
    // entered it.
    if (FConsulta && (TipoProcesso() == kAdministrativo || TipoProcesso() == kJudiciario) && Trim(descricao).empty())
        return (void)Recusa(kCampoObrigatorio, mmDescRRA, true);
    if (Utf8Length(descricao) > kMaxDescricao)
        return (void)Recusa("A descrição deve ter no máximo 50 caracteres !", mmDescRRA, true);
    // 3. accepted: the process data reach the engine, the screen takes the rest
    if (FConsulta && (edNumeroProcesso->Text() != FTextProcesso || descricao != FTextDescRRA)) FValidaSaidaForm = true;
    if (edNumeroProcesso->Text() != FTextProcesso || descricao != FTextDescRRA) {
        FAlterouNumeroProcesso = FAlterouDescricaoRRA = true;
        FValidaSaidaForm = true;
    }
    TCalculo_FolhaComplementar& motor = opener_->MotorFC();
    // A disabled group writes no process and empty texts, so that values the engine held before do
    // not survive the confirmation.
    motor.FTipoProcesso = cbTipoProcesso->Enabled() ? TipoProcesso() : kNenhum;
    motor.FNumeroProcesso = cbTipoProcesso->Enabled() ? edNumeroProcesso->Text() : std::string();
    motor.FDescricaoRRA = cbTipoProcesso->Enabled() ? descricao : std::string();
    motor.FTotalDespJud = edTotDespJudicial->Enabled() && edTotDespJudicial->ValidaValor() ? edTotDespJudicial->GetValor()
                                                                                           : Currency();
    // Set on every accepted confirmation; without it FormCloseQuery could ask about abandoning
    // changes that were just handed over.
    FValidaSaidaForm = true;
    const TDateTime_VEK grrf = edDATAGRRFFC->Enabled() && edDATAGRRFFC->ValidaData() ? edDATAGRRFFC->GetData() : TDateTime_VEK();
    // No agreement goes as code 0, an empty reference as 0 and a GRRF that does not apply as an
    // empty date. The opener has all of it before the modal result is set.
    opener_->ConfirmaInfAdicionais(tipo, acordo_ ? acordo_->codigo : 0, grrf, edRefVincFN->GetData_AnoMesBD(), pagamento);
    SetModalResult(mrOk);
}

void TfrDadosFolhaComplementar::FormCloseQuery(bool& canClose) {
    TfrSimples_VEK::FormCloseQuery(canClose);
    // Nothing is asked when the base has already refused to close, after a confirmation, or when
    // FConsulta is not set.
    if (!canClose || FValidaSaidaForm || !FConsulta) return;
    const std::string descricao = WithoutControlCharacters(mmDescRRA->Lines().Text());
    const bool alterou = FAlterouNumeroProcesso || FAlterouDescricaoRRA || edNumeroProcesso->Text() != FTextProcesso ||
                         descricao != FTextDescRRA;
    if (!alterou) return;
    // Any answer but yes, closing the question included, keeps the form open and returns to the
    // process number.
    if (MessageDlgVEK(this, "Deseja abandonar sem gravar as alterações ?", TMsgDlgType::mtConfirmation,
                      {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}) != mrYes) {
        canClose = false;
        if (edNumeroProcesso->CanFocus()) edNumeroProcesso->SetFocus();
    }
}

}  // namespace pm
