/*
 * Answers dialog requests without a person and records them in the run's occurrences. Show
 * separates plain messages from questions by the number of buttons and passes questions to the
 * decision callback; ShowList copies its items one by one. What cannot be answered, including the
 * choice of a file or folder, throws and so interrupts the code that asked.
 */
#include "platform/vekcontrols/TUnattendedDialogs.h"

#include "platform/core/Error.h"
#include "platform/ui/Events.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/ui/Dialogs.h"

namespace pm {

namespace {

TTipoInconsistencia TipoOf(TMsgDlgType type) {
    switch (type) {
        case TMsgDlgType::mtError: return TTipoInconsistencia::Erro;
        case TMsgDlgType::mtWarning: return TTipoInconsistencia::Atencao;
        case TMsgDlgType::mtInformation:
        case TMsgDlgType::mtConfirmation: return TTipoInconsistencia::Informativo;
    }
    // Reached only by a value outside the cases above, which then counts as a note.
    return TTipoInconsistencia::Informativo;
}

TTipoInconsistencia TipoOf(TMessageKind kind) {
    switch (kind) {
        case TMessageKind::Erro: return TTipoInconsistencia::Erro;
        case TMessageKind::Atencao: return TTipoInconsistencia::Atencao;
        case TMessageKind::Informativo: return TTipoInconsistencia::Informativo;
    }
    return TTipoInconsistencia::Informativo;
}

}  // namespace

TUnattendedDialogs::TUnattendedDialogs(TInconsistencias_VEK& ocorrencias, std::string productName, TDecision decide)
    : ocorrencias_(ocorrencias), productName_(std::move(productName)), decide_(std::move(decide)) {}

int TUnattendedDialogs::Show(const TDialogRequest& request) {
    const std::string text = RenderDialogText(request.text, productName_);
    // One button or none leaves nothing to decide: the message is recorded and the caller gets
    // that button's result, as if it had been pressed, or mrNone.
    if (request.buttons.size() <= 1) {
        ocorrencias_.Add({TipoOf(request.type), text, {}, {}, nullptr});
        return request.buttons.empty() ? mrNone : request.buttons.front().modalResult;
    }
    if (!decide_) throw Error("Pergunta sem resposta na execução automática: " + text);
    const int answer = decide_(request);
    const TDialogButton* chosen = nullptr;
    // The answer must be the result of a button the box offers; if two buttons share it, the later
    // one gives the caption recorded.
    for (const auto& button : request.buttons) {
        if (button.modalResult == answer) chosen = &button;
    }
    // Checked before the occurrence is added, so a refused answer leaves no record of the question
    // as answered.
    if (chosen == nullptr) throw Error("A tarefa respondeu " + std::to_string(answer) + ", que não é um botão de: " + text);
    // The occurrence keeps the question with the answer the task gave.
    ocorrencias_.Add({TipoOf(request.type), text + " [" + chosen->caption + "]", {}, {}, nullptr});
    return answer;
}

// Each item keeps its own kind, so one list can add errors, warnings and notes together.
void TUnattendedDialogs::ShowList(const TMessageListRequest& request) {
    if (request.sender == &ocorrencias_) return;  // the run's own occurrences are already there
    for (const auto& item : request.items) {
        ocorrencias_.Add({TipoOf(item.kind), RenderDialogText(item.text, productName_), {}, {}, nullptr});
    }
}

// Throws instead of returning an empty optional, which the caller could take for a person
// cancelling the choice.
std::optional<std::string> TUnattendedDialogs::OpenFile(const TOpenFileRequest& request) {
    throw Error("Escolha de arquivo na execução automática, sem ninguém para escolher (filtro \"" + request.filter + "\")");
}

std::optional<std::string> TUnattendedDialogs::ChooseFolder(const TChooseFolderRequest& request) {
    throw Error("Escolha de pasta na execução automática, sem ninguém para escolher (\"" + request.initial + "\")");
}

}  // namespace pm
