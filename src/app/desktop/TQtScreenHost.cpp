/*
 * Ties the application's model of forms and controls to Qt windows, with one view for each open
 * form. An event filter on the whole Qt application turns keys and mouse presses into calls on
 * model controls; these run through Person, which ends in SyncAll, where the windows are brought
 * in line with the model. A timer moves the model's clock on by the real time passed and syncs in
 * the same way. Modal forms run nested event loops in RunModal, and Pump lets Qt work during a
 * long handler. Because all this can nest, flags mark a sync, a clock step or a pump under way,
 * and forms and views are held by references that notice their destruction.
 */
#include "app/desktop/TQtScreenHost.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextCursor>
#include <QWindow>
#include <algorithm>
#include <iostream>

#include "app/desktop/PersonTyping.h"
#include "app/desktop/TQtFormView.h"
#include "app/desktop/QtKeys.h"
#include "app/desktop/QtText.h"
#include "platform/ui/TToolBar.h"
#include "platform/ui/TTabSheet.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TStringGrid.h"
#include "platform/ui/TListView.h"
#include "platform/ui/TMenuItem.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TTreeView.h"
#include "platform/ui/EUserActionRefused.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"

namespace pm {

namespace {

// Only how often the clock is looked at; the model is given the time measured, so a late tick
// loses nothing.
constexpr int kClockStepMs = 50;
// How long one pump inside a long handler lets Qt run its events.
constexpr int kPumpMs = 20;

// Holds a flag up for a scope and lowers it on every way out, exceptions included. It lowers to
// false rather than to the earlier value, so a flag already up must be tested for before one of
// these is made.
struct Flag {
    bool& flag;
    explicit Flag(bool& f) : flag(f) { flag = true; }
    ~Flag() { flag = false; }
};

// What typing does to a Qt text editor as it stands: replace the whole text (all of it is
// selected, as after entering the control), add to its end, or something only Qt can do (typing
// inside the text), whose result then reaches the model as the whole text typed again.
enum class Typing { Replace, Append, Native };

// With the text "abc": all selected gives Replace, only "b" selected gives Native, the cursor at 3
// gives Append and at 1 gives Native. Empty or read-only editors, and widgets that are no text
// editors, give Append.
Typing TypingAt(QWidget& widget) {
    if (auto* line = qobject_cast<QLineEdit*>(&widget)) {
        const QString text = line->text();
        if (text.isEmpty() || line->isReadOnly()) return Typing::Append;
        if (line->hasSelectedText()) return line->selectedText() == text ? Typing::Replace : Typing::Native;
        return line->cursorPosition() == text.size() ? Typing::Append : Typing::Native;
    }
    if (auto* memo = qobject_cast<QPlainTextEdit*>(&widget)) {
        const QTextCursor cursor = memo->textCursor();
        // Qt counts the closing paragraph mark as a character, so an empty document has 1 and its
        // end is 0.
        const int end = memo->document()->characterCount() - 1;
        if (end <= 0 || memo->isReadOnly()) return Typing::Append;
        if (cursor.hasSelection()) return cursor.selectionStart() == 0 && cursor.selectionEnd() == end ? Typing::Replace : Typing::Native;
        return cursor.position() == end ? Typing::Append : Typing::Native;
    }
    return Typing::Append;
}

// A read-only editor does not count, so its keys take the same way as those of any other control.
bool IsTextEditor(const QWidget& widget) {
    if (const auto* line = qobject_cast<const QLineEdit*>(&widget)) return !line->isReadOnly();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(&widget)) return !memo->isReadOnly();
    return false;
}

// Containers do not take the focus when clicked; the controls in them do.
bool TakesClickFocus(const TWinControl& control) {
    return dynamic_cast<const TPanel*>(&control) == nullptr && dynamic_cast<const TGroupBox*>(&control) == nullptr &&
           dynamic_cast<const TTabSheet*>(&control) == nullptr && dynamic_cast<const TToolBar*>(&control) == nullptr &&
           dynamic_cast<const TForm*>(&control) == nullptr;
}

// Item views tell their double clicks themselves, item by item.
bool IsItemView(const TControl& control) {
    return dynamic_cast<const TStringGrid*>(&control) != nullptr || dynamic_cast<const TListView*>(&control) != nullptr ||
           dynamic_cast<const TTreeView*>(&control) != nullptr;
}

// Works through the items in order and calls itself for an item that has items of its own, which
// becomes a submenu.
void AddMenuItems(QMenu& menu, TMenuItem& parent, TQtScreenHost& host) {
    for (int i = 0; i < parent.Count(); ++i) {
        TMenuItem* item = parent.Items(i);
        if (!item->Visible()) continue;
        if (item->Caption() == "-") {
            menu.addSeparator();
            continue;
        }
        const QString text = ShownCaption(item->Caption(), host.ProductName());
        if (item->Count() > 0) {
            AddMenuItems(*menu.addMenu(text), *item, host);
            continue;
        }
        QAction* action = menu.addAction(text);
        action->setEnabled(item->Enabled());
        // Only a checked item is made checkable, so the others show no empty box. The menu is
        // built anew each time it is shown, so Qt's own change of the tick on a click does not
        // last.
        action->setCheckable(item->Checked());
        action->setChecked(item->Checked());
        // The item may be destroyed while the menu is open; the choice then does nothing.
        TWeakRef<TMenuItem> ref(item);
        QObject::connect(action, &QAction::triggered, &menu, [&host, ref] {
            if (TMenuItem* chosen = ref.Get()) host.Person([chosen] { chosen->UserClick(); });
        });
    }
}

}  // namespace

