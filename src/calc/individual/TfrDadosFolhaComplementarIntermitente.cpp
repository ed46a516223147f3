/*
 * Drives a modal dialog that completes a complementary payroll with its kind, its agreement, an
 * optional link to a later normal payroll and the GRRF payment date. The owning screen is reached
 * only through opener_, which FormShow sets and nearly every other step relies on. Values then
 * flow one way: the kind decides whether an agreement may be entered, the agreement decides
 * whether a link is allowed, and the linked month decides the payment date shown. Confirma checks
 * the whole set again and hands it to the owner in a single call, so a refused confirmation passes
 * it none of the values.
 */
#include "calc/individual/TfrDadosFolhaComplementarIntermitente.h"

#include "calc/individual/IDadosFolhaComplementar.h"
#include "calc/individual/TControlesVincFN.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/calculo/TCalculo_FolhaComplementar.h"
#include "platform/paycontrols/guias/TGPSEmitidosFolhaVEKMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/Events.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/TBoolean_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {
namespace {

// Register codes, to be compared with TipoEscolhido and not with the combo's position.
constexpr int kTipoFCComplementar = 1, kTipoFCAcordo = 3;
// The agreement kind of the amounts due after the termination.
constexpr int kAcordoVerbasAposDesligamento = 5;
// Value of an agreement's payment option; Confirma refuses an agreement that carries it.
constexpr int kPagamentoFolhaNormal = 1;
constexpr const char* kMotivoAcordoInvalido = "Acordo/convenção coletiva (dissídio) inválido para esse motivo!";

std::string DataExibida(const TDateTime_VEK& d) { return d.GetParseToStr(FmtDate); }
std::string MesExibido(int yyyymm) { return TReferencia_VEK(yyyymm).GetParseToStr(FmtMonthYear); }

}  // namespace

// Only builds and wires the controls. opener_ is not known until FormShow, so nothing about the
// employee can be read here.
TfrDadosFolhaComplementarIntermitente::TfrDadosFolhaComplementarIntermitente(TComponent* owner)
    : TfrDadosComplementaresPadrao(owner) {
    SetCaption("Informações adicionais da folha complementar");
    spConfirmar->SetHint("Confirmar as informações adicionais");
    lbMotivo = Rotulo(*this, "lbMotivo", "Motivo:");
    cbTipoFC = Add<TComboBox>("cbTipoFC");
    cbTipoFC->SetStyle(TComboBoxStyle::csDropDownList);
    cbTipoFC->OnSelect = Method(this, &TfrDadosFolhaComplementarIntermitente::cbTipoFCSelect);
    lbCODACCONV = Rotulo(*this, "lbCODACCONV", "* ADC:");
    edCODACCONV = Add<TEdit_Codigo_Search_VEK>("edCODACCONV");
    edCODACCONV->SetPesquisa("KPX_EMP_TACCONV", "BDCODACCONV", "BDDESCACCONV");
    edCODACCONV->SetMaxLength(4);
    // Zero and empty both pass the field's own check and LeAcordo reads both as no agreement.
    // Whether one is required depends on the kind, so Confirma makes that test.
    edCODACCONV->SetAceitaZero(true);
    edCODACCONV->SetAceitaVazio(true);
    // a changed agreement decides again whether it may be paid inside a normal payroll
    edCODACCONV->OnChange = [this](TObject*) {
        // The focus test limits this to changes made while the person is in the field. When
        // FormShow fills the code it calls pAtivaVincFN itself, once everything is loaded.
        if (FocusedControl() == edCODACCONV) pAtivaVincFN();
    };
    pnCODACCONV = Add<TPanel>("pnCODACCONV");
    sbCODACCONV = Add<TSpeedButton>("sbCODACCONV");
    sbCODACCONV->SetCaption("...");
    sbCODACCONV->OnClick = [this](TObject*) { edCODACCONV->AbreConsulta(); };
    lbDataGRRFFC = Rotulo(*this, "lbDataGRRFFC", "Data de pagamento da GRRF:");
    edDATAGRRFFC = Add<TEdit_Date_Padrao_VEK>("edDATAGRRFFC");
    edDATAGRRFFC->SetHint("Informar a data em que será feito o pagamento da GRRF");

    // The two callbacks tie the link controls to the cascade: one refreshes the month, the other
    // the payment date. The returned struct is local; only its pointers are kept.
    const TControlesVincFN vinc = TControlesVincFN::Cria(*this, [this] { pAtivaRefVincFN(); }, [this] { UpdateDataVincFN(); });
    pnVincFN = vinc.pnVincFN;
    ckVincFN = vinc.ckVincFN;
    lbRefVincFN = vinc.lbRefVincFN;
    edRefVincFN = vinc.edRefVincFN;
    lbDataVincFN = vinc.lbDataVincFN;
    edDataVincFN = vinc.edDataVincFN;
}

