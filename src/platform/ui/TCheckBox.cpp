/*
 * Ticks by click or space bar meet in SetChecked, which runs Click only when the state changes.
 */
#include "platform/ui/TCheckBox.h"

namespace pm {

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner) {}

void TCheckBox::SetChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    Click();
}

void TCheckBox::PersonClick() {
    if (!TakeFocus()) return;
    // SetChecked already runs Click, so a call here would run OnClick twice.
    if (!ReadOnly()) SetChecked(!checked_);
}

TKeyMove TCheckBox::KeyMove(uint16_t key, TShiftState shift) const {
    if (key == VK_RETURN && shift.Empty()) return TKeyMove::Next;
    return TWinControl::KeyMove(key, shift);
}

void TCheckBox::TypeChar(char32_t ch) {
    if (ch == U' ' && !ReadOnly()) SetChecked(!checked_);
}

}  // namespace pm
