// Modal screens run in a nested event loop with their owner disabled; the message boxes of the
// dialog service are real Qt boxes; the progress window follows the process and its Cancel
// reaches it.
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <QTimer>
#include <QMessageBox>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <optional>

#include "DesktopFixture.h"
#include "DesktopTestScreens.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"

namespace pm::test {
namespace {

// The modal screen running now, with its window.
struct ModalNow {
    // Both pointers are borrowed from the modal that is running. Use them inside the callback and
    // do not keep them, since the callback itself may close the window.
    TForm* form = nullptr;
    TQtFormView* view = nullptr;
    template <class W>
    W* Widget(std::string_view name) const {
        // Goes from the model's component name to its control and from there to the Qt widget. A
        // widget of a type other than W comes back as null.
        return qobject_cast<W*>(view->WidgetOf(dynamic_cast<TControl*>(form->FindComponent(name))));
    }
};

class DesktopModalTest : public DesktopTest {
protected:
    void WhenModal(std::function<void(const ModalNow&)> inside) {
        // The callback is copied into the lambda because it runs later, after this method has
        // returned.
        DesktopTest::WhenModal([inside](TForm& form, TQtFormView& view) { inside(ModalNow{&form, &view}); });
    }
};

TEST_F(DesktopModalTest, TheOwnerIsDisabledWhileTheDetailRunsAndGetsItsAnswer) {
    struct Case {
        const char* how;
        std::function<void(const ModalNow&)> closes;
        const char* situation;
    };
    // The two cases that confirm carry the typed text back to the owner's label, and the two that
    // give up must leave it empty.
    const Case cases[] = {
        {"OK com o mouse", [](const ModalNow& m) { QTest::mouseClick(m.Widget<QPushButton>("btOK"), Qt::LeftButton); },
         "Observação: Entregar até sexta"},
        // Enter in an edit goes on to the next control, as Tab; on a button it presses it.
        {"Enter e Enter no botão",
         [](const ModalNow& m) {
             QTest::keyClick(m.Widget<QLineEdit>("edObservacao"), Qt::Key_Return);
             // Shows that the first Enter moved the focus and did not close the screen, so the
             // second one is what presses OK.
             EXPECT_EQ(m.form->FocusedControl()->Name(), "btOK");
             QTest::keyClick(m.Widget<QPushButton>("btOK"), Qt::Key_Return);
         },
         "Observação: Entregar até sexta"},
        {"Esc num botão: o de cancelar",
         [](const ModalNow& m) {
             // Tab puts the focus on OK first, so that Esc is pressed on a button and is still
             // expected to cancel, not to confirm.
             QTest::keyClick(m.Widget<QLineEdit>("edObservacao"), Qt::Key_Tab);
             QTest::keyClick(m.Widget<QPushButton>("btOK"), Qt::Key_Escape);
         },
         ""},
        {"fechar a janela", [](const ModalNow& m) { m.view->close(); }, ""},
    };
    OpenFromSearch("TfrTesteDesktop");
    TQtFormView* owner = &View("TfrTesteDesktop");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Both flags start as true, the wrong answer, so they pass the checks below only if the
        // callback ran and saw the windows disabled.
        bool ownerEnabled = true;
        bool mainEnabled = true;
        bool ran = false;
        // The enabled state has to be read in here, because the owner and the main window are
        // enabled again by the time the click below returns. Capturing locals by reference works
        // for the same reason: the callback runs during that click.
        WhenModal([&](const ModalNow& modal) {
            ran = true;
            ownerEnabled = owner->isEnabled();
            mainEnabled = mainWindow->isEnabled();
            EXPECT_EQ(modal.view->windowTitle(), QStringLiteral("Detalhe da mensagem"));
            TypeText(modal.Widget<QLineEdit>("edObservacao"), QString::fromUtf8("Entregar até sexta"));
            c.closes(modal);
        });
        // Opens the detail and stays in its nested event loop until the callback closes it, so the
        // lines after it see the state once the modal has ended.
        QTest::mouseClick(Widget<QPushButton>("TfrTesteDesktop", "btDetalhe"), Qt::LeftButton);
        ASSERT_TRUE(ran);
        EXPECT_FALSE(ownerEnabled);
        EXPECT_FALSE(mainEnabled);
        EXPECT_EQ(app->ModalForm(), nullptr);
        EXPECT_TRUE(owner->isEnabled());
        EXPECT_TRUE(mainWindow->isEnabled());
        EXPECT_EQ(Widget<QLabel>("TfrTesteDesktop", "lbSituacao")->text(), QString::fromUtf8(c.situation));
        // Empties the label for the next case. Without it the text left by the second case would
        // make the Esc case fail, and the second case would pass on the text of the first even if
        // it wrote nothing.
        screens->Run([this] { dynamic_cast<TfrTesteDesktop&>(Form("TfrTesteDesktop")).lbSituacao->SetCaption(""); });
    }
}

// The boxes show the text as the suite shows it and answer what the model expects.
TEST_F(DesktopModalTest, MessageBoxesShowTheRenderedTextAndTheProgramsButtons) {
    struct Case {
        const char* what;
        std::function<int()> ask;
        const char* title;
        const char* text;
        QStringList buttons;
        const char* click;
        int answer;
    };
    const TComponent* sender = app.get();
    // The expected texts show the rendering: the caret disappears, so "e^Social" reads "eSocial",
    // #SISTEMA# becomes PayModule, and the carriage return becomes a line break.
    const Case cases[] = {
        {"confirmação", [sender] { return DlgConfSimNao(sender, "Deseja buscar automaticamente os dados do site da ^VEK?"); },
         "Confirmação", "Deseja buscar automaticamente os dados do site da VEK?", {"Sim", "Não"}, "Não", mrNo},
        {"aviso com quebra de linha", [sender] { return DlgWarOk(sender, "O #SISTEMA# não achou a tabela.\rVerifique o e^Social."); },
         "Atenção", "O PayModule não achou a tabela.\nVerifique o eSocial.", {"OK"}, "OK", mrOk},
        {"legendas próprias",
         [sender] {
             // The captions pair with the buttons by position. "Substituir" is the second caption
             // and stands on mbNo, so a click on it must answer mrNo whatever its text.
             return MessageDlgVEK(sender, "Já há lançamentos na competência.", TMsgDlgType::mtConfirmation,
                                  {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel}, {"Somar", "Substituir", "Cancelar"});
         },
         "Confirmação", "Já há lançamentos na competência.", {"Somar", "Substituir", "Cancelar"}, "Substituir", mrNo},
        {"erro", [sender] { return MessageDlgVEK(sender, "Falha na gravação.", TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}); },
         "Erro", "Falha na gravação.", {"OK"}, "OK", mrOk},
        {"informação", [sender] { return DlgInfOk(sender, "Processo concluído."); }, "Informação", "Processo concluído.", {"OK"},
         "OK", mrOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Armed before the question, because ask blocks until its box is answered.
        const auto seen = AnswerNextMessageBox(QString::fromUtf8(c.click));
        const int answer = c.ask();
        ASSERT_TRUE(seen->answered);
        EXPECT_EQ(seen->title, QString::fromUtf8(c.title));
        EXPECT_EQ(seen->text, QString::fromUtf8(c.text));
        EXPECT_EQ(seen->buttons, c.buttons);
        EXPECT_EQ(answer, c.answer);
    }
}

// Enter answers the box's default button: the first one, unless the program names another
// ("Não" where a hurried Enter must not delete).
TEST_F(DesktopModalTest, EnterAnswersTheDefaultButton) {
    const TComponent* sender = app.get();
    struct Case {
        const char* what;
        std::function<int()> ask;
        int answer;
    };
    // Neither case clicks a button: the same Enter must give mrYes when no default is named and
    // mrNo when mbNo is.
    const Case cases[] = {
        {"padrão Sim", [sender] { return DlgConfSimNao(sender, "Confirma?"); }, mrYes},
        {"padrão Não", [sender] { return DlgConfSimNao(sender, "Confirma a exclusão dos 40 registros?", TMsgDlgBtn::mbNo); }, mrNo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool pressed = false;
        // Looks for the box and, while there is none, queues itself for another turn of the event
        // loop. The count goes down by one each time, so starting at 200 it gives up after 200
        // further looks and leaves pressed false.
        std::function<void(int)> press = [&](int turns) {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                pressed = true;
                QTest::keyClick(box, Qt::Key_Return);
            } else if (turns > 0) {
                // The function is captured by reference because it refers to itself, so it must
                // outlive its timers, while turns is copied so that each look has its own count.
                QTimer::singleShot(0, [&press, turns] { press(turns - 1); });
            }
        };
        // Queued first, since ask does not return while the box is open. The timer fires inside
        // the box's own event loop.
        QTimer::singleShot(0, [&press] { press(200); });
        const int answer = c.ask();
        EXPECT_TRUE(pressed);
        EXPECT_EQ(answer, c.answer);
    }
}

// The inconsistency list: a window of its own; opening an item that names its screen (double
// click or Enter) opens that screen.
TEST_F(DesktopModalTest, TheInconsistencyListOpensTheScreenThatFixesAnItem) {
    // The error names the screen that fixes it and the warning names none, so the first item is
    // the one to open.
    auto* list = Create<TInconsistencias_VEK>(app.get());
    list->Add_Erro("Empresa sem CNPJ.", "TfrTesteDesktop");
    list->Add_Atencao("Competência fechada.");
    QStringList shown;
    // Raised when the step is queued and lowered as it starts, ahead of the assertions, because a
    // failed ASSERT leaves the lambda at once and would skip a later decrement.
    ++pendingModalSteps;
    QTimer::singleShot(0, [this, &shown] {
        --pendingModalSteps;
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* items = dialog->findChild<QTreeWidget*>();
        ASSERT_NE(items, nullptr);
        for (int i = 0; i < items->topLevelItemCount(); ++i) shown << items->topLevelItem(i)->text(0);
        // The person goes to the first item and opens it.
        QTest::keyClick(items, Qt::Key_Home);
        QTest::keyClick(items, Qt::Key_Return);
    });
    // Runs the list's dialog until it closes. The step queued above works inside it, and its Enter
    // on the first item is what ends it.
    screens->Run([list] { list->Execute(); });
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Empresa sem CNPJ."), QString::fromUtf8("Competência fechada.")}));
    EXPECT_NE(app->FindOpenForm("TfrTesteDesktop"), nullptr);
    // Checks the window as well as the form: the screen must be on show and not merely created in
    // the model.
    EXPECT_NE(screens->ViewOf(app->FindOpenForm("TfrTesteDesktop")), nullptr);
}

// The process runs item by item on the model's clock; the window shows its progress, and its
// Cancel stops it between two items.
TEST_F(DesktopModalTest, TheProgressWindowFollowsTheProcessAndCancelStopsIt) {
    struct Case {
        const char* what;
        int cancelAfter;  // items done before Cancel; -1: never
        const char* situation;
    };
    // Steps count from 1, so -1 never equals one and that case runs to the end.
    const Case cases[] = {
        {"até o fim", -1, "Processo concluído."},
        {"cancelado", 2, "Processo cancelado no item 2."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenFromSearch("TfrTesteProcesso");
        auto& process = dynamic_cast<TfrTesteProcesso&>(Form("TfrTesteProcesso"));
        // This click returns with the process barely started, unlike a modal: the items advance
        // when the test moves the clock.
        QTest::mouseClick(Widget<QPushButton>("TfrTesteProcesso", "btProcessar"), Qt::LeftButton);
        TQtFormView* progress = screens->ViewOf(process.status);
        ASSERT_NE(progress, nullptr);
        // These widgets belong to the progress window and go away with it, so the loop uses them
        // only while the window is still there.
        auto* bar = qobject_cast<QProgressBar*>(progress->WidgetOf(process.status->pbBarra[0]));
        auto* cancel = qobject_cast<QPushButton*>(progress->WidgetOf(process.status->btCancelar));
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(qobject_cast<QLabel*>(progress->WidgetOf(process.status->lbTexto[0]))->text(),
                  QStringLiteral("Processando os empregados..."));
        EXPECT_EQ(bar->maximum(), TfrTesteProcesso::kItens);
        EXPECT_EQ(bar->value(), 0);
        EXPECT_TRUE(cancel->isVisible());
        // Stops at the last item or as soon as the window has gone, whichever comes first.
        for (int step = 1; step <= TfrTesteProcesso::kItens && screens->ViewOf(process.status) != nullptr; ++step) {
            // One advance of 100 does one item. With cancelAfter at 2 the bar reads 1, then 2,
            // then Cancel is pressed, and the process must report that it stopped at item 2.
            app->AdvanceClock(100);
            screens->SyncAll();
            // The last item may close the window, and the bar with it, so the value is read only
            // if the window has survived the synchronization.
            if (screens->ViewOf(process.status) != nullptr) {
                EXPECT_EQ(bar->value(), step);
            }
            if (step == c.cancelAfter) {
                QTest::mouseClick(cancel, Qt::LeftButton);
                EXPECT_TRUE(process.status->Cancelado());
            }
        }
        EXPECT_EQ(screens->ViewOf(process.status), nullptr);
        EXPECT_EQ(Widget<QLabel>("TfrTesteProcesso", "lbSituacao")->text(), QString::fromUtf8(c.situation));
        // Closes the screen so that the next case opens a new one, with its own progress window
        // and an empty count.
        screens->Run([&process] { process.Close(); });
    }
}

TEST_F(DesktopModalTest, TheOpenFileDialogGivesThePathChosenOrNothing) {
    OpenFromSearch("TfrTesteProcesso");
    TForm& sender = Form("TfrTesteProcesso");
    const std::string chosenFile = (std::filesystem::path(db.Folder()) / "AUXILIAR.TXT").string();
    // The file really exists, so the dialog can accept its name. The temporary stream is closed at
    // the end of this statement, before the dialog opens.
    std::ofstream(chosenFile) << "41\n";
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "escolhe" : "desiste");
        QStringList filters;
        ++pendingModalSteps;
        // Captures locals by reference, which holds because the Run call below does not return
        // until this step has closed the dialog.
        QTimer::singleShot(0, [&] {
            // Needs the dialog drawn by Qt: a native one is not a Qt widget and would not have the
            // "fileNameEdit" field looked up below.
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            --pendingModalSteps;
            ASSERT_NE(dialog, nullptr);
            filters = dialog->nameFilters();
            if (accept) {
                // The person types the file's name and presses Enter.
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(name, nullptr);
                name->setText(QString::fromStdString(chosenFile));
                QTest::keyClick(name, Qt::Key_Return);
            } else {
                QTest::keyClick(dialog, Qt::Key_Escape);
            }
        });
        // Starts empty, the same as the result of giving up, so in that case the comparison of the
        // filters is what proves the dialog appeared.
        std::optional<std::string> chosen;
        screens->Run([&] { chosen = DlgAbreArquivo(&sender, "Tabela AUXILIAR.TXT|AUXILIAR.TXT|Arquivos de texto (*.txt)|*.txt"); });
        // The filter string is read in pairs of description and pattern, split by bars. Each pair
        // becomes the description followed by the pattern in parentheses, so a description that
        // already ends in (*.txt) shows it twice.
        EXPECT_EQ(filters, (QStringList{QStringLiteral("Tabela AUXILIAR.TXT (AUXILIAR.TXT)"),
                                        QStringLiteral("Arquivos de texto (*.txt) (*.txt)")}));
        if (accept) {
            EXPECT_EQ(chosen, chosenFile);
        } else {
            EXPECT_EQ(chosen, std::nullopt);
        }
    }
}