void TfrDadosFolhaComplementarIntermitente::SetListaObj(const TListaObj& lista) {
    TfrDadosComplementaresPadrao::SetListaObj(lista);
    // Without a TBoolean_VEK in the first position FExisteFolha keeps its value.
    if (const auto* existe = lista.Count() > 0 ? lista.As<TBoolean_VEK>(0) : nullptr) FExisteFolha = existe->GetValor();
    // a stored complement keeps its kind
    lbMotivo->SetEnabled(!FExisteFolha);
    cbTipoFC->SetEnabled(!FExisteFolha);
}

// Turns the combo position into the register code stored at the same position in tipos_. With
// tipos_ holding 1, 2, 3, position 2 gives 3; no selection gives 0.
int TfrDadosFolhaComplementarIntermitente::TipoEscolhido() const {
    const int i = cbTipoFC->ItemIndex();
    return i < 0 || static_cast<size_t>(i) >= tipos_.size() ? 0 : tipos_[static_cast<size_t>(i)];
}

// Built anew on each call from the owner's current company and employee codes. opener_ must
// already be set.
TConsultaFolhaComplementarIndividual TfrDadosFolhaComplementarIntermitente::Consulta() const {
    return TConsultaFolhaComplementarIndividual(Servico<DbContext>(), opener_->CodEmpFC(), opener_->CodColFC());
}

// Empty when no positive code is typed or the owner is not known yet; otherwise whatever the query
// finds for the code.
std::optional<TfrDadosFolhaComplementarIntermitente::TAcordo> TfrDadosFolhaComplementarIntermitente::LeAcordo() const {
    const int codigo = edCODACCONV->ValorInformado() ? edCODACCONV->ValorInteger() : 0;
    if (codigo < 1 || opener_ == nullptr) return std::nullopt;
    return Consulta().Acordo(codigo);
}

void TfrDadosFolhaComplementarIntermitente::FormShow() {
    opener_ = dynamic_cast<IDadosFolhaComplementar*>(Owner());
    if (opener_ == nullptr) {
        DlgInfOk(this, kSemTela);
        Abort();
    }
    // the kinds of complement, as their register lists them
    if (tipos_.empty()) {
        // Each pass adds to tipos_ and to the combo together, which keeps their positions equal;
        // TipoEscolhido depends on that. The list is filled once, so showing the form again does
        // not duplicate it.
        for (const auto& [codigo, descricao] : TGPSEmitidosFolhaVEKMGR::CreateMGR(Servico<DbContext>(), this, false)->TiposFolhaComplementar()) {
            tipos_.push_back(codigo);
            cbTipoFC->Items().Add(std::to_string(codigo) + " - " + descricao);
        }
    }
    // Reset at every opening, so that a go-ahead from an earlier one does not remain.
    opener_->SetDeveContinuarFC(false);
    if (opener_->IntermitenteFC()) {
        // a call's complement is paid on its own date only
        ckVincFN->SetChecked(false);
        pnVincFN->Hide();
    } else if (opener_->RefVincFN() != 0) {
        ckVincFN->SetChecked(true);
        edRefVincFN->SetData_AnoMesBD(opener_->RefVincFN());
    }
    // The box follows the month field: an owner's month of 202405 has filled it and leaves the box
    // checked.
    ckVincFN->SetChecked(!edRefVincFN->IsEmpty());
    TfrDadosComplementaresPadrao::FormShow();

    const int tipo = opener_->TipoFolhaComplementar();
    // A kind that is not in the list changes no selection; Confirma refuses when nothing is
    // selected.
    for (size_t i = 0; i < tipos_.size(); ++i)
        if (tipos_[i] == tipo) cbTipoFC->SetItemIndex(static_cast<int>(i));
    if (opener_->CodigoAcConv() > 0) edCODACCONV->Vale(opener_->CodigoAcConv());
    pnCODACCONV->SetCaption(edCODACCONV->Descricao());
    DataGRRF();
    HabilitaAcordo();
    // Must come after the agreement is loaded: with no agreement in the field it would uncheck the
    // box and erase the linked month set above.
    pAtivaVincFN();
    // the control the person starts on: Enter there confirms the dialog
    FFirstCtrl = ActiveControl() != nullptr && ActiveControl()->CanFocus() ? ActiveControl() : FindNextControl(nullptr, true);
    if (FFirstCtrl != nullptr && ActiveControl() != FFirstCtrl) SetActiveControl(FFirstCtrl);
}