// Puts itself in as the application's modal runner and pump, and remembers the runner it replaces
// for the destructor. The Qt application must exist already, as the filter is installed on it.
TQtScreenHost::TQtScreenHost(TApplication& app, std::string productName)
    : app_(app), productName_(std::move(productName)), previousRunner_(app.ModalRunner()) {
    app_.SetModalRunner(this);
    app_.SetHostPump([this] { Pump(); });
    qApp->installEventFilter(this);
    elapsed_.start();
    clock_.setInterval(kClockStepMs);
    QObject::connect(&clock_, &QTimer::timeout, this, [this] { StepClock(); });
    clock_.start();
}

TQtScreenHost::~TQtScreenHost() {
    // The timer and the filter go first, so that no tick or event comes in while the views are
    // being deleted.
    clock_.stop();
    qApp->removeEventFilter(this);
    app_.SetHostPump(nullptr);
    // A runner that someone else has set since then is left in place.
    if (app_.ModalRunner() == this) app_.SetModalRunner(previousRunner_);
    for (ViewEntry& entry : views_) delete entry.view.data();
    views_.clear();
    for (QPointer<TQtFormView>& view : discarded_) delete view.data();
    // Qt keeps override cursors on a stack, so one still set from here must be taken off again.
    if (waitCursor_) QApplication::restoreOverrideCursor();
}

// Null also for a form whose view is discarded but not yet deleted, so that SyncAll can make a new
// one.
TQtFormView* TQtScreenHost::ViewOf(const TForm* form) const {
    if (form == nullptr) return nullptr;
    for (const ViewEntry& entry : views_) {
        if (entry.form.Get() == form && !entry.view.isNull() && !entry.view->Discarded()) return entry.view.data();
    }
    return nullptr;
}

// The view must still be listed: it leaves views_ when it is discarded, and it is not there yet
// while CreateView is showing it. Events of such windows are left to Qt.
TQtFormView* TQtScreenHost::ViewAt(QWidget* widget) const {
    auto* view = dynamic_cast<TQtFormView*>(widget->window());
    if (view == nullptr || view->Discarded()) return nullptr;
    for (const ViewEntry& entry : views_) {
        if (entry.view.data() == view) return view;
    }
    return nullptr;
}

QWidget* TQtScreenHost::ActiveWindow() const {
    // A screen opened from a report's pages stands above them and takes the person's input.
    if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal->objectName() == QStringLiteral("pmPreview"))
        return modal;
    // Otherwise the window of the model's active form, and without one the main window, which may
    // be null.
    if (TQtFormView* view = ViewOf(app_.ActiveForm())) return view;
    return mainWindow_.data();
}

