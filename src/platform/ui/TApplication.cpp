/*
 * Runs the event loop of a module: posted messages, timers, a person's actions and modal screens.
 * UserAction checks that the control can be reached, runs the action under Guarded and, once the
 * outermost action of its level ends, FinishAction closes a finished modal and drains the queue.
 * The stack of levels has a permanent bottom entry without a modal, and RunModal pushes one entry
 * for its screen and pops it on leaving. The list of shown screens has the topmost at its end, and
 * activation relies on that order.
 */
#include "platform/ui/TApplication.h"

#include <algorithm>

#include "platform/core/Texts.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TDialogRequest.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/EUserActionRefused.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TTimer.h"
#include "platform/core/EExceptionTratadaInformativa_VEK.h"

namespace pm {

namespace {

// A handler that keeps posting to itself would hang the pump; past this count it is a fault.
constexpr int kMaxMessagesPerPump = 1'000'000;

std::string FormLabel(const TForm& form) { return form.ClassName() + " \"" + form.Caption() + "\""; }

}  // namespace

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() {
    // The screens go while the queue, the timers and the lists they report to still exist; none
    // is activated in turn while they go.
    closing_ = true;
    DestroyComponents();
}

TApplication& TApplication::For(const TComponent& component) {
    if (TApplication* app = component.Application()) return *app;
    throw Error(component.DisplayName() + " não pertence a uma aplicação");
}

TDateTime_VEK TApplication::CurrentDate() const {
    if (currentDate_) return currentDate_();
    return TDateTime_VEK::SystemDate();
}

int TApplication::CurrentReference() const {
    if (currentReference_) return currentReference_();
    // Goes through CurrentDate, so a date provider alone sets the month as well.
    return CurrentDate().GetAnoMes();
}

// Held weakly, so MainForm gives nullptr once the screen is destroyed.
void TApplication::SetMainForm(TForm* form) { mainForm_ = TWeakRef<TForm>(form); }

// Returns a copy, so a caller may open or close screens while walking it, but a pointer in it can
// outlive its screen.
std::vector<TForm*> TApplication::OpenForms() const { return shown_; }

TForm* TApplication::ActiveForm() const { return active_; }

TForm* TApplication::FindOpenForm(std::string_view className) const {
    const std::string wanted = ToUpper(className);
    for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
        if (ToUpper((*it)->ClassName()) == wanted) return *it;
    }
    return nullptr;
}

TForm* TApplication::ModalForm() const {
    // The stack is never empty, as the bottom level stays. A modal that has ended no longer
    // counts, even before RunModal has popped its level.
    const Level& top = levels_.back();
    return top.ended ? nullptr : top.modal;
}

void TApplication::PostKey(TWinControl* target, uint16_t key, TShiftState shift) {
    // The control may be destroyed before the key's turn comes, so it is held weakly and its form
    // is looked up only then.
    TWeakRef<TWinControl> ref(target);
    Post(
        [ref, key, shift] {
            TWinControl* control = ref.Get();
            if (control == nullptr) return;
            if (TForm* form = control->ParentForm()) form->DispatchKey(*control, key, shift, false);
        },
        target);
}

void TApplication::Post(std::function<void()> callback, const TComponent* sender) {
    // The last field tells a message posted without a sender, which still runs, from one whose
    // sender has since been destroyed, which is dropped. The weak reference is empty in both
    // cases.
    queue_.push_back(Message{std::move(callback), TWeakRef<const TComponent>(sender), sender != nullptr});
}

bool TApplication::HandleMessage() {
    if (!queue_.empty()) {
        // Taken off the queue before it runs, because the handler may post more or pump the queue
        // itself and would otherwise meet the same message again.
        Message message = std::move(queue_.front());
        queue_.pop_front();
        const TComponent* sender = message.hasSender ? message.sender.Get() : this;
        if (sender == nullptr) return true;  // its component is gone
        Guarded(sender, message.run);
        return true;
    }
    // Timers wait until the queue is empty, and one fires per call, so messages its handler posts
    // run before the next timer.
    if (TTimer* timer = NextDueTimer(nowMs_)) {
        timer->Fire();
        return true;
    }
    return false;
}

void TApplication::ProcessMessages() {
    for (int count = 0; HandleMessage(); ++count) {
        if (count > kMaxMessagesPerPump) throw Error("As mensagens postadas não terminam: um tratador se repõe na fila");
    }
}

void TApplication::KeepAlive() {
    // Comes before the test below, so a nested KeepAlive still runs the posted messages and skips
    // only the host's pump.
    ProcessMessages();
    // The pump may run a person's action that ends in another KeepAlive: one pump at a time.
    if (!hostPump_ || pumping_) return;
    pumping_ = true;
    try {
        hostPump_();
    } catch (...) {
        pumping_ = false;
        throw;
    }
    pumping_ = false;
}

