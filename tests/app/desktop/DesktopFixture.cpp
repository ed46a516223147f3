#include "DesktopFixture.h"

#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "DesktopTestScreens.h"
#include "app/desktop/Screenshot.h"
#include "app/desktop/QtText.h"
#include "platform/db/DbContext.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "support/ChildProcess.h"

namespace pm::test {

namespace {

// Turns of the event loop a box is waited for before the answer gives up (no clock involved).
constexpr int kTurnsForBox = 2000;

// Answers armed and not yet given.
int pendingAnswers = 0;
// The test that armed an answer or a step: each fixture's start and end moves it on, so that what
// one test armed and never used stops instead of answering a box of the next test (or counting
// on a fixture that is gone).
int armedBy = 0;

// Where the tests' pictures go: $PM_BINARY_DIR/screenshots (the working folder's without it).
std::filesystem::path ScreenshotFolder() {
    const char* binary = std::getenv("PM_BINARY_DIR");
    return std::filesystem::path(binary != nullptr ? binary : ".") / "screenshots";
}

void TryAnswer(std::shared_ptr<MessageBoxSeen> seen, QString button, int turns, int test) {
    if (test != armedBy) return;
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
        if (turns > 0) {
            QTimer::singleShot(0, [seen, button, turns, test] { TryAnswer(seen, button, turns - 1, test); });
        } else {
            --pendingAnswers;
        }
        return;
    }
    --pendingAnswers;
    seen->title = box->windowTitle();
    seen->text = box->text();
    for (QAbstractButton* candidate : box->buttons()) seen->buttons << candidate->text();
    for (QAbstractButton* candidate : box->buttons()) {
        if (candidate->text() == button) {
            seen->answered = true;
            candidate->click();
            return;
        }
    }
    ADD_FAILURE() << "A caixa \"" << box->text().toStdString() << "\" não tem o botão " << button.toStdString();
    box->reject();
}

}  // namespace

QApplication& QtApp() {
    static int argc = 1;
    static char name[] = "test_app_desktop";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        // Offscreen unless a person runs the tests on a display (QT_QPA_PLATFORM=xcb under Xvfb,
        // to take the screenshots at a real screen's size).
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        auto* made = new QApplication(argc, argv);
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        return made;
    }();
    return *app;
}

void TypeText(QWidget* widget, const QString& text) {
    for (const QChar ch : text) {
        if (ch.unicode() < 128) {
            QTest::keyClick(widget, ch.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(ch.toUpper().unicode()), QString(ch), Qt::NoModifier);
        }
    }
}

void DragWithMouse(QWidget& source, QPoint from, QWidget& target, QPoint to) {
    QWindow* window = source.window()->windowHandle();
    const QPoint start = window->mapFromGlobal(source.mapToGlobal(from));
    const QPoint end = window->mapFromGlobal(target.mapToGlobal(to));
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    const int distance = QApplication::startDragDistance() + 1;
    for (int step = 1; step < distance; ++step) QTest::mouseMove(window, start + QPoint(step, 0));
    // The drag's loop holds the move that starts it: what the person does next comes from a timer
    // armed only now, which runs in that loop.
    QTimer::singleShot(0, window, [window, end] {
        QTest::mouseMove(window, end);
        QTest::mouseRelease(window, Qt::LeftButton, {}, end);
    });
    QTest::mouseMove(window, start + QPoint(distance, 0));
    QApplication::processEvents();
}

void RunOnMinimalPlatform(const std::string& filter, const char* flag, int tests) {
    const std::filesystem::path home = MakeTempFolder();
    ChildProcess child(std::filesystem::read_symlink("/proc/self/exe").string(), {"--gtest_filter=" + filter},
                       {{"QT_QPA_PLATFORM=minimal:enable_fonts", "HOME=" + home.string(), std::string(flag) + "=1"}});
    // A hang guard, not a speed goal: a drag whose loop never ends would hold up the whole run.
    if (!child.EndsWithin(std::chrono::seconds(120))) {
        child.Kill(SIGKILL);
        child.Wait();
        ADD_FAILURE() << "the child never ended:\n" << child.Output();
    } else {
        EXPECT_EQ(child.Wait(), 0) << child.Output();
        const std::string passed = "[  PASSED  ] " + std::to_string(tests) + (tests == 1 ? " test." : " tests.");
        EXPECT_NE(child.Output().find(passed), std::string::npos) << child.Output();
    }
    std::filesystem::remove_all(home);
}

std::shared_ptr<MessageBoxSeen> AnswerNextMessageBox(const QString& button) {
    auto seen = std::make_shared<MessageBoxSeen>();
    ++pendingAnswers;
    QTimer::singleShot(0, [seen, button, test = armedBy] { TryAnswer(seen, button, kTurnsForBox, test); });
    return seen;
}