// Makes, fills, places and shows the window of a form; SyncAll then lists it in views_.
TQtFormView* TQtScreenHost::CreateView(TForm& form) {
    QWidget* owner = ActiveWindow();
    auto* view = new TQtFormView(*this, form);
    if (dynamic_cast<TfrStatusProcesso*>(&form) != nullptr) {
        // The progress window: a small dialog that only its Cancel button closes.
        view->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        view->setMinimumWidth(440);
    } else if (form.Modal()) {
        view->setWindowFlags(Qt::Dialog);
    }
    // Filled before it is placed, since the position is worked out from the view's width and
    // height.
    view->Sync();
    // Placed over the window it was opened from, a little down and to the right; kept above it.
    if (owner != nullptr && owner->isVisible()) {
        const QRect from = owner->frameGeometry();
        QPoint at = form.Modal() || dynamic_cast<TfrStatusProcesso*>(&form) != nullptr
                        ? from.center() - QPoint(view->width() / 2, view->height() / 2)
                        : from.topLeft() + QPoint(36, 48);
        if (const QScreen* screen = owner->screen()) {
            const QRect area = screen->availableGeometry();
            // On a screen spanning 0 to 1919, a view 800 wide may start at 0 to 1119. For a view
            // wider than the screen, the inner maximum keeps the upper limit from falling below
            // the lower, which std::clamp does not allow.
            at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - view->width())));
            at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - view->height())));
        }
        view->move(at);
        // Forces Qt to create the native window now; before that windowHandle is null and no
        // transient parent can be set.
        view->winId();
        if (view->windowHandle() != nullptr && owner->windowHandle() != nullptr) {
            view->windowHandle()->setTransientParent(owner->windowHandle());
        }
    }
    if (form.WindowState() == TWindowState::wsMaximized) {
        view->showMaximized();
    } else {
        view->show();
    }
    return view;
}

// Drops the views of forms no longer shown, makes the missing ones, updates them all, and then
// follows the active form, the cursor and the modal loops. A call that comes in while this runs
// returns at once.
void TQtScreenHost::SyncAll() {
    if (syncing_) return;
    Flag syncing(syncing_);
    const std::vector<TForm*> open = app_.OpenForms();
    for (auto it = views_.begin(); it != views_.end();) {
        TForm* form = it->form.Get();
        const bool shown = form != nullptr && form->Visible() && std::find(open.begin(), open.end(), form) != open.end();
        if (!shown || it->view.isNull() || it->view->Discarded()) {
            if (!it->view.isNull()) {
                // Not deleted here, because this may be running inside an event of that same
                // window. discarded_ keeps it until its pointer turns null, and the destructor
                // deletes what is left.
                it->view->Discard();
                discarded_.push_back(it->view);
            }
            it = views_.erase(it);
        } else {
            ++it;
        }
    }
    for (TForm* form : open) {
        if (ViewOf(form) == nullptr) views_.push_back(ViewEntry{TWeakRef<TForm>(form), QPointer<TQtFormView>(CreateView(*form))});
    }
    for (ViewEntry& entry : views_) {
        if (!entry.view.isNull()) entry.view->Sync();
    }
    // The screens behind a modal one are disabled by the model itself; the host's window too.
    if (!mainWindow_.isNull()) mainWindow_->setEnabled(app_.ModalForm() == nullptr);
    // The window follows the model's active screen when that changed, and only then, so that
    // the window manager's own moves are not fought.
    TForm* active = app_.ActiveForm();
    if (active != lastActive_.Get()) {
        lastActive_ = TWeakRef<TForm>(active);
        if (TQtFormView* view = ViewOf(active)) {
            view->raise();
            view->activateWindow();
        }
    }
    const bool wait = app_.Cursor() == TCursor::crHourGlass;
    // Acts only on a change, so that each cursor put on Qt's stack is taken off exactly once.
    if (wait != waitCursor_) {
        if (wait) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
        } else {
            QApplication::restoreOverrideCursor();
        }
        waitCursor_ = wait;
    }
    discarded_.erase(std::remove_if(discarded_.begin(), discarded_.end(), [](const QPointer<TQtFormView>& v) { return v.isNull(); }),
                     discarded_.end());
    // A modal form destroyed without a call to ModalEnded would leave its loop waiting for good,
    // so the loop is ended here.
    for (ModalRun* run : modalRuns_) {
        if (!run->ended && run->form.Get() == nullptr) {
            run->ended = true;
            run->loop->quit();
        }
    }
    // Called with the windows up to date but the sync flag still up: a Person or SyncAll made from
    // it does nothing.
    if (onSynced_) onSynced_();
}

