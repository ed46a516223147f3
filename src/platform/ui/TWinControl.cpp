/*
 * Keeps a windowed control's child list and carries a person's clicks, typing and keys to the
 * form. The User methods run inside the application's UserAction: they check CanFocus, ask the
 * form's MoveFocus and, for typing and keys, go on to the form's dispatch only when the move
 * succeeds. The virtual steps at the end hold plain defaults, so a derived control overrides just
 * the ones it needs.
 */
#include "platform/ui/TWinControl.h"

#include <algorithm>

#include "platform/ui/TApplication.h"
#include "platform/ui/EUserActionRefused.h"
#include "platform/ui/TForm.h"

namespace pm {

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

// The list does not own the children. They are only detached, so a child that outlives this
// control does not keep a dangling parent.
TWinControl::~TWinControl() {
    for (TControl* child : controls_) child->parent_ = nullptr;
    controls_.clear();
}

TControl* TWinControl::Controls(int index) const {
    if (index < 0 || index >= ControlCount()) {
        throw Error("Controle " + std::to_string(index) + " fora de " + DisplayName());
    }
    return controls_[static_cast<size_t>(index)];
}

void TWinControl::RemoveChild(TControl* child) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), child), controls_.end());
}

std::vector<TWinControl*> TWinControl::TabChildren() const {
    std::vector<TWinControl*> children;
    for (TControl* child : controls_) {
        if (auto* win = dynamic_cast<TWinControl*>(child)) children.push_back(win);
    }
    // Stable, so children with the same tab order stay in the order of controls_: A, B, C with
    // orders 1, 0, 0 come out as B, C, A.
    std::stable_sort(children.begin(), children.end(),
                     [](const TWinControl* a, const TWinControl* b) { return a->tabOrder_ < b->tabOrder_; });
    return children;
}

bool TWinControl::CanFocus() const {
    const TForm* form = ParentForm();
    if (form == nullptr) return false;
    for (const TControl* c = this; c != nullptr && c != form; c = c->Parent()) {
        if (!c->Visible() || !c->Enabled()) return false;
    }
    return true;
}

bool TWinControl::TakeFocus() {
    TForm* form = ParentForm();
    return form != nullptr && CanFocus() && form->MoveFocus(this, TExitKind::Forward);
}

// With a count of 3, -1 to 2 pass while -2 and 3 throw; an empty list accepts only -1.
void TWinControl::CheckItemIndex(int index, int count) const {
    if (index < -1 || index >= count) {
        throw Error("Item " + std::to_string(index) + " fora da lista de " + std::to_string(count) + " itens de " + Name());
    }
}

bool TWinControl::Focused() const {
    const TForm* form = ParentForm();
    return form != nullptr && form->Active() && form->FocusedControl() == this;
}

void TWinControl::SetFocus() {
    TForm* form = ParentForm();
    // Tested first because CanFocus is also false without a form, and the message would then blame
    // a disabled or hidden control.
    if (form == nullptr) throw Error("SetFocus: " + DisplayName() + " não está em uma tela");
    if (!CanFocus()) throw Error("Não é possível dar o foco a " + DisplayName() + ": desabilitado ou invisível");
    form->RequestFocus(this);
}

bool TWinControl::GetExitAcima() const {
    return lastExit_ == TExitKind::ShiftTab || lastExit_ == TExitKind::Esc || lastExit_ == TExitKind::Up;
}

void TWinControl::UserFocus() {
    TApplication::For(*this).UserAction(*this, [this] {
        if (!CanFocus()) throw EUserActionRefused(DisplayName() + " não pode receber o foco");
        // ParentForm() cannot be null here, since CanFocus has just returned true.
        ParentForm()->MoveFocus(this, TExitKind::Forward);
    });
}

void TWinControl::UserType(std::string_view text) {
    // One element per code point, so an accented letter stored as two bytes is dispatched as one
    // character.
    const std::u32string chars = DecodeUtf8(text);
    TApplication::For(*this).UserAction(*this, [this, &chars] {
        TForm* form = ParentForm();
        if (!CanFocus()) throw EUserActionRefused(DisplayName() + " não pode receber o foco");
        if (!form->MoveFocus(this, TExitKind::Forward)) return;
        BeginTyping();
        for (char32_t ch : chars) {
            // Looked up again for each character, because a handler of the previous one may have
            // moved the focus; the rest of the text then follows it.
            TWinControl* target = form->FocusedControl() != nullptr ? form->FocusedControl() : this;
            form->DispatchChar(*target, ch);
        }
    });
}

void TWinControl::UserKey(uint16_t key, TShiftState shift) {
    TApplication::For(*this).UserAction(*this, [this, key, shift] {
        TForm* form = ParentForm();
        if (!CanFocus()) throw EUserActionRefused(DisplayName() + " não pode receber o foco");
        if (!form->MoveFocus(this, TExitKind::Forward)) return;
        form->DispatchKey(*this, key, shift, true);
    });
}

void TWinControl::DoEnter() {
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit) OnExit(this);
}

TKeyMove TWinControl::KeyMove(uint16_t key, TShiftState shift) const {
    // Tab with Ctrl or Alt moves nothing, so such combinations stay free for other uses.
    if (key == VK_TAB && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt)) {
        return shift.Contains(ssShift) ? TKeyMove::Previous : TKeyMove::Next;
    }
    return TKeyMove::None;
}

bool TWinControl::HandleKey(uint16_t, TShiftState) { return false; }

void TWinControl::TypeChar(char32_t) {}

}  // namespace pm
