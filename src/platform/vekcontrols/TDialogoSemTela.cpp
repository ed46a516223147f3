/*
 * Plays the person's part in one modal dialog: it takes over as the application's modal runner,
 * fills the dialog's controls from a JSON object and clicks the confirming button. RunModal first
 * resolves all names, then types in tab order, then clicks, and any refusal on the way goes
 * through Recusa, which shows messages and sets mrCancel. The constructor installs the runner and
 * the destructor puts the earlier one back, so nested instances must end in the reverse order of
 * their creation.
 */
#include "platform/vekcontrols/TDialogoSemTela.h"

#include <algorithm>
#include <vector>

#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/vekcontrols/DigitacaoSemTela.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EUserActionRefused.h"
#include "platform/ui/Events.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TMemo.h"
#include "platform/ui/TRadioGroup.h"
#include "platform/ui/TSpeedButton.h"

namespace pm {

namespace {

using nlohmann::ordered_json;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Serves both the check of the names given and the list of controls offered when no values came,
// so the message does not suggest a control that would then be turned down.
bool RecebeValor(const TWinControl& c) {
    return dynamic_cast<const TEdit*>(&c) != nullptr || dynamic_cast<const TMemo*>(&c) != nullptr ||
           dynamic_cast<const TCheckBox*>(&c) != nullptr || dynamic_cast<const TComboBox*>(&c) != nullptr ||
           dynamic_cast<const TRadioGroup*>(&c) != nullptr;
}

}  // namespace

TDialogoSemTela::TDialogoSemTela(TApplication& app, std::string nomeValores, std::optional<ordered_json> valores,
                                 std::string confirmar)
    : app_(app),
      anterior_(app.ModalRunner()),
      nomeValores_(std::move(nomeValores)),
      valores_(std::move(valores)),
      confirmar_(std::move(confirmar)) {
    app_.SetModalRunner(this);
}

TDialogoSemTela::~TDialogoSemTela() { app_.SetModalRunner(anterior_); }

void TDialogoSemTela::Recusa(TForm& dialogo, const std::string& motivo) {
    // The reason comes first and the general notice second, so whoever reads the messages in order
    // learns the cause before the outcome.
    MessageDlgVEK(&dialogo, motivo, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
    MessageDlgVEK(&dialogo, "A janela " + Quoted(dialogo.Caption()) + " não foi confirmada.", TMsgDlgType::mtError,
                  {TMsgDlgBtn::mbOK});
    dialogo.SetModalResult(mrCancel);
}

bool TDialogoSemTela::Digita(TForm& dialogo, TWinControl& controle, const std::string& nome, const ordered_json& valor) {
    const std::optional<TRecusaDigitacao> recusa = DigitaValor(dialogo, controle, nome, valor, " da janela " + Quoted(dialogo.Caption()));
    if (recusa) Recusa(dialogo, recusa->Texto());
    return !recusa;
}

void TDialogoSemTela::RunModal(TForm& dialogo) {
    // dialogo_ is not cleared afterwards, so an instance handles a single dialog: a second
    // RunModal, nested or later, ends here.
    if (dialogo_ != nullptr)
        throw Error("Tela modal sem roteiro na execução automática: " + dialogo.ClassName() + " " + Quoted(dialogo.Caption()));
    dialogo_ = &dialogo;
    const std::vector<TWinControl*> ordem = dialogo.TabOrderControls();
    // No values at all and an empty object differ: the first cancels the dialog and lists its
    // controls, the second types nothing and goes straight to the button.
    if (!valores_) {
        std::string controles;
        for (TWinControl* c : ordem)
            if (c->TabStop() && c->CanFocus() && RecebeValor(*c)) controles += (controles.empty() ? "" : ", ") + c->Name();
        Recusa(dialogo, "A janela " + Quoted(dialogo.Caption()) + " (" + dialogo.ClassName() +
                            ") pede suas informações à execução automática: informe-as em " + Quoted(nomeValores_) +
                            " pelos nomes de seus controles" +
                            (controles.empty() ? std::string(", ou {} para confirmá-la como abre (não há controle a preencher).")
                                               : " (" + controles + "), ou {} para confirmá-la como abre."));
        return;
    }
    // The values in the dialog's tab order, whatever their order in the run.
    std::vector<std::pair<TWinControl*, std::string>> campos;
    // All names are resolved before anything is typed, so an unknown name or an unsuitable control
    // cancels the dialog with its fields still as they opened.
    for (const auto& [nome, valor] : valores_->items()) {
        TComponent* achado = dialogo.FindComponentDeep(nome);
        auto* controle = dynamic_cast<TWinControl*>(achado);
        if (achado == nullptr) {
            Recusa(dialogo, "A janela " + Quoted(dialogo.Caption()) + " não tem o controle " + Quoted(nome) + " (em " +
                                Quoted(nomeValores_) + ")");
            return;
        }
        if (controle == nullptr || !RecebeValor(*controle)) {
            Recusa(dialogo, "O controle " + Quoted(nome) + " (" + achado->ClassName() + ") da janela " +
                                Quoted(dialogo.Caption()) + " não recebe valores");
            return;
        }
        campos.emplace_back(controle, nome);
    }
    // A control missing from the tab order gets the position one past the end, 4 in a dialog of
    // four controls, and so is typed last. The stable sort keeps such controls in the order of the
    // run.
    const auto posicao = [&ordem](TWinControl* c) { return std::find(ordem.begin(), ordem.end(), c) - ordem.begin(); };
    std::stable_sort(campos.begin(), campos.end(), [&](const auto& a, const auto& b) { return posicao(a.first) < posicao(b.first); });
    for (const auto& [controle, nome] : campos) {
        if (!Digita(dialogo, *controle, nome, (*valores_)[nome])) return;
        if (dialogo.ModalResult() != mrNone) return;  // a control that confirms on leaving it
    }
    auto* botao = dynamic_cast<TSpeedButton*>(dialogo.FindComponentDeep(confirmar_));
    // A missing button, or a component of that name that is no TSpeedButton, throws out of
    // RunModal instead of cancelling the dialog as a wrong field name does.
    if (botao == nullptr) throw Error("A janela " + dialogo.ClassName() + " não tem o botão " + Quoted(confirmar_));
    try {
        botao->UserClick();
    } catch (const EUserActionRefused& recusa) {
        Recusa(dialogo, "A janela " + Quoted(dialogo.Caption()) + " não pôde ser confirmada: " + recusa.what());
        return;
    }
    // refused, the dialog told why and stays open: nobody is there to mend it
    if (dialogo.ModalResult() == mrNone) {
        MessageDlgVEK(&dialogo, "A janela " + Quoted(dialogo.Caption()) + " não foi confirmada.", TMsgDlgType::mtError,
                      {TMsgDlgBtn::mbOK});
        dialogo.SetModalResult(mrCancel);
    }
}

}  // namespace pm
