/*
 * Keeps the text and the selected index in step in both directions. SetItemIndex writes the item's
 * text, while a text change from elsewhere makes TextChanged look the index up again. A person's
 * choice by arrow, letter or UserSelect goes through PersonSelect, which adds the events.
 */
#include "platform/ui/TComboBox.h"

#include "platform/core/Texts.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/EUserActionRefused.h"

namespace pm {

TComboBox::TComboBox(TComponent* owner) : TWinControl(owner) {
    items_.SetOnChange([this] { ItemsChanged(); });
}

void TComboBox::ItemsChanged() {
    // The selection is dropped instead of moving to a neighbour, and the text is left alone.
    if (itemIndex_ >= items_.Count()) itemIndex_ = -1;
}

void TComboBox::SetItemIndex(int index) {
    CheckItemIndex(index, items_.Count());
    itemIndex_ = index;
    // The flag keeps TextChanged from searching by text, which could settle on another item with
    // the same text and undo the index just set.
    settingText_ = true;
    TControl::SetText(index >= 0 ? items_[index] : std::string());
    settingText_ = false;
}

TObject* TComboBox::SelectedObject() const { return itemIndex_ >= 0 ? items_.Objects(itemIndex_) : nullptr; }

void TComboBox::TextChanged() {
    if (!settingText_) itemIndex_ = items_.IndexOf(Text());
}

void TComboBox::PersonSelect(int index) {
    // Choosing the item already selected runs no event.
    if (index == itemIndex_) return;
    SetItemIndex(index);
    Click();
    if (OnSelect) OnSelect(this);
    if (OnChange) OnChange(this);
}

void TComboBox::UserSelect(int index) {
    TApplication::For(*this).UserAction(*this, [this, index] {
        if (index < 0 || index >= items_.Count()) {
            throw EUserActionRefused(Name() + " não tem o item " + std::to_string(index));
        }
        if (TakeFocus()) PersonSelect(index);
    });
}

void TComboBox::UserSelect(std::string_view itemText) {
    const int index = items_.IndexOf(itemText);
    if (index < 0) throw EUserActionRefused(Name() + " não tem o item \"" + std::string(itemText) + "\"");
    UserSelect(index);
}

TKeyMove TComboBox::KeyMove(uint16_t key, TShiftState shift) const {
    if (key == VK_RETURN && shift.Empty()) return TKeyMove::Next;
    return TWinControl::KeyMove(key, shift);
}

bool TComboBox::HandleKey(uint16_t key, TShiftState shift) {
    if (!shift.Empty() || ReadOnly()) return false;
    if (key == VK_DOWN && itemIndex_ + 1 < items_.Count()) {
        PersonSelect(itemIndex_ + 1);
        return true;
    }
    if (key == VK_UP && itemIndex_ > 0) {
        PersonSelect(itemIndex_ - 1);
        return true;
    }
    // At either end of the list the arrow still counts as handled, though nothing is selected.
    return key == VK_UP || key == VK_DOWN;
}

void TComboBox::BeginTyping() {
    if (style_ == TComboBoxStyle::csDropDown && !ReadOnly()) SetText("");
}

void TComboBox::TypeChar(char32_t ch) {
    if (ReadOnly() || ch < 32) return;
    if (style_ == TComboBoxStyle::csDropDown) {
        std::string text = Text();
        AppendUtf8(text, ch);
        SetText(std::move(text));
        if (OnChange) OnChange(this);
        return;
    }
    // A list-only combo jumps to the next item that begins with the letter typed.
    std::string typed;
    AppendUtf8(typed, ch);
    typed = ToUpper(typed);
    const int count = items_.Count();
    for (int step = 1; step <= count; ++step) {
        // The search starts after the current item and wraps: with 5 items and index 3 it tries 4,
        // 0, 1, 2, 3. With index -1 the first try is (-1 + 1 + 5) % 5 = 0.
        const int i = (itemIndex_ + step + count) % count;
        if (ToUpper(items_[i]).rfind(typed, 0) == 0) {
            PersonSelect(i);
            return;
        }
    }
}

}  // namespace pm
