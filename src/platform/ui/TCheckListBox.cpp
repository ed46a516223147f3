/*
 * Keeps a vector of marks parallel to the item texts, one mark per position. Changes to the texts
 * call ItemsChanged, which resizes the marks and keeps the current index in range. UserToggle and
 * the space bar end in PersonToggle, which makes the item current, flips its mark and runs
 * OnClickCheck.
 */
#include "platform/ui/TCheckListBox.h"

#include "platform/ui/TApplication.h"
#include "platform/ui/TForm.h"
#include "platform/ui/EUserActionRefused.h"

namespace pm {

namespace {

void CheckItem(int index, int count, const TComponent& owner) {
    if (index < 0 || index >= count) {
        throw Error("Item " + std::to_string(index) + " fora da lista de " + std::to_string(count) + " itens de " +
                    owner.Name());
    }
}

}  // namespace

TCheckListBox::TCheckListBox(TComponent* owner) : TWinControl(owner) {
    items_.SetOnChange([this] { ItemsChanged(); });
}

// Items added or removed keep the marks of the items that stay in place; new ones start unticked.
void TCheckListBox::ItemsChanged() {
    // Only the end of the vector changes: growing from 2 items to 4 adds two false marks after the
    // existing ones.
    checked_.resize(static_cast<size_t>(items_.Count()), false);
    // With 5 items cut to 3, a current index of 4 becomes 2; an emptied list gives 0 - 1 = -1,
    // which means none.
    if (itemIndex_ >= items_.Count()) itemIndex_ = items_.Count() - 1;
}

bool TCheckListBox::Checked(int index) const {
    CheckItem(index, items_.Count(), *this);
    return checked_[static_cast<size_t>(index)];
}

void TCheckListBox::SetChecked(int index, bool checked) {
    CheckItem(index, items_.Count(), *this);
    checked_[static_cast<size_t>(index)] = checked;
}

void TCheckListBox::CheckAll(bool checked) { checked_.assign(checked_.size(), checked); }

int TCheckListBox::CheckedCount() const {
    int count = 0;
    for (const bool checked : checked_) count += checked ? 1 : 0;
    return count;
}

void TCheckListBox::SetItemIndex(int index) {
    if (index != -1) CheckItem(index, items_.Count(), *this);
    itemIndex_ = index;
}

void TCheckListBox::PersonToggle(int index) {
    // The index is not checked here, so callers must pass one that is in range.
    itemIndex_ = index;
    checked_[static_cast<size_t>(index)] = !checked_[static_cast<size_t>(index)];
    if (OnClickCheck) OnClickCheck(this);
}

void TCheckListBox::UserToggle(int index) {
    TApplication::For(*this).UserAction(*this, [this, index] {
        if (index < 0 || index >= items_.Count()) {
            throw EUserActionRefused(Name() + " não tem o item " + std::to_string(index));
        }
        TForm* form = ParentForm();
        // The focus moves first, and if the field being left refuses to let go, the mark stays as
        // it was.
        if (form == nullptr || !CanFocus() || !form->MoveFocus(this, TExitKind::Forward)) return;
        if (!ReadOnly()) PersonToggle(index);
    });
}

void TCheckListBox::UserToggle(std::string_view itemText) {
    const int index = items_.IndexOf(itemText);
    if (index < 0) throw EUserActionRefused(Name() + " não tem o item \"" + std::string(itemText) + "\"");
    UserToggle(index);
}

TKeyMove TCheckListBox::KeyMove(uint16_t key, TShiftState shift) const {
    // The arrows walk the items; Enter leaves as in the other fields.
    if ((key == VK_UP || key == VK_DOWN) && shift.Empty()) return TKeyMove::None;
    if (key == VK_RETURN && shift.Empty()) return TKeyMove::Next;
    return TWinControl::KeyMove(key, shift);
}

bool TCheckListBox::HandleKey(uint16_t key, TShiftState shift) {
    if (!shift.Empty() || items_.Count() == 0) return false;
    if (key == VK_DOWN) {
        if (itemIndex_ + 1 < items_.Count()) ++itemIndex_;
        // The arrow counts as handled even on the last item, where the index stays put.
        return true;
    }
    if (key == VK_UP) {
        if (itemIndex_ > 0) --itemIndex_;
        return true;
    }
    return false;
}

void TCheckListBox::TypeChar(char32_t ch) {
    // With no current item the space bar takes item 0; the count test keeps PersonToggle from
    // indexing an empty vector.
    if (ch == U' ' && !ReadOnly() && items_.Count() > 0) PersonToggle(itemIndex_ < 0 ? 0 : itemIndex_);
}

}  // namespace pm
