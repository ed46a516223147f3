#include "platform/ui/Buttons.h"

#include "platform/ui/Form.h"

namespace pm {

TButton::TButton(TComponent* owner) : TWinControl(owner) {}

void TButton::Click() {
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
    if (form != nullptr && CanFocus() && !form->MoveFocus(this, TExitKind::Forward)) return;
    Click();
}

TSpeedButton::TSpeedButton(TComponent* owner) : TControl(owner) {}

void TSpeedButton::SetDown(bool down) {
    if (down == down_) return;
    down_ = down;
    if (!down || groupIndex_ == 0 || Parent() == nullptr) return;
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
        auto* other = dynamic_cast<TSpeedButton*>(Parent()->Controls(i));
        if (other != nullptr && other != this && other->groupIndex_ == groupIndex_) other->down_ = false;
    }
}

void TSpeedButton::Click() {
    if (Toggles()) {
        if (!down_) {
            SetDown(true);
        } else if (allowAllUp_) {
            SetDown(false);
        }
    }
    TControl::Click();
}

TToolBar::TToolBar(TComponent* owner) : TWinControl(owner) { SetTabStop(false); }

TToolButton::TToolButton(TComponent* owner) : TSpeedButton(owner) { SetAllowAllUp(true); }

void TToolButton::Click() {
    if (style_ == TToolButtonStyle::tbsSeparator) return;
    TSpeedButton::Click();
}

}  // namespace pm
