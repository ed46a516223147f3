/*
 * Builds the dialog for the RRA process data, fills it according to the kind of run its owner
 * holds, and writes the confirmed values back into that owner. SetListaObj first stores the two
 * flags received; FormShow then resolves the owner and calls pComportamentoDosCampos, which picks
 * the fields that open and the values they show. Confirma copies the fields to the owner's public
 * members, so nothing reaches the owner before it succeeds. The methods that use FOwner without a
 * test rely on FormShow having stopped when the owner is of another type.
 */
#include "calc/general/TfrDadosFolhaComplementarGeral.h"

#include "calc/general/TfrCalculoGeralFolhaComp.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/TBoolean_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInteger_VEK.h"

namespace pm {
namespace {

// Any other kind of run falls to the end of pComportamentoDosCampos, where the fields stay off and
// the confirm button is disabled.
constexpr int kTipoFCComplementar = 1, kTipoFCAcordo = 3;
// Position of "Administrativo" in cbTipoProcesso, compared as well with the process type an
// agreement stores.
constexpr int kProcessoAdministrativo = 1;
constexpr const char* kObrigatorio = "Campo de preenchimento obrigatório !";
constexpr const char* kHintESocial = "campo obrigatório eSocial";

}  // namespace

// Creates the controls with their limits; which of them are enabled is settled later, in FormShow,
// once the owner and its kind of run are known.
TfrDadosFolhaComplementarGeral::TfrDadosFolhaComplementarGeral(TComponent* owner) : TfrDadosComplementaresPadrao(owner) {
    SetCaption("Informações adicionais da folha complementar");
    gbDadosAdicionaisRRA = Add<TGroupBox>("gbDadosAdicionaisRRA");
    gbDadosAdicionaisRRA->SetCaption("Dados adicionais RRA");
    auto rotulo = [this](const char* nome, const char* legenda) {
        TLabel* l = Add<TLabel>(nome, gbDadosAdicionaisRRA);
        l->SetCaption(legenda);
        return l;
    };
    auto marcador = [this](const char* nome) {
        TImage* i = Add<TImage>(nome, gbDadosAdicionaisRRA);
        i->SetHint(kHintESocial);
        return i;
    };
    lbTipoProcesso = rotulo("lbTipoProcesso", "Tipo do processo :");
    cbTipoProcesso = Add<TComboBox>("cbTipoProcesso", gbDadosAdicionaisRRA);
    cbTipoProcesso->SetStyle(TComboBoxStyle::csDropDownList);
    // The position is the value: Confirma stores the index as the process type and an agreement's
    // type is used as an index (0, 1, 2), so reordering these items would change the meaning of
    // the data.
    for (const char* tipo : {"Nenhum", "Administrativo", "Judiciário"}) cbTipoProcesso->Items().Add(tipo);
    marcador("imESOTipoProcesso");
    lbNumeroProcesso = rotulo("lbNumeroProcesso", "Número processo :");
    edNumeroProcesso = Add<TEdit>("edNumeroProcesso", gbDadosAdicionaisRRA);
    edNumeroProcesso->SetMaxLength(21);
    // Two marks for the same field, kept in members because pShowImgObrigatoriedadeNumProc shows
    // one of them at a time.
    imESFNumeroProcesso = marcador("imESFNumeroProcesso");
    imESONumeroProcesso = marcador("imESONumeroProcesso");
    lbDescRRA = rotulo("lbDescRRA", "Descrição RRA :");
    // one line of at most 50 characters, as the eSocial takes it
    mmDescRRA = Add<TEdit>("mmDescRRA", gbDadosAdicionaisRRA);
    mmDescRRA->SetMaxLength(50);
    mmDescRRA->OnExit = Method(this, &TfrDadosFolhaComplementarGeral::mmDescRRAExit);
    marcador("imESODescricaoRRA");
    auto valor = [this](const char* nome) {
        auto* e = Add<TEdit_Numerico_Padrao_VEK>(nome, gbDadosAdicionaisRRA);
        e->SetDigitos(9);
        e->SetDecimais(2);
        e->SetAceitaNegativo(false);
        e->SetValor(Currency());
        return e;
    };
    lbTotDespJudicial = rotulo("lbTotDespJudicial", "Total despesas judiciais :");
    edTotDespJudicial = valor("edTotDespJudicial");
    marcador("imESFTotDespJudiciais");
    lbValorDespAdv = rotulo("lbValorDespAdv", "Total despesa advogado :");
    edValorDespAdv = valor("edValorDespAdv");
    marcador("imESFTotDespAdvogado");
}

void TfrDadosFolhaComplementarGeral::SetListaObj(const TListaObj& lista) {
    TfrDadosComplementaresPadrao::SetListaObj(lista);
    // An item that is absent or of another type leaves the default: not RRA, and action 1.
    if (const auto* rra = lista.Count() > 0 ? lista.As<TBoolean_VEK>(0) : nullptr) FEhRRA = rra->GetValor();
    if (const auto* acao = lista.Count() > 1 ? lista.As<TInteger_VEK>(1) : nullptr)
        FAcaoFormulario = static_cast<int>(acao->GetValor());
}

void TfrDadosFolhaComplementarGeral::FormShow() {
    // The methods that follow read and write the owner's members directly, so a dialog opened by
    // any other form is stopped here before it is set up.
    FOwner = dynamic_cast<TfrCalculoGeralFolhaComp*>(Owner());
    if (FOwner == nullptr) {
        DlgInfOk(this, kSemTela);
        Abort();
    }
    TfrDadosComplementaresPadrao::FormShow();
    pComportamentoDosCampos();
}

void TfrDadosFolhaComplementarGeral::pHabilitaDesabilitaTodosCampos(bool habilita) {
    // The group box is in the list too, so enabling a single edit later also requires enabling the
    // group.
    for (TControl* c : std::initializer_list<TControl*>{gbDadosAdicionaisRRA, lbTipoProcesso, lbNumeroProcesso, lbDescRRA,
                                                        lbTotDespJudicial, lbValorDespAdv, cbTipoProcesso, edNumeroProcesso,
                                                        mmDescRRA, edTotDespJudicial, edValorDespAdv})
        c->SetEnabled(habilita);
}

void TfrDadosFolhaComplementarGeral::pShowImgObrigatoriedadeNumProc(bool obrigatorio) {
    imESFNumeroProcesso->SetVisible(!obrigatorio);
    imESONumeroProcesso->SetVisible(obrigatorio);
}

// Only an ordinary complement over an earlier year takes process data typed here.
bool TfrDadosFolhaComplementarGeral::DigitaProcesso() const { return FOwner->TipoFC() == kTipoFCComplementar && FEhRRA; }

void TfrDadosFolhaComplementarGeral::pComportamentoDosCampos() {
    // Starts from everything off, and the branch for an ordinary RRA complement turns back on just
    // what may be typed.
    pHabilitaDesabilitaTodosCampos(false);
    const int tipo = FOwner->TipoFC();
    if (tipo == kTipoFCComplementar) {
        if (!FEhRRA) {
            cbTipoProcesso->SetItemIndex(0);
            spConfirmar->SetEnabled(false);
            return;
        }
        // The process type and the two totals are left out: the type is fixed below and the totals
        // stay as created.
        for (TControl* c : std::initializer_list<TControl*>{gbDadosAdicionaisRRA, lbNumeroProcesso, edNumeroProcesso, lbDescRRA,
                                                            mmDescRRA})
            c->SetEnabled(true);
        cbTipoProcesso->SetItemIndex(kProcessoAdministrativo);
        // what the owner already holds for the run is shown again
        edNumeroProcesso->SetText(FOwner->FNumeroProcesso);
        mmDescRRA->SetText(FOwner->FDescRRA);
        pShowImgObrigatoriedadeNumProc(false);
        edNumeroProcesso->SetFocus();
        return;
    }
    if (tipo == kTipoFCAcordo) {
        // Outside RRA the agreement is not even asked of the owner, and the dialog shows "Nenhum"
        // with the other fields untouched.
        const auto acordo = FEhRRA ? FOwner->Acordo() : std::nullopt;
        if (!acordo) {
            cbTipoProcesso->SetItemIndex(0);
            return;
        }
        // A stored type outside 0 to 2 has no item in the list and is shown as "Nenhum"; a 3, for
        // example, becomes 0.
        cbTipoProcesso->SetItemIndex(acordo->tipoProcesso >= 0 && acordo->tipoProcesso <= 2 ? acordo->tipoProcesso : 0);
        edNumeroProcesso->SetText(acordo->numeroProcesso);
        mmDescRRA->SetText(acordo->descricaoRRA);
        edTotDespJudicial->SetValor(acordo->despesasJudiciais);
        // The lawyers' total is not taken from the agreement record but asked of its manager by
        // company and agreement code.
        edValorDespAdv->SetValor(TKPX_EMP_TACCONVMGR::CreateMgr(Servico<DbContext>(), nullptr)
                                     ->TotalDespesasAdvogados(acordo->empresa, acordo->codigo));
        // Type 1 (administrative) shows the optional mark on the process number; type 2 (judicial)
        // shows the required one.
        pShowImgObrigatoriedadeNumProc(acordo->tipoProcesso != kProcessoAdministrativo);
        return;
    }
    spConfirmar->SetEnabled(false);
}

// A description left filled confirms the dialog at once; an empty one is asked for again.
void TfrDadosFolhaComplementarGeral::mmDescRRAExit(TObject*) {
    // Going back to an earlier field neither demands the description nor confirms.
    if (mmDescRRA->GetExitAcima()) return;
    if (Trim(mmDescRRA->Text()).empty()) {
        MessageDlgVEK(this, kObrigatorio, TMsgDlgType::mtWarning, {TMsgDlgBtn::mbOK});
        mmDescRRA->SetFocus();
        return;
    }
    spConfirmar->Click();
}

bool TfrDadosFolhaComplementarGeral::Confirma() {
    // Agreement data are display only, so confirming them is refused here without a message even
    // if the button is enabled.
    if (!DigitaProcesso()) return false;
    // The same test as on leaving the field, needed again because a confirm can come without the
    // description having been left.
    if (Trim(mmDescRRA->Text()).empty()) {
        MessageDlgVEK(this, kObrigatorio, TMsgDlgType::mtWarning, {TMsgDlgBtn::mbOK});
        if (mmDescRRA->CanFocus()) mmDescRRA->SetFocus();
        return false;
    }
    // In this path the combo is disabled and was set by pComportamentoDosCampos, so the value is
    // 1.
    FOwner->FTipoProcesso = cbTipoProcesso->ItemIndex();
    FOwner->FNumeroProcesso = std::string(Trim(edNumeroProcesso->Text()));
    FOwner->FDescRRA = std::string(Trim(mmDescRRA->Text()));
    // A total that does not validate goes to the owner as a default Currency instead of blocking
    // the confirm.
    FOwner->FTotalDespJudicial = edTotDespJudicial->ValidaValor() ? edTotDespJudicial->GetValor() : Currency();
    // Set for action 2 alone; with action 1 the data are kept by the owner but the flag is false.
    FOwner->FPreencheuDadosComplementaresADC = FAcaoFormulario == 2;
    return true;
}

// Leaving an ordinary complement's data unconfirmed is asked about: the owner's run needs them.
void TfrDadosFolhaComplementarGeral::FormCloseQuery(bool& canClose) {
    TfrDadosComplementaresPadrao::FormCloseQuery(canClose);
    // No question when the base already refuses the close, when the data were confirmed, when RRA
    // does not apply, or when FormShow found no suitable owner.
    if (!canClose || Confirmado() || !FEhRRA || FOwner == nullptr) return;
    // With an agreement typed in the owner nothing is entered here, so there is nothing to lose.
    if (FOwner->edCODACCONV->ValorInformado()) return;
    const bool vazia = Trim(mmDescRRA->Text()).empty();
    const std::string pergunta = std::string("Dados obrigatórios do ^R^R^A não foram informados !\r") +
                                 (vazia ? "Deseja abandonar sem gravar as informações ?"
                                        : "Deseja abandonar sem gravar as informações preenchidas ?");
    // Yes returns with canClose still true; any other answer keeps the dialog open on the
    // description.
    if (MessageDlgVEK(this, pergunta, TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}) == mrYes) return;
    canClose = false;
    if (mmDescRRA->CanFocus()) mmDescRRA->SetFocus();
}

}  // namespace pm