// A process that runs its items in one handler: each Update lets the window repaint and take a
// Cancel, while the other windows take no input until the handler ends.
TEST_F(DesktopModalTest, ALongHandlerKeepsTheProgressWindowAliveAndOnlyItTakesInput) {
    OpenFromSearch("TfrTesteProcesso");
    auto& process = dynamic_cast<TfrTesteProcesso&>(Form("TfrTesteProcesso"));
    auto* start = Widget<QPushButton>("TfrTesteProcesso", "btProcessarDeUmaVez");
    // The value -1 and the false below cannot come from a good run, so they tell when the step
    // never reached the window.
    int shownWhenCancelled = -1;
    bool pressedAgain = false;
    // Runs from inside the handler's first Update, as a person's clicks would arrive.
    QTimer::singleShot(0, [&] {
        TQtFormView* progress = screens->ViewOf(process.status);
        // With no progress window there is nothing to click. Both variables then keep their
        // starting values and the checks at the end fail.
        if (progress == nullptr) return;
        // Read before Cancel is pressed: the first item is done and already shown, so 1 is
        // expected.
        shownWhenCancelled = qobject_cast<QProgressBar*>(progress->WidgetOf(process.status->pbBarra[0]))->value();
        QTest::mouseClick(start, Qt::LeftButton);  // refused: the handler is still running
        pressedAgain = true;
        QTest::mouseClick(qobject_cast<QPushButton*>(progress->WidgetOf(process.status->btCancelar)), Qt::LeftButton);
    });
    // The whole process runs inside this click. The step queued above gets its turn when the
    // handler's first Update lets events through.
    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_TRUE(pressedAgain);
    EXPECT_EQ(shownWhenCancelled, 1) << "the window showed the first item done";
    // Still 1 after two clicks on the button: the one made during the run must not start the
    // process again, nor be kept for later.
    EXPECT_EQ(process.execucoes, 1);
    EXPECT_EQ(Widget<QLabel>("TfrTesteProcesso", "lbSituacao")->text(), QString::fromUtf8("Processo cancelado no item 1."));
    EXPECT_EQ(screens->ViewOf(process.status), nullptr);
}

}  // namespace
}  // namespace pm::test