// The GRRF date is asked when the worker's termination carries a GRRF and the complement is paid
// on or after it.
void TfrDadosFolhaComplementarIntermitente::DataGRRF() {
    // With a termination on 10 May, a payment on 10 May or later enables the date, while one on 9
    // May disables and clears it.
    const TDateTime_VEK rescisao = Consulta().RescisaoComGRRF();
    const TDateTime_VEK pagamento = opener_->PagamentoFC();
    const bool comGRRF = !rescisao.IsEmpty() && !(pagamento < rescisao);
    lbDataGRRFFC->SetEnabled(comGRRF);
    edDATAGRRFFC->SetEnabled(comGRRF);
    edDATAGRRFFC->SetAceitaVazio(!comGRRF);
    // A date the owner already holds wins; the complement's payment date is only the default.
    if (comGRRF) edDATAGRRFFC->SetData(opener_->DataGRRF().IsEmpty() ? pagamento : opener_->DataGRRF());
    else edDATAGRRFFC->Clear();
}

void TfrDadosFolhaComplementarIntermitente::HabilitaAcordo() {
    const bool habilita = TipoEscolhido() == kTipoFCAcordo && !FExisteFolha;
    for (TControl* c : std::initializer_list<TControl*>{lbCODACCONV, edCODACCONV, sbCODACCONV}) c->SetEnabled(habilita);
    // On a new complement a kind without agreement also drops the typed code, so LeAcordo finds
    // none. A stored complement keeps its code visible though locked.
    if (!habilita && !FExisteFolha) {
        edCODACCONV->Clear();
        pnCODACCONV->SetCaption("");
    }
}

void TfrDadosFolhaComplementarIntermitente::cbTipoFCSelect(TObject*) {
    if (!FExisteFolha) HabilitaAcordo();
    // the first and the third kinds are never paid inside a normal payroll
    const int i = cbTipoFC->ItemIndex();
    // The test is on combo positions, so it depends on the order in which FormShow filled the
    // list.
    if (i == 0 || i == 2) {
        ckVincFN->SetEnabled(false);
        ckVincFN->SetChecked(false);
        pAtivaRefVincFN();
    }
}

void TfrDadosFolhaComplementarIntermitente::pAtivaVincFN() {
    const std::optional<TAcordo> acordo = LeAcordo();
    // The link needs an agreement, of a type other than "F", and a visible panel; FormShow hides
    // the panel for an intermittent call.
    const bool habilita = acordo && acordo->tipo != "F" && pnVincFN->Visible();
    ckVincFN->SetEnabled(habilita);
    if (!habilita) ckVincFN->SetChecked(false);
    pAtivaRefVincFN();
}

void TfrDadosFolhaComplementarIntermitente::pAtivaRefVincFN() {
    const bool habilita = ckVincFN->Checked();
    lbRefVincFN->SetEnabled(habilita);
    edRefVincFN->SetEnabled(habilita);
    // Cleared before the date is refreshed, so that UpdateDataVincFN sees no month and empties the
    // date too.
    if (!habilita) edRefVincFN->Clear();
    UpdateDataVincFN();
}