// The message box holds the caller until it is closed, while Qt goes on handling events.
void TQtScreenHost::ShowFault(const std::exception& error) {
    std::cerr << "paymodule-desktop: " << error.what() << '\n';
    QMessageBox::critical(ActiveWindow(), QStringLiteral("Erro"), ToQt(error.what()));
}

// Runs one action of the person on the model. The windows are synced even after a failure, since
// the action may have changed something before it threw. During a sync the action is dropped: what
// arrives then comes from updating the widgets, not from the person.
void TQtScreenHost::Person(const std::function<void()>& action, const TControl* typedInto) {
    if (syncing_) return;
    try {
        action();
    } catch (const EUserActionRefused&) {
        // The window showed a state the model had already left: nothing happened.
        QApplication::beep();
    } catch (const std::exception& error) {
        ShowFault(error);
    }
    // Set for the length of this sync only, to tell which control the person's typing has just
    // gone into.
    typedInto_ = typedInto;
    SyncAll();
    typedInto_ = nullptr;
}

// For actions that do not come from a key or a click: they go through the application's own guard,
// and its waiting messages are handled before the windows are synced.
void TQtScreenHost::Run(const std::function<void()>& action) {
    try {
        app_.Guarded(&app_, action);
        app_.ProcessMessages();
    } catch (const std::exception& error) {
        ShowFault(error);
    }
    SyncAll();
}

// Closes the open forms in the reverse of the model's order, and tells whether none is left. It
// does nothing while a modal form is open. A form that stays open does not stop the others from
// being closed.
bool TQtScreenHost::CloseAll() {
    if (app_.ModalForm() != nullptr) return false;
    // Weak references, because closing one form may destroy others in the list.
    std::vector<TWeakRef<TForm>> open;
    for (TForm* form : app_.OpenForms()) open.emplace_back(form);
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        if (TForm* form = it->Get(); form != nullptr && form->Visible()) Run([form] { form->Close(); });
    }
    return app_.OpenForms().empty();
}

void TQtScreenHost::StepClock() {
    // A tick can arrive while a clock handler runs a nested event loop. It is skipped, and its
    // time is part of a later step.
    if (advancing_) return;
    const int64_t now = elapsed_.elapsed();
    if (now <= advancedMs_) return;
    const int64_t step = now - advancedMs_;
    // Moved on before the model is called, so that no time is counted twice: from 1000 to 1180 the
    // step is 180, and the next one starts at 1180.
    advancedMs_ = now;
    {
        Flag advancing(advancing_);
        try {
            app_.AdvanceClock(step);
        } catch (const std::exception& error) {
            ShowFault(error);
        }
    }
    SyncAll();
}

void TQtScreenHost::SetClockRunning(bool running) {
    // Starting a running clock again must not reach the line that moves advancedMs_, or the time
    // since the last tick would be lost.
    if (running == clock_.isActive()) return;
    if (running) {
        // The time stopped does not count.
        advancedMs_ = elapsed_.elapsed();
        clock_.start();
    } else {
        clock_.stop();
    }
}

// Holds the caller until the form's modal run ends. Runs may nest, each with its own loop and its
// entry in modalRuns_.
void TQtScreenHost::RunModal(TForm& form) {
    QEventLoop loop;
    ModalRun run{TWeakRef<TForm>(&form), &loop, false};
    modalRuns_.push_back(&run);
    // Takes the entry out on every way out, since it points to locals of this call.
    struct Remove {
        std::vector<ModalRun*>& runs;
        ModalRun* run;
        ~Remove() { runs.erase(std::remove(runs.begin(), runs.end(), run), runs.end()); }
    } remove{modalRuns_, &run};
    // The run is listed before this sync, which may already find it ended. Quitting a loop that
    // has not started has no effect, so the mark is tested before the loop is entered.
    SyncAll();
    if (!run.ended && run.form.Get() != nullptr) loop.exec(QEventLoop::DialogExec);
}

