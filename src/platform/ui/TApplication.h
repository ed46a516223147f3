#pragma once
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/TDateTime_VEK.h"
#include "platform/ui/TComponent.h"
#include "platform/ui/TWeakRef.h"
#include "platform/ui/TControl.h"
#include "platform/ui/IModalRunner.h"
#include "platform/ui/IClassOpener.h"

namespace pm {

class TForm;
class THostContext;
class TTimer;
class TWinControl;

// The root of a running module: it owns the screens created with it as owner, knows which are
// open and which is active, queues posted messages (keys, callbacks, deferred frees), keeps the
// clock of the timers and runs modal screens through its runner. One application per host, handed
// around through the host context: there is no global one.
class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // The application reached from any component; Throws Error when there is none.
    static TApplication& For(const TComponent& component);

    void SetDialogService(IDialogService* service) { dialogs_ = service; }
    IDialogService* OwnDialogService() const override { return dialogs_; }
    void SetModalRunner(IModalRunner* runner) { modalRunner_ = runner; }
    IModalRunner* ModalRunner() const { return modalRunner_; }
    void SetClassOpener(IClassOpener* opener) { classOpener_ = opener; }
    IClassOpener* ClassOpener() const { return classOpener_; }
    void SetHost(THostContext* host) { host_ = host; }
    THostContext* Host() const { return host_; }
    TForm* MainForm() const { return mainForm_.Get(); }
    void SetMainForm(TForm* form);
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor) { cursor_ = cursor; }
    // The host's current date and working competence (YYYYMM), which F2 brings into date and
    // competence edits. Without a provider: the machine's date and its month.
    void SetCurrentDateProvider(std::function<TDateTime_VEK()> provider) { currentDate_ = std::move(provider); }
    void SetCurrentReferenceProvider(std::function<int()> provider) { currentReference_ = std::move(provider); }
    TDateTime_VEK CurrentDate() const;
    int CurrentReference() const;

    // Shown screens, the one shown or activated last at the end.
    std::vector<TForm*> OpenForms() const;
    TForm* ActiveForm() const;
    // The topmost shown screen of the class (case-insensitive), or nullptr.
    TForm* FindOpenForm(std::string_view className) const;
    // The modal screen being run, or nullptr.
    TForm* ModalForm() const;

    // Posted messages run after the current handler has returned, in order.
    void PostKey(TWinControl* target, uint16_t key, TShiftState shift = {});
    void Post(std::function<void()> callback, const TComponent* sender = nullptr);
    // Runs every pending message and every due timer; messages posted meanwhile run too.
    void ProcessMessages();
    // What a long handler calls between two steps (the progress window's Update): the posted
    // messages run, then the host's pump, which lets a desktop repaint and take the progress
    // window's Cancel while the handler goes on. Without a pump it is ProcessMessages.
    void KeepAlive();
    void SetHostPump(std::function<void()> pump) { hostPump_ = std::move(pump); }
    // Runs one pending message, or else one due timer; false when there was nothing to do.
    bool HandleMessage();
    size_t PendingMessages() const { return queue_.size(); }

    // The timers' clock, in milliseconds. The desktop advances it with real time; tests advance
    // it by hand, and every timer due meanwhile fires in order.
    int64_t NowMs() const { return nowMs_; }
    void AdvanceClock(int64_t ms);

    // Shows an exception as the suite does: EAbort silently, an informative stop as
    // information, anything else as an error, through the sender's dialog service. A refused
    // person action is not shown: it goes on to the caller.
    void HandleException(const std::exception& error, const TComponent* sender);
    // Runs `action` for `sender` and shows what it throws.
    void Guarded(const TComponent* sender, const std::function<void()>& action);

    // A person's action on a control: refused unless a person could reach the control; the
    // screen is activated first; exceptions are shown; when the outermost action ends, a modal
    // screen whose result was set closes and the posted messages run.
    void UserAction(TControl& control, const std::function<void()>& action);
    // The same for something that is not a control (a menu item) of `form`.
    void UserActionOn(TForm& form, const TComponent& sender, const std::function<void()>& action);

private:
    friend class TForm;
    friend class TTimer;
    struct Message {
        std::function<void()> run;
        TWeakRef<const TComponent> sender;
        bool hasSender = false;
    };
    struct Level {
        TForm* modal = nullptr;
        int depth = 0;
        bool ended = false;
    };

    int RunModal(TForm& form);
    void EndModalIfRequested();
    void FinishAction();
    void FormShown(TForm* form);
    void FormHidden(TForm* form);
    void FormGone(TForm* form);
    void Activated(TForm* form);
    void AddTimer(TTimer* timer) { timers_.push_back(timer); }
    void RemoveTimer(TTimer* timer);
    TTimer* NextDueTimer(int64_t limit) const;

    std::function<TDateTime_VEK()> currentDate_;
    std::function<int()> currentReference_;
    std::function<void()> hostPump_;
    bool pumping_ = false;
    IDialogService* dialogs_ = nullptr;
    IModalRunner* modalRunner_ = nullptr;
    IClassOpener* classOpener_ = nullptr;
    THostContext* host_ = nullptr;
    TWeakRef<TForm> mainForm_;
    std::vector<TForm*> shown_;
    TForm* active_ = nullptr;
    std::deque<Message> queue_;
    std::vector<Level> levels_{Level{}};
    std::vector<TTimer*> timers_;
    int64_t nowMs_ = 0;
    TCursor cursor_ = TCursor::crDefault;
    bool closing_ = false;
};

}  // namespace pm
