#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/desktop/TQtDialogService.h"
#include "app/desktop/TQtFormView.h"
#include "app/desktop/TQtMainWindow.h"
#include "app/desktop/TQtScreenHost.h"
#include "platform/ui/ScreenModel.h"
#include "platform/vekcontrols/TClassRegistry.h"
#include "platform/veklink/THostContext.h"
#include "support/TestDatabase.h"

class QLineEdit;

// Test messages show Qt texts as texts.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& texts, std::ostream* out) { *out << texts.join(QStringLiteral(" | ")).toStdString(); }

namespace pm::test {

// The Qt application of the test process, on Qt's offscreen platform.
QApplication& QtApp();

// What the next message box showed, once a person answered it.
struct MessageBoxSeen {
    bool answered = false;
    QString title;
    QString text;
    QStringList buttons;
};

// A person types `text` into a widget key by key, accented letters as a Brazilian keyboard sends
// them (the key and its text).
void TypeText(QWidget* widget, const QString& text);

// A person answers the next message box (the modal box Qt shows next) by clicking the button of
// that caption; the box is looked for on each turn of the event loop that runs it.
std::shared_ptr<MessageBoxSeen> AnswerNextMessageBox(const QString& button);

// A person presses at `from` on `source`, moves along past the drag distance and, once the drag
// runs, onto `to` on `target` and lets go there (each point in its widget's own coordinates). The
// mouse reaches the window as it comes from the window system. Qt's offscreen platform ends every
// drag the moment it starts: a drag runs in a child of the test on Qt's minimal platform.
void DragWithMouse(QWidget& source, QPoint from, QWidget& target, QPoint to);
// This binary's `tests` tests of `filter` run in a child on Qt's minimal platform, with the
// variable `flag` set; the test fails unless they all pass within two minutes.
void RunOnMinimalPlatform(const std::string& filter, const char* flag, int tests);

// The desktop host on a test database: the registry with the test screens, the host context
// (company 1, competence 03/2026), the Qt dialogs, the screen host and the host's window, as the
// desktop wires them. The model's clock moves only when a test advances it.
class DesktopTest : public ::testing::Test {
protected:
    DesktopTest();
    ~DesktopTest() override;

    // Opens a registered class as a person does: its name typed into the host's search box, then
    // Enter.
    TForm& OpenFromSearch(std::string_view className);
    // The open screen of a class and its window.
    TForm& Form(std::string_view className) const;
    TQtFormView& View(std::string_view className) const;
    // The Qt widget that shows a control of the screen, as the given widget type.
    template <class W>
    W* Widget(std::string_view className, std::string_view control) const {
        QWidget* widget = View(className).WidgetOf(dynamic_cast<TControl*>(Form(className).FindComponent(control)));
        auto* typed = qobject_cast<W*>(widget);
        if (typed == nullptr) ADD_FAILURE() << control << " não tem o widget esperado em " << className;
        return typed;
    }
    // Runs `step` once a modal screen runs, from inside its event loop, with the screen and its
    // window; a step that leaves the screen open fails the test.
    void WhenModal(std::function<void(TForm& modal, TQtFormView& window)> step);
    // Runs `step` once a dialog of the host (not a screen of the model) named `objectName` runs
    // modal, from inside its event loop; the step closes it.
    void WhenDialog(const QString& objectName, std::function<void(QDialog& dialog)> step);
    // The line edit of a field of the open screen; a failure when its window has none.
    QLineEdit* LineEdit(std::string_view className, std::string_view field) const;
    // Types into the field and leaves it forwards, as a person does.
    void TypeInto(std::string_view className, std::string_view field, const std::string& text) const;
    // What a window may ask for on a 1366x768 screen: the panel of the desktop and the title bar off.
    static constexpr int kUsableWidth = 1366 - 12;
    static constexpr int kUsableHeight = 768 - 40 - 30;
    // The screen asks for no more than that: nothing scrolls past its bottom edge.
    void ExpectFitsTheScreen(std::string_view className) const;
    // The same for a window of its own, such as a modal dialog over the screen that opened it.
    static void ExpectFitsTheScreen(const QWidget& window, std::string_view name);
    // The windows over the host's, as a 1366x768 screen shows them, into
    // $PM_BINARY_DIR/screenshots/<name>-1366.png.
    void ScreenPicture(const std::string& name, std::vector<QWidget*> windows) const;
    // Writes the window of the screen to $PM_BINARY_DIR/screenshots/<class>.png.
    // With a suffix: <class>-<suffix>.png, a state of the screen beside its first look.
    void Screenshot(std::string_view className, std::string_view suffix = {}) const;

    TestDatabase db;
    // A message box that no answer awaits, or a modal screen left open when no step of the test
    // is to work in it, fails the test and is closed, so that a test never hangs.
    QTimer unexpectedBoxes;
    int pendingModalSteps = 0;
    TClassRegistry classes;
    THostContext host;
    TQtDialogService dialogs{"PayModule"};
    TOwnedPtr<TApplication> app;
    std::unique_ptr<TQtScreenHost> screens;
    std::unique_ptr<TQtMainWindow> mainWindow;
};

}  // namespace pm::test