TTimer* TApplication::NextDueTimer(int64_t limit) const {
    TTimer* next = nullptr;
    for (TTimer* timer : timers_) {
        if (!timer->Running() || timer->nextDue_ > limit) continue;
        // The strict comparison leaves timers due at the same moment in the order they were added.
        if (next == nullptr || timer->nextDue_ < next->nextDue_) next = timer;
    }
    return next;
}

void TApplication::RemoveTimer(TTimer* timer) { timers_.erase(std::remove(timers_.begin(), timers_.end(), timer), timers_.end()); }

void TApplication::AdvanceClock(int64_t ms) {
    if (ms < 0) throw Error("O relógio da aplicação não volta");
    const int64_t target = nowMs_ + ms;
    while (TTimer* timer = NextDueTimer(target)) {
        // The clock stops at each due time instead of jumping to the end. With timers due at 100
        // and 180, advancing from 0 by 250 passes 100 and 180 before it rests at 250, so handlers
        // read their own due time. The max keeps an overdue timer from turning the clock back.
        nowMs_ = std::max(nowMs_, timer->nextDue_);
        ProcessMessages();
    }
    nowMs_ = target;
    ProcessMessages();
}

void TApplication::HandleException(const std::exception& error, const TComponent* sender) {
    if (dynamic_cast<const EAbort*>(&error) != nullptr) return;
    // A person could not have done that: the scenario itself is wrong, so it reaches its caller.
    if (dynamic_cast<const EUserActionRefused*>(&error) != nullptr) throw EUserActionRefused(error.what());
    const bool informative = dynamic_cast<const EExceptionTratadaInformativa_VEK*>(&error) != nullptr;
    // Without a sender the application stands in, so its own dialog service shows the message.
    MessageDlgVEK(sender != nullptr ? sender : this, error.what(),
                  informative ? TMsgDlgType::mtInformation : TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
}

// Catches only what derives from std::exception. A refused person action is thrown again by
// HandleException and leaves through here, so callers need cleanup that survives an exception.
void TApplication::Guarded(const TComponent* sender, const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        HandleException(error, sender);
    }
}

void TApplication::UserAction(TControl& control, const std::function<void()>& action) {
    TForm* form = control.ParentForm();
    if (form == nullptr) throw EUserActionRefused(control.DisplayName() + " não está em uma tela");
    // When the control is the form itself, UserActionOn makes the checks, with messages that name
    // the screen.
    if (&control != form) {
        if (!control.Showing()) throw EUserActionRefused(control.DisplayName() + " não está visível");
        if (!control.EnabledInTree()) throw EUserActionRefused(control.DisplayName() + " está desabilitado");
    }
    UserActionOn(*form, control, action);
}

void TApplication::UserActionOn(TForm& form, const TComponent& sender, const std::function<void()>& action) {
    if (!form.Visible()) throw EUserActionRefused("A tela " + FormLabel(form) + " não está aberta");
    // RunModal disables the other screens, so this is what blocks actions behind a modal, and the
    // message then names it.
    if (!form.Enabled()) {
        throw EUserActionRefused("A tela " + FormLabel(form) + " está desabilitada" +
                                 (ModalForm() != nullptr ? " atrás de " + FormLabel(*ModalForm()) : std::string()));
    }
    // The level is kept by index because the action may open a modal, and the push can move the
    // vector's elements. Depth lowers the counter even when a refusal is thrown.
    const size_t level = levels_.size() - 1;
    struct Depth {
        std::vector<Level>& levels;
        size_t level;
        ~Depth() { --levels[level].depth; }
    };
    {
        ++levels_[level].depth;
        Depth depth{levels_, level};
        Guarded(&sender, [&] {
            // Inside the guard, so a failing activation is shown and the action is skipped.
            form.Activate();
            action();
        });
    }
    // Only the outermost action of the top level finishes. If a click on A opens modal B, A's
    // level stays at depth 1 while an action on B goes from 1 to 0 and finishes alone; A's own
    // finish waits until B's level is popped.
    if (levels_[level].depth == 0 && level == levels_.size() - 1) FinishAction();
}

void TApplication::FinishAction() {
    EndModalIfRequested();
    // Stops once the modal has ended, leaving the remaining messages queued for the level below.
    for (int count = 0; !levels_.back().ended && HandleMessage(); ++count) {
        if (count > kMaxMessagesPerPump) throw Error("As mensagens postadas não terminam: um tratador se repõe na fila");
        EndModalIfRequested();
    }
}

