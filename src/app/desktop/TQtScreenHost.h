#pragma once
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "app/desktop/IQtViewHost.h"
#include "platform/ui/IModalRunner.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TWeakRef.h"

class QContextMenuEvent;
class QEventLoop;
class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace pm {

class TForm;
class TPopupMenu;
class TQtFormView;

// The Qt side of a running application of the model: a window for every shown form, kept in step
// with the model after every action a person does and every step of the model's clock; the
// person's keys, clicks and focus moves forwarded into the model's person actions (the same ones
// tests drive); modal screens run in a nested event loop that ends when the model closes them.
//
// The model decides: where the focus is, what an edit holds, whether a screen closes. Qt shows it.
class TQtScreenHost : public QObject, public IModalRunner, public IQtViewHost {
public:
    // Installs itself as the application's modal runner, filters the person's events of every
    // screen window and starts the clock.
    TQtScreenHost(TApplication& app, std::string productName);
    ~TQtScreenHost() override;
    TQtScreenHost(const TQtScreenHost&) = delete;
    TQtScreenHost& operator=(const TQtScreenHost&) = delete;

    TApplication& App() const { return app_; }
    const std::string& ProductName() const override { return productName_; }
    // The host's own window (the menu of screens): the screens stand above it, and it takes no
    // input while a modal screen runs.
    void SetMainWindow(QWidget* window) { mainWindow_ = window; }
    // Runs after every sync (the host's window shows the current company and competence).
    void SetOnSynced(std::function<void()> onSynced) { onSynced_ = std::move(onSynced); }

    // Every shown form gets its window, every hidden or destroyed one loses it, and each window
    // takes the state of its form.
    void SyncAll();
    // A person's action on the model (a forwarded key, click or choice); the windows follow it.
    // `typedInto` is the control the action typed into: its text is not selected again when the
    // focus came to it with the keys.
    void Person(const std::function<void()>& action, const TControl* typedInto = nullptr) override;
    // The entries of `menu` shown at `globalPos` over `parent`; the one chosen is clicked as a person does.
    void ShowMenu(TPopupMenu& menu, QWidget& parent, QPoint globalPos) override;
    // The control typed into by the action whose sync runs now.
    const TControl* TypedInto() const override { return typedInto_; }
    // Model code the host runs itself (opening a screen from its menu): what it throws is shown
    // as the suite shows it, the posted messages run, the windows follow.
    void Run(const std::function<void()>& action);
    // Closes every open screen as a person would; false when one stayed open.
    bool CloseAll();
    // Advances the model's clock by the real time passed, so that its timers fire.
    void StepClock();
    // The clock follows real time while running (the default); stopped, the model's clock moves
    // only when someone advances it (tests do, by hand).
    void SetClockRunning(bool running);

    TQtFormView* ViewOf(const TForm* form) const;
    // The window of the active screen, else the host's window: where a message box belongs.
    QWidget* ActiveWindow() const;

    void RunModal(TForm& form) override;
    void ModalEnded(TForm& form) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct ViewEntry {
        TWeakRef<TForm> form;
        QPointer<TQtFormView> view;
    };
    struct ModalRun {
        TWeakRef<TForm> form;
        QEventLoop* loop = nullptr;
        bool ended = false;
    };

    // Inside a long handler (the progress window's Update): the windows follow the model and Qt
    // runs its events, the person's input going only to the progress window (its Cancel).
    void Pump();
    bool RefusedWhilePumping(QObject* watched, QEvent::Type type) const;
    TQtFormView* CreateView(TForm& form);
    TQtFormView* ViewAt(QWidget* widget) const;
    bool HandleKey(TQtFormView& view, QWidget& widget, QKeyEvent& event);
    bool HandleMousePress(TQtFormView& view, QWidget& widget, QMouseEvent& event);
    bool HandleContextMenu(TQtFormView& view, QWidget& widget, QContextMenuEvent& event);
    void ShowFault(const std::exception& error);

    TApplication& app_;
    std::string productName_;
    IModalRunner* previousRunner_;
    std::vector<ViewEntry> views_;
    // Windows of forms gone, waiting for the event loop to delete them.
    std::vector<QPointer<TQtFormView>> discarded_;
    std::vector<ModalRun*> modalRuns_;
    std::function<void()> onSynced_;
    QPointer<QWidget> mainWindow_;
    QTimer clock_;
    QElapsedTimer elapsed_;
    int64_t advancedMs_ = 0;
    TWeakRef<TForm> lastActive_;
    const TControl* typedInto_ = nullptr;
    bool syncing_ = false;
    bool advancing_ = false;
    bool pumping_ = false;
    bool waitCursor_ = false;
};

}  // namespace pm