// Marks the run and asks its loop to quit; RunModal returns once any loops nested inside that one
// have returned too.
void TQtScreenHost::ModalEnded(TForm& form) {
    for (ModalRun* run : modalRuns_) {
        if (!run->ended && run->form.Get() == &form) {
            run->ended = true;
            run->loop->quit();
        }
    }
}

// Shows what the handler has done so far, then lets Qt work for a short while. The flag makes
// eventFilter turn the person's input away in the meantime.
void TQtScreenHost::Pump() {
    SyncAll();
    pumping_ = true;
    QCoreApplication::processEvents(QEventLoop::AllEvents, kPumpMs);
    pumping_ = false;
}

bool TQtScreenHost::RefusedWhilePumping(QObject* watched, QEvent::Type type) const {
    if (!pumping_) return false;
    const bool input = type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::MouseButtonPress ||
                       type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick ||
                       type == QEvent::ContextMenu || type == QEvent::Wheel || type == QEvent::Close ||
                       type == QEvent::ShortcutOverride;
    // Painting, timers and the like go through. So do events for Qt's window objects, which are no
    // widgets; they are judged when they reach the widget.
    if (!input || !watched->isWidgetType()) return false;
    // Only the progress window takes a person's input while the handler behind it runs.
    const TQtFormView* view = ViewAt(static_cast<QWidget*>(watched));
    // A widget outside the listed views, such as one in the main window, is refused as well.
    return view == nullptr || dynamic_cast<const TfrStatusProcesso*>(view->Form()) == nullptr;
}

// True stops the event here; false lets Qt deliver it to the widget as usual.
bool TQtScreenHost::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (RefusedWhilePumping(watched, type)) {
        // Only presses beep, so that the release belonging to one makes no second sound.
        if (type == QEvent::MouseButtonPress || type == QEvent::KeyPress) QApplication::beep();
        // Stopping it is not enough for a close event: Qt closes the window if the event is still
        // accepted.
        event->ignore();
        return true;
    }
    if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::ContextMenu) {
        return false;
    }
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    TQtFormView* view = ViewAt(widget);
    if (view == nullptr) return false;
    switch (type) {
        case QEvent::KeyPress: return HandleKey(*view, *widget, static_cast<QKeyEvent&>(*event));
        case QEvent::MouseButtonPress: return HandleMousePress(*view, *widget, static_cast<QMouseEvent&>(*event));
        case QEvent::ContextMenu: return HandleContextMenu(*view, *widget, static_cast<QContextMenuEvent&>(*event));
        case QEvent::MouseButtonDblClick: {
            TControl* control = view->ControlAt(widget);
            // The model is told, and Qt still gets the event for the widget's own use.
            if (control != nullptr && control->OnDblClick && !IsItemView(*control)) Person([control] { control->UserDblClick(); });
            return false;
        }
        default: return false;
    }
}

