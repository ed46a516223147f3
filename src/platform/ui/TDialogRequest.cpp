/*
 * Works out the caption of a message box and the answer Enter gives, reading the request without
 * changing it.
 */
#include "platform/ui/TDialogRequest.h"

#include <algorithm>

namespace pm {

std::string TDialogRequest::Title() const {
    switch (type) {
        case TMsgDlgType::mtWarning: return "Atenção";
        case TMsgDlgType::mtError: return "Erro";
        case TMsgDlgType::mtInformation: return "Informação";
        case TMsgDlgType::mtConfirmation: return "Confirmação";
    }
    return {};
}

bool TDialogRequest::HasResult(int modalResult) const {
    return std::any_of(buttons.begin(), buttons.end(), [modalResult](const TDialogButton& b) { return b.modalResult == modalResult; });
}

int TDialogRequest::DefaultResult() const {
    // Zero means no choice was made, and a result that names no button falls back too: with
    // buttons 6 and 7, a default of 2 answers 6.
    if (defaultResult != 0 && HasResult(defaultResult)) return defaultResult;
    return buttons.empty() ? 0 : buttons.front().modalResult;
}

}  // namespace pm
