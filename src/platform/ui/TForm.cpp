/*
 * Runs a screen: showing, closing, focus and keys. A key goes through DispatchKey, which tries
 * shortcuts, then key handlers, then the typed character, and leaves the rest to DefaultKey, which
 * moves the focus, clicks a button or closes the form. Focus moves go through MoveFocus, where the
 * control being left may refuse or redirect them. activeControl_ is the control wanted and
 * focused_ the one entered; they can differ while the form is inactive, and Activate brings them
 * together.
 */
#include "platform/ui/TForm.h"

#include <algorithm>

#include "platform/ui/TApplication.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/TMenuItem.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TMainMenu.h"
#include "platform/ui/TPopupMenu.h"

namespace pm {

namespace {

// Every windowed control under `parent` in tab order, each before its own children.
void CollectTabOrder(const TWinControl& parent, std::vector<TWinControl*>& out) {
    for (TWinControl* child : parent.TabChildren()) {
        out.push_back(child);
        CollectTabOrder(*child, out);
    }
}

// Whether `a` stands after `b` in the form's tab order.
bool ComesAfter(const TWinControl& form, const TWinControl* a, const TWinControl* b) {
    std::vector<TWinControl*> order;
    CollectTabOrder(form, order);
    const auto at = std::find(order.begin(), order.end(), a);
    const auto bt = std::find(order.begin(), order.end(), b);
    // Also false when either control is not in the order or both are the same, so a caller that
    // negates the answer gets true in those cases.
    return at != order.end() && bt != order.end() && at > bt;
}

// The kind ends up in lastExit_ of the control being left. Enter, Tab and the down arrow all count
// as forward.
TExitKind ExitKindOf(uint16_t key, TShiftState shift) {
    switch (key) {
        case VK_TAB: return shift.Contains(ssShift) ? TExitKind::ShiftTab : TExitKind::Forward;
        case VK_ESCAPE: return TExitKind::Esc;
        case VK_UP: return TExitKind::Up;
        default: return TExitKind::Forward;
    }
}

// The character a key types, 0 when none. Ctrl and Alt combinations type nothing.
char32_t KeyChar(uint16_t key, TShiftState shift) {
    if (shift.Contains(ssCtrl) || shift.Contains(ssAlt)) return 0;
    switch (key) {
        case VK_RETURN: return U'\r';
        case VK_ESCAPE: return 27;
        case VK_BACK: return 8;
        case VK_TAB: return U'\t';
        case VK_SPACE: return U' ';
        default: break;
    }
    if (key >= '0' && key <= '9') return key;
    // Letter keys carry the code of the capital, so without Shift 32 is added: 65 ('A') becomes 97
    // ('a').
    if (key >= 'A' && key <= 'Z') return shift.Contains(ssShift) ? key : key + ('a' - 'A');
    return 0;
}

}  // namespace

TForm::TForm(TComponent* owner) : TWinControl(owner) {
    // The qualified call goes past the form's own SetVisible, which leads to Show and Hide with
    // their events.
    TControl::SetVisible(false);
    SetTabStop(false);
}

TForm::~TForm() {
    // The controls go while the form's own state still exists: they report their end to it.
    DestroyComponents();
}

void TForm::AfterConstruction() {
    FormCreate();
    if (OnCreate) OnCreate(this);
}

void TForm::BeforeDestruction() {
    if (TApplication* app = Application()) {
        if (Visible()) {
            // Done without Hide, so OnDeactivate does not fire for a form that is being destroyed.
            // The application is told of the hiding first and of the end after it, both before
            // FormDestroy and OnDestroy.
            TControl::SetVisible(false);
            active_ = false;
            app->FormHidden(this);
        }
        app->FormGone(this);
    }
    FormDestroy();
    if (OnDestroy) OnDestroy(this);
}

void TForm::SetVisible(bool visible) {
    if (visible) {
        Show();
    } else {
        Hide();
    }
}

void TForm::Show() {
    TApplication& app = TApplication::For(*this);
    if (Visible()) {
        // A form already visible is just activated; FormShow and OnShow do not run again.
        Activate();
        return;
    }
    TControl::SetVisible(true);
    app.FormShown(this);
    FormShow();
    if (OnShow) OnShow(this);
    // FormShow or OnShow may have hidden the form again, so its state is tested once more.
    if (Visible()) Activate();
}

int TForm::ShowModal() { return TApplication::For(*this).RunModal(*this); }

void TForm::Hide() {
    if (!Visible()) return;
    HideWindow();
}

void TForm::HideWindow() {
    TControl::SetVisible(false);
    // Forgets where this showing started; the next one records its own entry control for the Esc
    // rule in DefaultKey.
    entry_ = TWeakRef<TWinControl>();
    Deactivate();
    if (TApplication* app = Application()) app->FormHidden(this);
}

void TForm::Release() {
    // A form without an owner is hidden but not freed.
    if (Owner() == nullptr) {
        Hide();
        return;
    }
    // Freeing is posted so that the form's code now running can finish first. The weak reference
    // turns the posted step into nothing if the form has gone by then, as after a second Release.
    TWeakRef<TForm> self(this);
    TApplication::For(*this).Post([self] {
        if (TForm* form = self.Get()) form->Free();
    });
}

bool TForm::CloseQuery() {
    bool canClose = true;
    FormCloseQuery(canClose);
    // Asked only after FormCloseQuery agreed, so a handler cannot overrule its refusal.
    if (canClose && OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TForm::Close() {
    // A modal form only gets its result here, and one already set is kept. The close query, the
    // close events and the hiding are done by CloseModal.
    if (modal_) {
        if (modalResult_ == mrNone) modalResult_ = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction action = TCloseAction::caHide;
    FormClose(action);
    if (OnClose) OnClose(this, action);
    switch (action) {
        case TCloseAction::caNone: break;
        case TCloseAction::caHide: Hide(); break;
        case TCloseAction::caMinimize: windowState_ = TWindowState::wsMinimized; break;
        case TCloseAction::caFree:
            // Hidden at once, since Release frees the form only later.
            Hide();
            Release();
            break;
    }
}

bool TForm::CloseModal() {
    if (!CloseQuery()) {
        // A refused close takes the result back, so the form stays open with no answer pending.
        modalResult_ = mrNone;
        return false;
    }
    TCloseAction action = TCloseAction::caHide;
    FormClose(action);
    if (OnClose) OnClose(this, action);
    if (action == TCloseAction::caNone) {
        modalResult_ = mrNone;
        return false;
    }
    // Reached for each action but caNone, so caMinimize hides a modal form too.
    HideWindow();
    if (action == TCloseAction::caFree) Release();
    return true;
}

void TForm::Activate() {
    if (!Visible() || active_) return;
    TApplication& app = TApplication::For(*this);
    // The previous form is deactivated before this one becomes active, so its OnDeactivate runs
    // ahead of this form's OnActivate.
    if (TForm* previous = app.ActiveForm(); previous != nullptr && previous != this) previous->Deactivate();
    active_ = true;
    app.Activated(this);
    FormActivate();
    if (OnActivate) OnActivate(this);
    // Comes after the handlers so that a control they chose is respected. They run with active_
    // already true, so a focus move they make is a full one with its exit and enter steps.
    SyncFocus();
    // Keeps the first control focused in this showing; a later activation leaves it alone unless
    // that control has been destroyed.
    if (entry_.Get() == nullptr) entry_ = TWeakRef<TWinControl>(focused_);
}

void TForm::Deactivate() {
    if (!active_) return;
    active_ = false;
    if (OnDeactivate) OnDeactivate(this);
}

void TForm::SyncFocus() {
    TWinControl* wanted = activeControl_;
    // The wanted control may no longer take the focus; the first tab stop that can stands in, or
    // null if there is none.
    if (wanted == nullptr || !wanted->CanFocus()) wanted = FindNextControl(nullptr, true);
    if (wanted != focused_) MoveFocus(wanted, TExitKind::Forward);
}

void TForm::SetActiveControl(TWinControl* control) {
    if (control == nullptr) {
        MoveFocus(nullptr, TExitKind::Forward);
        return;
    }
    control->SetFocus();
}

// False means that the control being left refused. True also covers moves merely remembered or
// redirected, so it does not prove that the target has the focus.
bool TForm::MoveFocus(TWinControl* target, TExitKind how) {
    if (target == this) target = nullptr;
    // An inactive form just remembers the target, with no exit or enter step; SyncFocus makes the
    // move on activation.
    if (!active_) {
        activeControl_ = target;
        return true;
    }
    // Without this test, a handler that sets the focus during an exit would start a second exit of
    // the same control.
    if (exitInProgress_ != nullptr && exitInProgress_ == focused_) {
        // Asked inside the exit handler of the control being left: decide where the move ends.
        redirect_ = target;
        return true;
    }
    if (target == focused_) {
        activeControl_ = target;
        return true;
    }
    if (TWinControl* leaving = focused_) {
        TWeakRef<TWinControl> targetRef(target);
        leaving->lastExit_ = how;
        TWinControl* const outerExit = exitInProgress_;
        TWinControl* const outerRedirect = redirect_;
        exitInProgress_ = leaving;
        redirect_ = nullptr;
        // A destructor puts the outer values back, so a return, an EAbort and any other exception
        // all restore them.
        struct Restore {
            TForm* form;
            TWinControl* exit;
            TWinControl* redirect;
            ~Restore() {
                form->exitInProgress_ = exit;
                form->redirect_ = redirect;
            }
        } restore{this, outerExit, outerRedirect};
        // EAbort is how a control refuses to be left, as the edits do after their warning. The
        // focus stays, and other exceptions go on to the caller.
        try {
            leaving->DoExit();
        } catch (const EAbort&) {
            activeControl_ = focused_;
            return false;
        }
        // Null means that the handler chose no other control, and the move goes on to its first
        // target.
        TWinControl* redirect = redirect_;
        // Sending the focus back to the control being left counts as a refusal.
        if (redirect == leaving) {
            activeControl_ = focused_;
            return false;
        }
        if (redirect != nullptr) {
            target = redirect;
        } else if (target != nullptr && targetRef.Get() == nullptr) {
            // The target was destroyed during the exit, so the form ends up with no focused
            // control.
            target = nullptr;
        }
    }
    // Both are set before DoEnter, so an enter handler that moves the focus again starts from the
    // new control.
    focused_ = target;
    activeControl_ = target;
    if (target != nullptr) target->DoEnter();
    return true;
}

void TForm::RequestFocus(TWinControl* target) { MoveFocus(target, TExitKind::Forward); }

// These four are plain pointers and would dangle once the control is gone. entry_ is a weak
// reference and needs no clearing.
void TForm::ControlGone(TWinControl* control) {
    if (focused_ == control) focused_ = nullptr;
    if (activeControl_ == control) activeControl_ = nullptr;
    if (exitInProgress_ == control) exitInProgress_ = nullptr;
    if (redirect_ == control) redirect_ = nullptr;
}

std::vector<TWinControl*> TForm::TabOrderControls() const {
    std::vector<TWinControl*> order;
    CollectTabOrder(*this, order);
    return order;
}

// The result can be `from` itself when no other control takes the focus, so a caller that needs a
// real move must compare the two, as DefaultKey does.
TWinControl* TForm::FindNextControl(TWinControl* from, bool forward) const {
    std::vector<TWinControl*> order;
    CollectTabOrder(*this, order);
    if (order.empty()) return nullptr;
    const auto n = static_cast<long>(order.size());
    const auto found = std::find(order.begin(), order.end(), from);
    // When `from` is null or not in the order, the start lies just outside it, so the first step
    // lands on index 0 going forward or n - 1 going back.
    long start = found == order.end() ? (forward ? -1 : n) : static_cast<long>(found - order.begin());
    for (long step = 1; step <= n; ++step) {
        long i = forward ? start + step : start - step;
        // Wraps at both ends: with three controls, one step back from index 0 gives -1, then -1 +
        // 3 = 2.
        i = ((i % n) + n) % n;
        TWinControl* candidate = order[static_cast<size_t>(i)];
        if (candidate != from && candidate->TabStop() && candidate->CanFocus()) return candidate;
    }
    // Wrapping from the only control that takes the focus comes back to it (a screen of one edit):
    // there is nowhere else to go, and the control was not refused.
    if (found != order.end() && from->TabStop() && from->CanFocus()) return from;
    return nullptr;
}

bool TForm::SelectNext(TWinControl* from, bool forward) {
    TWinControl* next = FindNextControl(from, forward);
    if (next == nullptr) return false;
    return MoveFocus(next, forward ? TExitKind::Forward : TExitKind::ShiftTab);
}

bool TForm::HandleShortCut(TWinControl& target, uint16_t& key, TShiftState shift) {
    auto fire = [&key](TMenuItem* item) {
        if (item == nullptr) return false;
        key = 0;
        item->Click();
        return true;
    };
    // The innermost popup menu wins: the target's own is asked first, then those of its parents
    // outwards, and the main menu last.
    for (TControl* c = &target; c != nullptr; c = c->Parent()) {
        if (c->PopupMenu() != nullptr && fire(c->PopupMenu()->FindShortCut(key, shift))) return true;
    }
    return menu_ != nullptr && fire(menu_->FindShortCut(key, shift));
}

void TForm::DispatchKey(TWinControl& target, uint16_t key, TShiftState shift, bool withKeyUp, char32_t typed) {
    // Handlers may change k, and 0 marks it as used up. The original key is kept for the release
    // part, which runs even when a shortcut or a handler took the press.
    uint16_t k = key;
    if (!HandleShortCut(target, k, shift)) {
        if (keyPreview_) {
            FormKeyDown(k, shift);
            if (k != 0 && OnKeyDown) OnKeyDown(this, k, shift);
        }
        // The form as target is left out here, since its own handlers run only through the key
        // preview above.
        if (k != 0 && &target != this && target.OnKeyDown) target.OnKeyDown(&target, k, shift);
        bool consumed = k == 0;
        if (!consumed) {
            // A character handed over by DispatchChar wins over the one derived from the key.
            char32_t ch = typed != 0 ? typed : KeyChar(k, shift);
            if (ch != 0) {
                if (keyPreview_) {
                    FormKeyPress(ch);
                    if (ch != 0 && OnKeyPress) OnKeyPress(this, ch);
                }
                if (ch != 0 && &target != this && target.OnKeyPress) target.OnKeyPress(&target, ch);
                if (ch == 0) {
                    // A handler that clears the character uses up the whole key, so Enter cleared
                    // in OnKeyPress neither moves the focus nor clicks a button.
                    consumed = true;
                } else if (ch == 8 || ch >= 32) {
                    // Backspace and characters from 32 up end here and do not reach HandleKey or
                    // KeyMove. Enter (13), Tab (9) and Esc (27) go on to DefaultKey.
                    target.TypeChar(ch);
                    consumed = true;
                }
            }
        }
        if (!consumed) DefaultKey(target, k, shift);
    }
    if (!withKeyUp) return;
    uint16_t up = key;
    if (keyPreview_) {
        FormKeyUp(up, shift);
        if (up != 0 && OnKeyUp) OnKeyUp(this, up, shift);
    }
    // The release reaches whichever control holds the focus by then.
    TWinControl* now = FocusedControl() != nullptr ? FocusedControl() : &target;
    if (up != 0 && now != this && now->OnKeyUp) now->OnKeyUp(now, up, shift);
}

void TForm::DispatchChar(TWinControl& target, char32_t ch) {
    if ((ch >= U'a' && ch <= U'z') || (ch >= U'0' && ch <= U'9') || ch == U' ') {
        // Small letters map to the key of their capital: 'b' gives 98 - 97 + 65 = 66, the key 'B'.
        const auto key = static_cast<uint16_t>(ch >= U'a' && ch <= U'z' ? ch - U'a' + U'A' : ch);
        DispatchKey(target, key, {}, true, ch);
    } else if (ch >= U'A' && ch <= U'Z') {
        // Shift is added so that the key handlers see a capital as a keyboard would send it.
        DispatchKey(target, static_cast<uint16_t>(ch), ssShift, true, ch);
    } else {
        // Other characters, such as 'ç', have no key code here: they get the key press handlers
        // and TypeChar, but no key down, shortcut, default action or key up.
        char32_t c = ch;
        if (keyPreview_) {
            FormKeyPress(c);
            if (c != 0 && OnKeyPress) OnKeyPress(this, c);
        }
        if (c != 0 && &target != this && target.OnKeyPress) target.OnKeyPress(&target, c);
        if (c != 0) target.TypeChar(c);
    }
}

void TForm::DefaultKey(TWinControl& target, uint16_t key, TShiftState shift) {
    // The control's own keys come first, so F9 on a code edit opens its consult before any move is
    // considered.
    if (&target != this && target.HandleKey(key, shift)) return;
    const TKeyMove move = &target == this ? TWinControl::KeyMove(key, shift) : target.KeyMove(key, shift);
    if (move != TKeyMove::None) {
        // A key posted to a control without the focus does not move the focus from elsewhere.
        TWinControl* from = &target == this ? nullptr : &target;
        const bool fromFocus = from == (active_ ? focused_ : activeControl_);
        if (!fromFocus) return;
        TWinControl* next = FindNextControl(from, move == TKeyMove::Next);
        // Esc at the field the screen started on (or above it, or where it has nowhere above to
        // go) leaves the screen.
        const TWinControl* entry = entry_.Get();
        // With tab stops A, B, C and the screen started on B, Esc at C moves to B and Esc at B
        // closes. At A the search wraps to C, which comes after A, so that closes too.
        if (key == VK_ESCAPE && (next == nullptr || next == from || ComesAfter(*this, next, from) ||
                                 (entry != nullptr && !ComesAfter(*this, from, entry)))) {
            Close();
            return;
        }
        if (next != nullptr && next != from) MoveFocus(next, ExitKindOf(key, shift));
        return;
    }
    // Reached only when the control makes no focus move of Enter or Esc; an edit turns both into
    // moves above.
    if (key == VK_RETURN && shift.Empty()) {
        if (TButton* button = FindButton(true); button != nullptr && button->EnabledInTree() && button->Visible()) button->Click();
    } else if (key == VK_ESCAPE && shift.Empty()) {
        // The cancel button, where the screen has one; else Esc closes it.
        if (TButton* button = FindButton(false); button != nullptr && button->EnabledInTree() && button->Visible()) {
            button->Click();
        } else {
            Close();
        }
    }
}

TButton* TForm::FindButton(bool defaultButton) const {
    std::vector<TWinControl*> order;
    CollectTabOrder(*this, order);
    for (TWinControl* c : order) {
        if (auto* button = dynamic_cast<TButton*>(c)) {
            // The first match in tab order is returned whatever its state, so a disabled default
            // button is not passed over for a later one and Enter then does nothing.
            if (defaultButton ? button->IsDefault() : button->IsCancel()) return button;
        }
    }
    return nullptr;
}

void TForm::UserKey(uint16_t key, TShiftState shift) {
    TApplication::For(*this).UserAction(*this, [this, key, shift] {
        // Looked up when the action runs, not when the key was sent; with no focused control the
        // form itself takes the key.
        TWinControl* target = FocusedControl();
        DispatchKey(target != nullptr ? *target : *this, key, shift, true);
    });
}

void TForm::UserClose() {
    TApplication::For(*this).UserAction(*this, [this] { Close(); });
}

void TForm::UserActivate() {
    TApplication::For(*this).UserAction(*this, [] {});
}

}  // namespace pm