DesktopTest::DesktopTest() {
    QtApp();
    ++armedBy;
    pendingAnswers = 0;
    unexpectedBoxes.setInterval(250);
    QObject::connect(&unexpectedBoxes, &QTimer::timeout, [this] {
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            box != nullptr && pendingAnswers == 0 && pendingModalSteps == 0) {
            auto* message = qobject_cast<QMessageBox*>(box);
            ADD_FAILURE() << "Janela modal inesperada: "
                          << (message != nullptr ? message->text() : box->windowTitle()).toStdString();
            box->reject();
            return;
        }
        if (TForm* modal = app != nullptr ? app->ModalForm() : nullptr; modal != nullptr && pendingModalSteps == 0 &&
                                                                         QApplication::activeModalWidget() == nullptr) {
            ADD_FAILURE() << "A tela modal " << modal->ClassName() << " ficou aberta";
            screens->Person([modal] { modal->UserClose(); });
        }
    });
    unexpectedBoxes.start();
    db.Insert("TEMPRESAS", {{"BDCODEMP", 1}});
    db.Insert("TEMPRESAS_REF", {{"BDCODEMP", 1}, {"BDREFEMP", 202601}, {"BDNOMEMP", "Padaria Pão de Mel Ltda"}});
    RegisterTestScreens(classes);
    host.SetDb(&db.Context());
    host.SetDialogs(&dialogs);
    host.SetClasses(&classes);
    host.SetUsuario({1, "Ana", true});
    host.SetEmpresa(1);
    host.SetWP_REFERENCIA(202603);
    host.SetRelogio([] { return TDateTime_VEK::FromYmd(2026, 3, 20); });
    app = CreateUnowned<TApplication>();
    AttachHost(*app, host);
    screens = std::make_unique<TQtScreenHost>(*app, host.ProductName());
    screens->SetClockRunning(false);
    dialogs.SetScreenHost(screens.get());
    mainWindow = std::make_unique<TQtMainWindow>(*screens, host, classes);
    screens->SetMainWindow(mainWindow.get());
    mainWindow->show();
}

DesktopTest::~DesktopTest() {
    ++armedBy;
    unexpectedBoxes.stop();
    mainWindow.reset();
    dialogs.SetScreenHost(nullptr);
    screens.reset();
    app.reset();
}

TForm& DesktopTest::OpenFromSearch(std::string_view className) {
    mainWindow->SearchBox()->clear();
    QTest::keyClicks(mainWindow->SearchBox(), ToQt(className));
    QTest::keyClick(mainWindow->SearchBox(), Qt::Key_Return);
    return Form(className);
}

TForm& DesktopTest::Form(std::string_view className) const {
    TForm* form = app->FindOpenForm(className);
    if (form == nullptr) throw Error("A tela " + std::string(className) + " não está aberta");
    return *form;
}

TQtFormView& DesktopTest::View(std::string_view className) const {
    TQtFormView* view = screens->ViewOf(&Form(className));
    if (view == nullptr) throw Error("A tela " + std::string(className) + " não tem janela");
    return *view;
}

void DesktopTest::WhenModal(std::function<void(TForm& modal, TQtFormView& window)> step) {
    ++pendingModalSteps;
    QTimer::singleShot(0, [this, step, test = armedBy] {
        if (test != armedBy) return;
        TForm* modal = app->ModalForm();
        TQtFormView* window = screens->ViewOf(modal);
        if (modal == nullptr || window == nullptr) {
            --pendingModalSteps;
            ADD_FAILURE() << "nenhuma tela modal aberta";
            return;
        }
        // The step is working in the screen until it returns (message boxes it answers included).
        step(*modal, *window);
        --pendingModalSteps;
    });
}

namespace {

void TryDialog(const QString& objectName, std::function<void(QDialog&)> step, int turns, int& pending, int test) {
    if (test != armedBy) return;
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || dialog->objectName() != objectName) {
        if (turns > 0) {
            QTimer::singleShot(0, [objectName, step, turns, &pending, test] {
                TryDialog(objectName, step, turns - 1, pending, test);
            });
        } else {
            --pending;
            ADD_FAILURE() << "a janela " << objectName.toStdString() << " não abriu";
        }
        return;
    }
    step(*dialog);
    --pending;
}

}  // namespace

void DesktopTest::WhenDialog(const QString& objectName, std::function<void(QDialog& dialog)> step) {
    ++pendingModalSteps;
    QTimer::singleShot(0, [this, objectName, step, test = armedBy] {
        TryDialog(objectName, step, kTurnsForBox, pendingModalSteps, test);
    });
}

QLineEdit* DesktopTest::LineEdit(std::string_view className, std::string_view field) const {
    auto* edit = View(className).findChild<QLineEdit*>(ToQt(std::string(field)));
    if (edit == nullptr) ADD_FAILURE() << field << " não está na janela de " << className;
    return edit;
}

void DesktopTest::TypeInto(std::string_view className, std::string_view field, const std::string& text) const {
    QLineEdit* edit = LineEdit(className, field);
    if (edit == nullptr) return;
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    TypeText(edit, ToQt(text));
    QTest::keyClick(edit, Qt::Key_Tab);
    QApplication::processEvents();
}

void DesktopTest::ExpectFitsTheScreen(std::string_view className) const { ExpectFitsTheScreen(View(className), className); }

void DesktopTest::ExpectFitsTheScreen(const QWidget& window, std::string_view name) {
    const QSize wanted = window.sizeHint();
    EXPECT_LE(wanted.height(), kUsableHeight) << name << " asks for " << wanted.height() << " pixels of height";
    EXPECT_LE(wanted.width(), kUsableWidth) << name << " asks for " << wanted.width() << " pixels of width";
}

void DesktopTest::ScreenPicture(const std::string& name, std::vector<QWidget*> windows) const {
    windows.insert(windows.begin(), mainWindow.get());
    EXPECT_TRUE(SavePng(GrabWindows(windows), ToQt((ScreenshotFolder() / (name + "-1366.png")).string())));
}

void DesktopTest::Screenshot(std::string_view className, std::string_view suffix) const {
    const std::filesystem::path folder = ScreenshotFolder();
    const std::string name = std::string(className) + (suffix.empty() ? "" : "-" + std::string(suffix));
    const QString path = ToQt((folder / (name + ".png")).string());
    EXPECT_TRUE(SavePng(View(className).grab().toImage(), path)) << path.toStdString();
}

}  // namespace pm::test
