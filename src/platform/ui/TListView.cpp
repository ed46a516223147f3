/*
 * Holds the rows of a list and turns a person's clicks, drags and keys into selection, ticks and
 * events. The list owns its rows, and each points back to it to reach its settings and events. A
 * person's actions run inside the application's UserAction; those on a row check the request, then
 * move the focus, and stop quietly if the focus move is refused. Selection and ticks then go
 * through the same setters that code uses, so the same events run.
 */
#include "platform/ui/TListView.h"

#include "platform/ui/TApplication.h"
#include "platform/ui/EUserActionRefused.h"
#include "platform/ui/TForm.h"

namespace pm {

TListView::TListView(TComponent* owner) : TWinControl(owner) {}

TListView::~TListView() {
    // The rows outlive this body, as members go after it; without a list they can no longer run
    // its events.
    for (auto& item : items_) item->listView_ = nullptr;
}

// The reference returned holds only until another column is added, which may move the columns in
// memory.
TListColumn& TListView::AddColumn(std::string caption, int width) {
    columns_.push_back(TListColumn{std::move(caption), width, TAlignment::taLeftJustify});
    return columns_.back();
}

void TListView::CheckIndex(int index) const {
    if (index < 0 || index >= Count()) {
        throw Error(Name() + ": item " + std::to_string(index) + " fora da lista de " + std::to_string(Count()));
    }
}

TListItem* TListView::Items(int index) const {
    CheckIndex(index);
    return items_[static_cast<size_t>(index)].get();
}

TListItem* TListView::Add() {
    // Each row is allocated on its own, so pointers to it stay good when the vector grows.
    items_.push_back(std::unique_ptr<TListItem>(new TListItem(this)));
    return items_.back().get();
}

TListItem* TListView::Insert(int index) {
    // An index equal to Count is allowed here and appends.
    if (index < 0 || index > Count())
        throw Error(Name() + ": posição " + std::to_string(index) + " fora da lista de " + std::to_string(Count()));
    auto made = items_.insert(items_.begin() + index, std::unique_ptr<TListItem>(new TListItem(this)));
    return made->get();
}

// Destroys the row, so pointers to it dangle afterwards; OnSelectItem does not run even if it was
// selected.
void TListView::Delete(int index) {
    CheckIndex(index);
    items_[static_cast<size_t>(index)]->listView_ = nullptr;
    items_.erase(items_.begin() + index);
}

void TListView::Clear() {
    for (auto& item : items_) item->listView_ = nullptr;
    items_.clear();
}

TListItem* TListView::Selected() const {
    for (const auto& item : items_) {
        if (item->selected_) return item.get();
    }
    return nullptr;
}

int TListView::ItemIndex() const {
    TListItem* item = Selected();
    return item == nullptr ? -1 : item->Index();
}

void TListView::SetItemIndex(int index) {
    if (index == -1) {
        for (auto& item : items_) item->SetSelected(false);
        return;
    }
    CheckIndex(index);
    for (int i = 0; i < Count(); ++i) {
        // Cleared here because a multi-select row leaves the others selected. Going from row 0 to
        // row 2 reports 0 off, then 2 on.
        if (i != index) items_[static_cast<size_t>(i)]->SetSelected(false);
    }
    items_[static_cast<size_t>(index)]->SetSelected(true);
}

void TListView::UserSelectItem(int index) {
    TApplication::For(*this).UserAction(*this, [this, index] {
        if (index < 0 || index >= Count()) throw EUserActionRefused(Name() + " não tem o item " + std::to_string(index));
        // A list that can't take the focus skips the move and is still selected.
        if (CanFocus() && !ParentForm()->MoveFocus(this, TExitKind::Forward)) return;
        SetItemIndex(index);
        Click();
    });
}

void TListView::UserCheckItem(int index, bool checked) {
    TApplication::For(*this).UserAction(*this, [this, index, checked] {
        if (!checkboxes_) throw EUserActionRefused(Name() + " não tem caixas de marcação");
        if (index < 0 || index >= Count()) throw EUserActionRefused(Name() + " não tem o item " + std::to_string(index));
        if (CanFocus() && !ParentForm()->MoveFocus(this, TExitKind::Forward)) return;
        // On a read-only list the focus has moved by now, but the tick stays.
        if (!ReadOnly()) Items(index)->SetChecked(checked);
    });
}

void TListView::UserDblClickItem(int index) {
    TApplication::For(*this).UserAction(*this, [this, index] {
        if (index < 0 || index >= Count()) throw EUserActionRefused(Name() + " não tem o item " + std::to_string(index));
        if (CanFocus() && !ParentForm()->MoveFocus(this, TExitKind::Forward)) return;
        SetItemIndex(index);
        Click();
        DblClick();
    });
}

void TListView::UserColumnClick(int column) {
    TApplication::For(*this).UserAction(*this, [this, column] {
        if (column < 0 || column >= static_cast<int>(columns_.size()))
            throw EUserActionRefused(Name() + " não tem a coluna " + std::to_string(column));
        if (OnColumnClick) OnColumnClick(this, column);
    });
}

void TListView::UserDragDrop(int from, TListView& target, int onto) {
    TApplication::For(*this).UserAction(*this, [this, from, &target, onto] {
        if (!dragAutomatic_) throw EUserActionRefused(Name() + " não permite arrastar");
        if (from < 0 || from >= Count()) throw EUserActionRefused(Name() + " não tem o item " + std::to_string(from));
        if (onto < -1 || onto >= target.Count())
            throw EUserActionRefused(target.Name() + " não tem o item " + std::to_string(onto));
        if (CanFocus() && !ParentForm()->MoveFocus(this, TExitKind::Forward)) return;
        // Dragging an already selected row of a multi-select list keeps the whole selection.
        if (!multiSelect_ || !Items(from)->Selected()) SetItemIndex(from);
        TListItem* over = onto >= 0 ? target.Items(onto) : nullptr;
        // Starts as false, so a target without OnDragOver takes no drop. No row is moved here;
        // that is left to OnDragDrop.
        bool accept = false;
        if (target.OnDragOver) target.OnDragOver(&target, this, over, accept);
        if (accept && target.OnDragDrop) target.OnDragDrop(&target, this, over);
    });
}

bool TListView::HandleKey(uint16_t key, TShiftState shift) {
    // Beyond this point there is at least one row, so the indexes computed below are valid.
    if (!shift.Empty() || items_.empty()) return false;
    const int current = ItemIndex();
    if (key == VK_DOWN) {
        // With nothing selected current is -1, so Down picks row 0; on the last of three rows it
        // stays at 2.
        SetItemIndex(current + 1 < Count() ? current + 1 : Count() - 1);
        return true;
    }
    if (key == VK_UP) {
        SetItemIndex(current > 0 ? current - 1 : 0);
        return true;
    }
    return false;
}

void TListView::TypeChar(char32_t ch) {
    if (ch == U' ' && checkboxes_ && !ReadOnly()) {
        // Toggles only the first selected row, even when several are selected.
        if (TListItem* item = Selected()) item->SetChecked(!item->Checked());
    }
}

}  // namespace pm