// The date the linked normal payroll pays: the termination's when it is the termination's month,
// else the stored normal payroll's.
void TfrDadosFolhaComplementarIntermitente::UpdateDataVincFN() {
    const int ref = edRefVincFN->IsEmpty() ? 0 : edRefVincFN->GetData_AnoMesBD();
    if (ref == 0 || opener_ == nullptr) {
        edDataVincFN->Clear();
        return;
    }
    const std::optional<TConsultaFolhaComplementarIndividual::TRescisao> ultima = Consulta().UltimaRescisao();
    // A termination in the linked month but without a payment date falls through to the stored
    // payroll's date.
    if (ultima && ultima->referencia == ref && !ultima->pagamento.IsEmpty()) {
        edDataVincFN->SetData(ultima->pagamento);
        return;
    }
    edDataVincFN->SetData(
        TCalculo_FolhaComplementar::RetornaDataVincFN(Servico<DbContext>(), opener_->CodEmpFC(), opener_->CodColFC(), ref, 0));
}

// Enter on the first control confirms, once the control's own check has passed: the focus leaves it
// to run the check and comes back.
void TfrDadosFolhaComplementarIntermitente::FormKeyDown(uint16_t& key, TShiftState shift) {
    // The base handler runs first; if it consumes the key by changing it, nothing more happens
    // here.
    TfrDadosComplementaresPadrao::FormKeyDown(key, shift);
    if (key != VK_RETURN || !shift.Empty() || FFirstCtrl == nullptr || FocusedControl() != FFirstCtrl) return;
    key = 0;
    // If the focus cannot leave the control, there is no confirmation and the person stays on it.
    if (!SelectNext(FFirstCtrl, true) || FocusedControl() == FFirstCtrl) return;
    FFirstCtrl->SetFocus();
    spConfirmar->Click();
}

// Returns false so that Confirma can show the message and stop in one statement. The focus moves
// only if the control can take it, since a refusal may point at a disabled field.
bool TfrDadosFolhaComplementarIntermitente::Recusa(const std::string& mensagem, TWinControl* foco) {
    DlgInfOk(this, mensagem);
    if (foco != nullptr && foco->CanFocus()) foco->SetFocus();
    return false;
}