// Decides whether a key is for Qt's editor or for the model. True means that it is dealt with,
// false that Qt is to handle it.
bool TQtScreenHost::HandleKey(TQtFormView& view, QWidget& widget, QKeyEvent& event) {
    TForm* form = view.Form();
    if (form == nullptr) return true;
    const TModelKey key = ModelKeyOf(event.key(), event.modifiers(), event.text());
    // Shift, Ctrl and the like do nothing alone; they come along as the shift state of the next
    // key.
    if (key.kind == TModelKey::Kind::Modifier) return true;
    if (key.kind == TModelKey::Kind::Unmapped) return false;
    const bool editor = IsTextEditor(widget);
    if (editor && IsTextEditingKey(event.key(), event.modifiers(), qobject_cast<QPlainTextEdit*>(&widget) != nullptr)) {
        return false;  // Qt edits; the text it makes reaches the model through the editor's signal
    }
    // The key goes to the control the widget shows, which takes the focus first if it lacks it;
    // a key to a window without a focusable control goes to the form.
    auto* target = dynamic_cast<TWinControl*>(view.ControlAt(&widget));
    // A container, or a control that cannot take the focus, passes the key to the form's focused
    // control.
    if (target != nullptr && (!target->CanFocus() || !TakesClickFocus(*target))) target = nullptr;
    if (target == nullptr) target = form->FocusedControl();
    // Keys reaching a control that has not the focus yet enter it first, and entering selects
    // the text: the first key replaces it.
    const bool entering = target != nullptr && target != form->FocusedControl();
    const Typing typing = editor ? (entering ? Typing::Replace : TypingAt(widget)) : Typing::Append;

    if (key.kind == TModelKey::Kind::Char) {
        // Typing inside the text is left to Qt, as only its editor knows the cursor and the
        // selection.
        if (typing == Typing::Native) return false;
        if (target != nullptr) {
            Person([target, text = key.text, replace = typing == Typing::Replace] { TypeAsPerson(*target, text, replace); },
                   target);
        } else {
            // With no control to type into, each character becomes a key of the form. Letters use
            // the code of their capital, so "p" (112) is sent as 80, and characters from 128 up
            // are left out.
            for (char32_t ch : key.text) {
                if (ch < 128) {
                    const auto code = static_cast<uint16_t>(ch >= U'a' && ch <= U'z' ? ch - U'a' + U'A' : ch);
                    Person([form, code] { form->UserKey(code); });
                }
            }
        }
        return true;
    }
    // Backspace follows the state of the editor: over a fully selected text it types an empty text
    // in its place, inside the text Qt does it, and at the end it goes on below as a plain key.
    if (key.key == VK_BACK && editor && target != nullptr && key.shift.Empty()) {
        switch (typing) {
            case Typing::Native: return false;
            case Typing::Replace: Person([target] { TypeAsPerson(*target, U"", true); }); return true;
            case Typing::Append: break;
        }
    }
    if (target != nullptr) {
        Person([target, key] { target->UserKey(key.key, key.shift); });
    } else {
        Person([form, key] { form->UserKey(key.key, key.shift); });
    }
    return true;
}

// Gives the clicked control the focus in the model before Qt sees the press. True swallows the
// press, false lets the widget have it.
bool TQtScreenHost::HandleMousePress(TQtFormView& view, QWidget& widget, QMouseEvent& event) {
    if (event.button() != Qt::LeftButton && event.button() != Qt::RightButton) return false;
    TForm* form = view.Form();
    if (form == nullptr) return true;
    auto* control = dynamic_cast<TWinControl*>(view.ControlAt(&widget));
    if (control == nullptr || !TakesClickFocus(*control) || !control->CanFocus()) return false;
    // The focus is already there, so the click only goes to the widget.
    if (form->Active() && form->FocusedControl() == control) return false;
    // The click moves the focus first, as in the model: the edit left runs its checks and may
    // keep the focus, and then the click does nothing more.
    TWeakRef<TWinControl> ref(control);
    Person([control] { control->UserFocus(); });
    // The checks may have closed the form or destroyed the control, so both are looked up again.
    // The press goes on to Qt only if the control now has the focus.
    TForm* now = view.Discarded() ? nullptr : view.Form();
    return now == nullptr || ref.Get() == nullptr || now->FocusedControl() != ref.Get();
}

bool TQtScreenHost::HandleContextMenu(TQtFormView& view, QWidget& widget, QContextMenuEvent& event) {
    TControl* on = view.ControlAt(&widget);
    while (on != nullptr && on->PopupMenu() == nullptr) on = on->Parent();
    // Neither the control nor any parent has a menu, so Qt handles the event.
    if (on == nullptr) return false;
    TWeakRef<TPopupMenu> menu(on->PopupMenu());
    TWeakRef<TControl> target(on);
    // The model is told before the menu is built, so the menu shows the items as they are after
    // that call. The call may also destroy the menu or the control, hence the test that follows.
    Person([on] { on->PopupMenu()->UserPopup(*on); });
    if (menu.Get() == nullptr || target.Get() == nullptr) return true;
    ShowMenu(*menu.Get(), view, event.globalPos());
    return true;
}

// Builds a Qt menu for this one showing and waits until it closes. A choice runs through Person
// while it is open. A menu with nothing to show does not appear.
void TQtScreenHost::ShowMenu(TPopupMenu& menu, QWidget& parent, QPoint globalPos) {
    if (menu.Items() == nullptr) return;
    QMenu popup(&parent);
    AddMenuItems(popup, *menu.Items(), *this);
    if (!popup.isEmpty()) popup.exec(globalPos);
}

}  // namespace pm