void TApplication::EndModalIfRequested() {
    Level& top = levels_.back();
    if (top.modal == nullptr || top.ended || top.modal->ModalResult() == mrNone) return;
    TForm* form = top.modal;
    bool closed = false;
    Guarded(form, [&] { closed = form->CloseModal(); });
    // Reached both when CloseModal declines and when it throws, since the guard has shown the
    // error and the flag is still false; the modal stays open.
    if (!closed) return;
    // Read from the stack again, as handlers run by the close may have pushed levels and left the
    // reference above dangling.
    levels_.back().ended = true;
    if (modalRunner_ != nullptr) modalRunner_->ModalEnded(*form);
}

int TApplication::RunModal(TForm& form) {
    if (form.Visible()) throw Error("Não é possível abrir como modal a tela já visível " + FormLabel(form));
    // Undoes the modal state on every way out, exceptions included. The screen is hidden while the
    // others are still disabled, so FormHidden activates none of those; they are enabled next, and
    // only then can the previous screen pass the Enabled test and be activated.
    struct Restore {
        TApplication* app;
        TWeakRef<TForm> self;
        TWeakRef<TForm> previous;
        std::vector<TWeakRef<TForm>> disabled;
        ~Restore() {
            if (TForm* f = self.Get()) {
                f->modal_ = false;
                if (f->Visible()) {
                    f->TControl::SetVisible(false);
                    f->active_ = false;
                    app->FormHidden(f);
                }
            }
            app->levels_.pop_back();
            for (auto& ref : disabled) {
                if (TForm* f = ref.Get()) f->TControl::SetEnabled(true);
            }
            TForm* back = previous.Get();
            if (back != nullptr && back->Visible() && back->Enabled()) {
                try {
                    app->Guarded(back, [back] { back->Activate(); });
                } catch (...) {
                    // Only a missing dialog service gets here; the modal's own outcome stands.
                }
            }
        }
    } restore{this, TWeakRef<TForm>(&form), TWeakRef<TForm>(active_), {}};
    for (TForm* other : shown_) {
        // Only screens disabled here are enabled again. If modal B disabled A and then opens C, C
        // disables just B, so closing C leaves A blocked until B ends.
        if (other != &form && other->Enabled()) {
            other->TControl::SetEnabled(false);
            restore.disabled.emplace_back(other);
        }
    }
    if (active_ != nullptr) active_->Deactivate();
    active_ = nullptr;
    levels_.push_back(Level{&form, 0, false});
    form.modal_ = true;
    // Clears the result of an earlier run, which would otherwise close the screen at once.
    form.modalResult_ = mrNone;
    form.Show();
    // Code run by Show may already have set a result; the screen then closes without needing a
    // runner.
    EndModalIfRequested();
    if (!levels_.back().ended) {
        if (modalRunner_ == nullptr) throw Error("Tela modal sem roteiro: " + FormLabel(form));
        modalRunner_->RunModal(form);
        // The screen was destroyed during its run, so the reference must not be touched any more.
        if (restore.self.Get() == nullptr) return mrCancel;
        EndModalIfRequested();
        if (!levels_.back().ended) throw Error("A tela modal " + FormLabel(form) + " continuou aberta ao fim do roteiro");
    }
    return restore.self.Get() != nullptr ? form.ModalResult() : mrCancel;
}

void TApplication::FormShown(TForm* form) {
    // Removing it first keeps a screen from being listed twice and moves it to the top.
    shown_.erase(std::remove(shown_.begin(), shown_.end(), form), shown_.end());
    shown_.push_back(form);
}

void TApplication::FormHidden(TForm* form) {
    shown_.erase(std::remove(shown_.begin(), shown_.end(), form), shown_.end());
    if (active_ != form) return;
    active_ = nullptr;
    if (closing_) return;
    for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
        TForm* next = *it;
        if (next->Enabled()) {
            // The loop must stop after this call, because Activate can lead to Activated, which
            // reorders the list and invalidates the iterator.
            Guarded(next, [next] { next->Activate(); });
            break;
        }
    }
}

void TApplication::FormGone(TForm* form) {
    shown_.erase(std::remove(shown_.begin(), shown_.end(), form), shown_.end());
    if (active_ == form) active_ = nullptr;
    for (Level& level : levels_) {
        // Marks the level as ended but does not pop it, as RunModal still pops its own entry.
        // Pumping on that level stops and RunModal returns mrCancel.
        if (level.modal == form) level.ended = true;
    }
}

void TApplication::Activated(TForm* form) {
    active_ = form;
    shown_.erase(std::remove(shown_.begin(), shown_.end(), form), shown_.end());
    shown_.push_back(form);
}

}  // namespace pm
