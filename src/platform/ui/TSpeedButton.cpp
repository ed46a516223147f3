/*
 * Handles the down state of a button and its group, the caption shown and the click.
 */
#include "platform/ui/TSpeedButton.h"
#include "platform/core/Texts.h"
#include "platform/ui/TWinControl.h"

namespace pm {

TSpeedButton::TSpeedButton(TComponent* owner) : TControl(owner) {}

void TSpeedButton::SetDown(bool down) {
    if (down == down_) return;
    down_ = down;
    if (!down || groupIndex_ == 0 || Parent() == nullptr) return;
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
        auto* other = dynamic_cast<TSpeedButton*>(Parent()->Controls(i));
        // Only the other buttons with the same parent and group go up; releasing a button leaves
        // them alone.
        if (other != nullptr && other != this && other->groupIndex_ == groupIndex_) other->down_ = false;
    }
}

std::string TSpeedButton::ShownCaption() const {
    if (!Caption().empty()) return Caption();
    const std::string& hint = Hint();
    // A hint "Save|Saves the record" gives "Save"; without "|" the whole hint is used.
    return std::string(Trim(std::string_view(hint).substr(0, hint.find('|'))));
}

void TSpeedButton::Click() {
    if (Toggles()) {
        if (!down_) {
            SetDown(true);
        } else if (allowAllUp_) {
            SetDown(false);
        }
    }
    // The down state changes first, so a click handler reads the new one.
    TControl::Click();
    if (TPopupMenu* menu = dropdown_.Get()) menu->Popup(this);
}

}  // namespace pm
