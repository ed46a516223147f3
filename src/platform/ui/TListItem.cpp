/*
 * Changes a row's tick and selection and reports each real change to the list holding it. A row
 * without a list changes silently and has index -1.
 */
#include "platform/ui/TListItem.h"
#include "platform/ui/TListView.h"

namespace pm {

void TListItem::SetChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    if (listView_ != nullptr && listView_->OnItemChecked) listView_->OnItemChecked(listView_, this);
}

void TListItem::SetSelected(bool selected) {
    if (selected == selected_) return;
    // With single selection the other rows are cleared first, so their OnSelectItem calls come
    // before this row's.
    if (selected && listView_ != nullptr && !listView_->multiSelect_) {
        for (auto& other : listView_->items_) {
            if (other.get() != this) other->SetSelected(false);
        }
    }
    selected_ = selected;
    if (listView_ != nullptr && listView_->OnSelectItem) listView_->OnSelectItem(listView_, this, selected);
}

int TListItem::Index() const {
    if (listView_ == nullptr) return -1;
    for (int i = 0; i < listView_->Count(); ++i) {
        if (listView_->items_[static_cast<size_t>(i)].get() == this) return i;
    }
    return -1;
}

}  // namespace pm
