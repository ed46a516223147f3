/*
 * Brings Enter, the space bar and a person's click together in Click.
 */
#include "platform/ui/TButton.h"

#include "platform/ui/TForm.h"

namespace pm {

TButton::TButton(TComponent* owner) : TWinControl(owner) {}

void TButton::Click() {
    // The form receives the result before OnClick runs, so the handler already works with it set.
    if (TForm* form = ParentForm(); form != nullptr && modalResult_ != mrNone) form->SetModalResult(modalResult_);
    TWinControl::Click();
}

bool TButton::HandleKey(uint16_t key, TShiftState shift) {
    if (key != VK_RETURN || !shift.Empty()) return false;
    Click();
    return true;
}

void TButton::TypeChar(char32_t ch) {
    if (ch == U' ') Click();
}

void TButton::PersonClick() {
    TForm* form = ParentForm();
    // A refused focus move cancels the click.
    if (form != nullptr && CanFocus() && !form->MoveFocus(this, TExitKind::Forward)) return;
    Click();
}

}  // namespace pm
