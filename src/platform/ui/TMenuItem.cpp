/*
 * Links menu entries into a tree and runs their clicks. Add and Remove keep two sides in step, the
 * child's parent_ and the parent's items_, and the destructor undoes both, so no link to a
 * destroyed entry stays behind. UserClick checks the form and Reachable before it hands Click to
 * the application; a direct call of Click skips those checks.
 */
#include "platform/ui/TMenuItem.h"

#include <algorithm>

#include "platform/ui/TApplication.h"
#include "platform/ui/EUserActionRefused.h"
#include "platform/ui/TForm.h"

namespace pm {

namespace {

TForm* FormOf(const TComponent& component) {
    for (TComponent* c = component.Owner(); c != nullptr; c = c->Owner()) {
        if (auto* form = dynamic_cast<TForm*>(c)) return form;
    }
    return nullptr;
}

}  // namespace

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

TMenuItem::~TMenuItem() {
    if (parent_ != nullptr) parent_->Remove(this);
    for (TMenuItem* child : items_) child->parent_ = nullptr;
}

void TMenuItem::SetShortCut(uint16_t key, TShiftState shift) {
    shortCutKey_ = key;
    shortCutShift_ = shift;
}

TMenuItem* TMenuItem::Items(int index) const {
    if (index < 0 || index >= Count()) throw Error("Item de menu " + std::to_string(index) + " fora de " + Name());
    return items_[static_cast<size_t>(index)];
}

void TMenuItem::Add(TMenuItem* item) {
    if (item == nullptr || item == this) throw Error("Item de menu inválido em " + Name());
    // An entry has at most one parent, so adding it elsewhere moves it; adding it again to the
    // same parent puts it last.
    if (item->parent_ != nullptr) item->parent_->Remove(item);
    item->parent_ = this;
    items_.push_back(item);
}

void TMenuItem::Remove(TMenuItem* item) {
    items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end());
    if (item != nullptr && item->parent_ == this) item->parent_ = nullptr;
}

bool TMenuItem::Reachable() const {
    for (const TMenuItem* i = this; i != nullptr; i = i->parent_) {
        if (!i->enabled_ || !i->visible_) return false;
    }
    return true;
}

// Searches depth first, the entry itself before its children, and the first match wins. A disabled
// or hidden entry shuts off its whole branch; key 0 means no shortcut and matches nothing.
TMenuItem* TMenuItem::FindShortCut(uint16_t key, TShiftState shift) {
    if (!enabled_ || !visible_) return nullptr;
    if (shortCutKey_ != 0 && shortCutKey_ == key && shortCutShift_ == shift) return this;
    for (TMenuItem* child : items_) {
        if (TMenuItem* found = child->FindShortCut(key, shift)) return found;
    }
    return nullptr;
}

void TMenuItem::Click() {
    if (OnClick) OnClick(this);
}

void TMenuItem::UserClick() {
    TForm* form = FormOf(*this);
    if (form == nullptr) throw EUserActionRefused("O item de menu " + Name() + " não está em uma tela");
    if (!Reachable()) throw EUserActionRefused("O item de menu " + Name() + " está desabilitado ou oculto");
    TApplication::For(*form).UserActionOn(*form, *this, [this] { Click(); });
}

}  // namespace pm
