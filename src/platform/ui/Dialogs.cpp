/*
 * Turns message, question, file and folder calls into requests for the dialog service that the
 * sender reaches through Dialogs(). The one-line helpers go through MessageDlgVEK, which pairs
 * each button's caption with its modal result; the question with a default button builds its own
 * request. Both routes end in ShowDialog, which checks the request before showing it and the
 * answer afterwards. File and folder choices skip ShowDialog, since they return a path and not a
 * button.
 */
#include "platform/ui/Dialogs.h"

#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/ui/Events.h"
#include "platform/ui/IDialogService.h"
#include "platform/ui/TComponent.h"

namespace pm {

std::string RenderDialogText(std::string_view text, std::string_view productName) { return RenderMessage(text, productName); }

std::string ButtonCaption(TMsgDlgBtn button) {
    switch (button) {
        case TMsgDlgBtn::mbYes: return "Sim";
        case TMsgDlgBtn::mbNo: return "Não";
        case TMsgDlgBtn::mbOK: return "OK";
        case TMsgDlgBtn::mbCancel: return "Cancelar";
        case TMsgDlgBtn::mbAbort: return "Abortar";
        case TMsgDlgBtn::mbRetry: return "Repetir";
        case TMsgDlgBtn::mbIgnore: return "Ignorar";
        case TMsgDlgBtn::mbAll: return "Todos";
        case TMsgDlgBtn::mbNoToAll: return "Não para todos";
        case TMsgDlgBtn::mbYesToAll: return "Sim para todos";
        case TMsgDlgBtn::mbHelp: return "Ajuda";
        case TMsgDlgBtn::mbClose: return "Fechar";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new button is added without a caption.
    return {};
}

int ButtonResult(TMsgDlgBtn button) {
    switch (button) {
        case TMsgDlgBtn::mbYes: return mrYes;
        case TMsgDlgBtn::mbNo: return mrNo;
        case TMsgDlgBtn::mbOK: return mrOk;
        case TMsgDlgBtn::mbCancel: return mrCancel;
        case TMsgDlgBtn::mbAbort: return mrAbort;
        case TMsgDlgBtn::mbRetry: return mrRetry;
        case TMsgDlgBtn::mbIgnore: return mrIgnore;
        case TMsgDlgBtn::mbAll: return mrAll;
        case TMsgDlgBtn::mbNoToAll: return mrNoToAll;
        case TMsgDlgBtn::mbYesToAll: return mrYesToAll;
        case TMsgDlgBtn::mbHelp: return mrHelp;
        case TMsgDlgBtn::mbClose: return mrClose;
    }
    return mrNone;
}

// Stamps the sender on its own copy of the request, so whatever sender the caller had set is
// replaced. A null sender or an empty button list throws before anything is shown, with the
// message text in the error.
int ShowDialog(const TComponent* sender, TDialogRequest request) {
    if (sender == nullptr) throw Error("Mensagem sem tela de origem: " + request.text);
    if (request.buttons.empty()) throw Error("Mensagem sem botões: " + request.text);
    request.sender = sender;
    const int result = sender->Dialogs().Show(request);
    // Callers branch on the result, so an answer no button carries must not reach them: for a
    // Yes/No question 6 and 7 pass, while 1 (mrOk) throws.
    if (!request.HasResult(result)) {
        throw Error("O serviço de diálogos respondeu " + std::to_string(result) + ", que não é um botão da mensagem: " + request.text);
    }
    return result;
}

// A cancelled choice comes back as an empty optional, while a null sender or a service without
// this dialog throws Error.
std::optional<std::string> DlgAbreArquivo(const TComponent* sender, std::string_view filter) {
    if (sender == nullptr) throw Error("Escolha de arquivo sem tela de origem");
    return sender->Dialogs().OpenFile(TOpenFileRequest{std::string(filter), sender});
}

std::optional<std::string> DlgEscolhePasta(const TComponent* sender, std::string_view inicial) {
    if (sender == nullptr) throw Error("Escolha de pasta sem tela de origem");
    return sender->Dialogs().ChooseFolder(TChooseFolderRequest{std::string(inicial), sender});
}

int MessageDlgVEK(const TComponent* sender, std::string_view text, TMsgDlgType type,
                  const std::vector<TMsgDlgBtn>& buttons, const std::vector<std::string>& captions, int helpContext) {
    // An empty list means the standard captions. Any other size must match, because the loop below
    // reads captions[i] for each button: two buttons with one caption throw here.
    if (!captions.empty() && captions.size() != buttons.size()) {
        throw Error("MessageDlgVEK: " + std::to_string(captions.size()) + " títulos para " + std::to_string(buttons.size()) + " botões");
    }
    TDialogRequest request;
    request.type = type;
    request.text = std::string(text);
    request.helpContext = helpContext;
    for (size_t i = 0; i < buttons.size(); ++i) {
        // A custom caption changes only the text: mbYes shown as "Somar" still answers 6, just as
        // it does under "Sim".
        request.buttons.push_back({captions.empty() ? ButtonCaption(buttons[i]) : captions[i], ButtonResult(buttons[i])});
    }
    return ShowDialog(sender, std::move(request));
}

int MessageDlgVEK(const TComponent* sender, std::string_view text, TMsgDlgType type,
                  const std::vector<TMsgDlgBtn>& buttons, int helpContext) {
    // The sixth argument selects the overload with captions, so this does not call itself.
    return MessageDlgVEK(sender, text, type, buttons, {}, helpContext);
}

int DlgInfOk(const TComponent* sender, std::string_view text, int helpContext) {
    return MessageDlgVEK(sender, text, TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, helpContext);
}

int DlgWarOk(const TComponent* sender, std::string_view text, int helpContext) {
    return MessageDlgVEK(sender, text, TMsgDlgType::mtWarning, {TMsgDlgBtn::mbOK}, helpContext);
}

int DlgConfSimNao(const TComponent* sender, std::string_view text, int helpContext) {
    return MessageDlgVEK(sender, text, TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, helpContext);
}

int DlgConfSimNao(const TComponent* sender, std::string_view text, TMsgDlgBtn padrao, int helpContext) {
    TDialogRequest request;
    request.type = TMsgDlgType::mtConfirmation;
    request.text = std::string(text);
    request.helpContext = helpContext;
    for (TMsgDlgBtn button : {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}) request.buttons.push_back({ButtonCaption(button), ButtonResult(button)});
    // The default is stored as a modal result, so it can be checked against the buttons just
    // added: mbNo gives 7 and passes, mbCancel gives 2 and throws before any dialog appears.
    request.defaultResult = ButtonResult(padrao);
    if (!request.HasResult(request.defaultResult)) throw Error("DlgConfSimNao: o botão padrão não é Sim nem Não: " + request.text);
    return ShowDialog(sender, std::move(request));
}

}  // namespace pm