// Runs the checks in order and stops at the first refusal. The owner is only read until the final
// call, and true means that call was made.
bool TfrDadosFolhaComplementarIntermitente::Confirma() {
    const int empresa = opener_->CodEmpFC(), colaborador = opener_->CodColFC(), competencia = opener_->CompetenciaFC();
    const int tipo = TipoEscolhido();
    const std::optional<TAcordo> acordo = LeAcordo();
    // 1. the payment date: the screen's, or the agreement's when it pays the complement
    TDateTime_VEK pagamento = opener_->PagamentoFC();
    // An agreement replaces the screen's date: with its own payment date when no month is linked,
    // or with the linked payroll's date when one is. Every later check uses this result.
    if (acordo) pagamento = edRefVincFN->IsEmpty() ? acordo->dataPagamento : edDataVincFN->GetData();
    if (cbTipoFC->ItemIndex() < 0) return Recusa("Motivo da folha complementar não informado!", cbTipoFC);
    if (tipo == kTipoFCAcordo && !acordo)
        return Recusa("Código do acordo/convenção coletiva (dissídio) não informado!", edCODACCONV);
    if (acordo) {
        if (acordo->pagamento == kPagamentoFolhaNormal)
            return Recusa(
                "Este ^ADC está configurado com a opção de pagamento \"^Folha normal\". ^Para os colaboradores intermitentes é necessário utilizar exclusivamente o pagamento com a opção \"^Folha complementar\"",
                edCODACCONV);
        // This agreement kind and complement kind 1 go only with each other: kind 3 with agreement
        // kind 5 is refused, and so is kind 1 with any other agreement. Kind 1 gets here with an
        // agreement when the complement is stored, because HabilitaAcordo clears the field on a
        // new one.
        if (acordo->codigoTipo == kAcordoVerbasAposDesligamento) {
            if (tipo != kTipoFCComplementar) return Recusa(kMotivoAcordoInvalido, edCODACCONV);
            const std::optional<TConsultaFolhaComplementarIndividual::TRescisao> ultima = Consulta().UltimaRescisao();
            if (!ultima || ultima->data.IsEmpty())
                return Recusa("Somente é permitido utilizar o tipo de complementar “^F- Outras verbas de natureza salarial ou "
                              "não salarial devidas após o desligamento” para colaboradores com rescisão.",
                              edCODACCONV);
            const TDateTime_VEK rescisao = ultima->data;
            // Payment on the termination day itself is accepted.
            if (pagamento < rescisao)
                return Recusa("Data de pagamento (" + DataExibida(pagamento) + ") não pode ser anterior à data de desligamento (" +
                                  DataExibida(rescisao) + ")!",
                              edCODACCONV);
        } else if (tipo == kTipoFCComplementar) {
            return Recusa(kMotivoAcordoInvalido, edCODACCONV);
        }
        // Compares months, not days: for 202404, an effect date of 30/04/2024 passes and
        // 01/05/2024 is refused. An agreement without an effect date skips the test.
        if (!acordo->efeito.IsEmpty() && acordo->efeito.GetAnoMes() > competencia)
            return Recusa("Data de efeito (" + DataExibida(acordo->efeito) + ") não pode ser maior que a referência da folha normal (" +
                              MesExibido(competencia) + ")!",
                          edCODACCONV);
        if (edRefVincFN->Enabled()) {
            const int refVinc = edRefVincFN->IsEmpty() ? 0 : edRefVincFN->GetData_AnoMesBD();
            // The linked month must be strictly later: for 202404, 202404 is refused and 202405
            // passes. An enabled but empty field counts as 0 and is refused here as well.
            if (refVinc <= competencia)
                return Recusa("O pagamento na folha normal (" + edRefVincFN->Text() +
                                  ") não pode ser menor que a referência da folha normal (" + MesExibido(competencia) + ").",
                              edRefVincFN);
            if (!opener_->IntermitenteFC()) {
                const std::optional<TConsultaFolhaComplementarIndividual::TRescisao> ultima = Consulta().UltimaRescisao();
                // A link to the termination's own month is allowed, only a later one is refused.
                // Without a known termination month there is no limit.
                if (ultima && ultima->referencia && *ultima->referencia < refVinc)
                    return Recusa("O pagamento na folha normal não pode ser posterior ao desligamento (" +
                                      DataExibida(ultima->data) + ").",
                                  edRefVincFN);
            }
        }
        // For 202404 the earliest date accepted is 01/04/2024. Being inside the agreement block,
        // this does not test the screen's own date when there is no agreement.
        if (pagamento.IsEmpty() || pagamento < TReferencia_VEK(competencia).GetPriDiaToDate())
            return Recusa("Data de pagamento (" + DataExibida(pagamento) + ") não pode ser menor que a referência da folha normal (" +
                          MesExibido(competencia) + ")!");
    }
    // The same day is accepted, and a field left empty is not compared.
    if (edDATAGRRFFC->Enabled() && !edDATAGRRFFC->IsEmpty() && edDATAGRRFFC->ValidaData() &&
        edDATAGRRFFC->GetData() < pagamento)
        return Recusa("A data de pagamento da ^GRRF não pode ser inferior a data de pagamento da folha complementar!",
                      edDATAGRRFFC);
    // Only a date that differs from the screen's is looked up, so keeping the current one never
    // counts as a duplicate.
    if (pagamento != opener_->PagamentoFC() && opener_->PossuiCalculo(empresa, colaborador, competencia, pagamento.ToInt()))
        return Recusa("Já existe folha complementar com pagamento em " + DataExibida(pagamento) + ".");
    // A disabled field or a date that fails its check is handed over as an empty date.
    const TDateTime_VEK grrf = edDATAGRRFFC->Enabled() && edDATAGRRFFC->ValidaData() ? edDATAGRRFFC->GetData() : TDateTime_VEK();
    // Zero stands for no agreement and for no linked month. The payment date goes along because
    // the agreement may have changed it.
    opener_->ConfirmaInfAdicionais(tipo, acordo ? acordo->codigo : 0, grrf,
                                   edRefVincFN->Enabled() && !edRefVincFN->IsEmpty() ? edRefVincFN->GetData_AnoMesBD() : 0,
                                   pagamento);
    return true;
}

}  // namespace pm
