/*
 * Changes the chosen item from program, mouse or arrow keys. All three end in SetItemIndex, which
 * runs Click just when the index really changes.
 */
#include "platform/ui/TRadioGroup.h"

#include "platform/ui/TApplication.h"
#include "platform/ui/EUserActionRefused.h"

namespace pm {

TRadioGroup::TRadioGroup(TComponent* owner) : TWinControl(owner) {}

void TRadioGroup::SetItemIndex(int index) {
    CheckItemIndex(index, items_.Count());
    if (index == itemIndex_) return;
    itemIndex_ = index;
    Click();
}

void TRadioGroup::UserSelect(int index) {
    TApplication::For(*this).UserAction(*this, [this, index] {
        if (index < 0 || index >= items_.Count()) {
            throw EUserActionRefused(Name() + " não tem o item " + std::to_string(index));
        }
        // A read-only group still takes the focus but keeps its choice.
        if (TakeFocus() && !ReadOnly()) SetItemIndex(index);
    });
}

// Plain Enter moves on to the next control, as there is no text or button for it to act on.
TKeyMove TRadioGroup::KeyMove(uint16_t key, TShiftState shift) const {
    if (key == VK_RETURN && shift.Empty()) return TKeyMove::Next;
    return TWinControl::KeyMove(key, shift);
}

// An arrow at the first or last item changes nothing, yet counts as handled; the choice does not
// wrap around.
bool TRadioGroup::HandleKey(uint16_t key, TShiftState shift) {
    if (!shift.Empty() || ReadOnly()) return false;
    const bool down = key == VK_DOWN || key == VK_RIGHT;
    const bool up = key == VK_UP || key == VK_LEFT;
    if (down && itemIndex_ + 1 < items_.Count()) SetItemIndex(itemIndex_ + 1);
    if (up && itemIndex_ > 0) SetItemIndex(itemIndex_ - 1);
    return down || up;
}

}  // namespace pm
