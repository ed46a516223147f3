#pragma once
#include <string>
#include <vector>

namespace pm {

class TComponent;

// Kinds of message box, numbered as the suite's MessageDlgVEK takes them.
enum class TMsgDlgType { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3 };

struct TDialogButton {
    std::string caption;
    int modalResult = 0;
};

// One message box. `text` is the message as the program wrote it ("^" marks and "#SISTEMA#"
// included); a service shows it through RenderDialogText.
struct TDialogRequest {
    TMsgDlgType type = TMsgDlgType::mtInformation;
    std::string text;
    std::vector<TDialogButton> buttons;
    int helpContext = 0;
    // The button Enter answers (its modal result); 0: the first one.
    int defaultResult = 0;
    const TComponent* sender = nullptr;
    // "Atenção", "Erro", "Informação", "Confirmação".
    std::string Title() const;
    bool HasResult(int modalResult) const;
    // The modal result Enter gives: defaultResult when it is a button, else the first button's.
    int DefaultResult() const;
};

}  // namespace pm
