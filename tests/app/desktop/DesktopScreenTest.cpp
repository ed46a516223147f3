// A person works a registered screen through its Qt window: types into the rendered edits, leaves
// them forwards and backwards, answers the message boxes, saves; the model reacts and the window
// follows it.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include "DesktopFixture.h"
#include "DesktopTestScreens.h"

namespace pm::test {
namespace local_app_desktop_DesktopScreenTest {
namespace {

constexpr const char* kScreen = "TfrTesteDesktop";

class DesktopScreenTest : public DesktopTest {
protected:
    QLineEdit* Edit(std::string_view name) const { return Widget<QLineEdit>(kScreen, name); }
    QLabel* Label(std::string_view name) const { return Widget<QLabel>(kScreen, name); }
    std::string Focused() const {
        TWinControl* focused = Form(kScreen).FocusedControl();
        return focused != nullptr ? focused->Name() : std::string();
    }
    // The Qt focus is on the widget of the control the model focuses.
    bool QtFollowsFocus() const {
        TWinControl* focused = Form(kScreen).FocusedControl();
        return focused != nullptr && View(kScreen).focusWidget() == View(kScreen).FocusWidgetOf(focused);
    }
    void CloseScreen() {
        screens->Run([this] { Form(kScreen).Close(); });
    }
};

TEST_F(DesktopScreenTest, PersonTypesLeavesForwardsAnswersAndSaves) {
    OpenFromSearch(kScreen);
    auto* save = Widget<QToolButton>(kScreen, "spGravar");
    EXPECT_FALSE(save->isEnabled());
    EXPECT_EQ(Focused(), "edCODEMP");

    QTest::keyClicks(Edit("edCODEMP"), "1");
    QTest::keyClick(Edit("edCODEMP"), Qt::Key_Tab);
    EXPECT_EQ(Label("lbNOMEMP")->text(), QString::fromUtf8("Padaria Pão de Mel Ltda"));
    EXPECT_TRUE(save->isEnabled());
    EXPECT_EQ(Focused(), "edDESCMEN");
    EXPECT_TRUE(QtFollowsFocus());

    TypeText(Edit("edDESCMEN"), QString::fromUtf8("Feliz aniversário, João!"));
    EXPECT_EQ(dynamic_cast<TEdit&>(*Form(kScreen).FindComponent("edDESCMEN")).Text(), "Feliz aniversário, João!");
    const auto seen = AnswerNextMessageBox(QString::fromUtf8("Sim"));
    QTest::mouseClick(save, Qt::LeftButton);
    ASSERT_TRUE(seen->answered);
    EXPECT_EQ(seen->text, QString::fromUtf8("Confirma a gravação da mensagem?"));
    EXPECT_EQ(seen->title, QString::fromUtf8("Confirmação"));
    EXPECT_EQ(seen->buttons, (QStringList{QStringLiteral("Sim"), QString::fromUtf8("Não")}));
    EXPECT_EQ(db.QueryValue("select BDDESCMEN from KPX_BASE_TMENSAGENS").AsString(), "Feliz aniversário, João!");
    EXPECT_EQ(Label("lbSituacao")->text(), QStringLiteral("Mensagem 1 gravada."));
    // A speed button takes no focus: the edit typed last keeps it.
    EXPECT_EQ(Focused(), "edDESCMEN");
    Screenshot(kScreen);
}

TEST_F(DesktopScreenTest, AnsweringNoSavesNothing) {
    OpenFromSearch(kScreen);
    QTest::keyClicks(Edit("edCODEMP"), "1");
    QTest::keyClick(Edit("edCODEMP"), Qt::Key_Return);
    const auto seen = AnswerNextMessageBox(QString::fromUtf8("Não"));
    QTest::mouseClick(Widget<QToolButton>(kScreen, "spGravar"), Qt::LeftButton);
    ASSERT_TRUE(seen->answered);
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_BASE_TMENSAGENS").AsInt64(), 0);
    EXPECT_EQ(Label("lbSituacao")->text(), QString());
}

// Only a forward exit checks the code; an upward one leaves the screen as it was.
TEST_F(DesktopScreenTest, TheCodeIsCheckedOnlyWhenLeftForwards) {
    struct Case {
        const char* how;
        Qt::Key key;
        bool checked;
        const char* focusAfter;
    };
    const Case cases[] = {
        {"Tab", Qt::Key_Tab, true, "edDESCMEN"},
        {"Enter", Qt::Key_Return, true, "edDESCMEN"},
        {"seta para baixo", Qt::Key_Down, true, "edDESCMEN"},
        {"Shift+Tab", Qt::Key_Backtab, false, "btDetalhe"},
        // Esc at the screen's first field leaves the screen (DesktopPackageMenuTest).
        {"seta para cima", Qt::Key_Up, false, "btDetalhe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        OpenFromSearch(kScreen);
        QTest::keyClicks(Edit("edCODEMP"), "1");
        QTest::keyClick(Edit("edCODEMP"), c.key, c.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(Label("lbNOMEMP")->text().isEmpty(), !c.checked);
        EXPECT_EQ(Widget<QToolButton>(kScreen, "spGravar")->isEnabled(), c.checked);
        EXPECT_EQ(Focused(), c.focusAfter);
        EXPECT_TRUE(QtFollowsFocus());
        CloseScreen();
    }
}

TEST_F(DesktopScreenTest, AnUnknownCodeIsToldAndKeepsTheFocus) {
    OpenFromSearch(kScreen);
    QTest::keyClicks(Edit("edCODEMP"), "9");
    const auto seen = AnswerNextMessageBox(QStringLiteral("OK"));
    QTest::keyClick(Edit("edCODEMP"), Qt::Key_Tab);
    ASSERT_TRUE(seen->answered);
    EXPECT_EQ(seen->text, QString::fromUtf8("Empresa 9 não cadastrada."));
    EXPECT_EQ(seen->title, QString::fromUtf8("Atenção"));
    EXPECT_EQ(Focused(), "edCODEMP");
    EXPECT_TRUE(QtFollowsFocus());
    EXPECT_FALSE(Widget<QToolButton>(kScreen, "spGravar")->isEnabled());

    // A click elsewhere is a forward exit too: the check runs again and the click does nothing.
    const auto again = AnswerNextMessageBox(QStringLiteral("OK"));
    QTest::mouseClick(Edit("edDATA"), Qt::LeftButton);
    ASSERT_TRUE(again->answered);
    EXPECT_EQ(Focused(), "edCODEMP");
}

// The edits parse and format Brazilian dates, competences and amounts; the window shows what the
// model holds, as typed and once left.
TEST_F(DesktopScreenTest, BrazilianFormatsAsTypedAndAsLeft) {
    struct Case {
        const char* edit;
        const char* typed;
        const char* whileTyping;
        const char* afterExit;
        const char* refusal;  // the message when the value is refused, else null
    };
    const Case cases[] = {
        {"edDATA", "01052026", "01/05/2026", "01/05/2026", nullptr},
        {"edDATA", "31022026", "31/02/2026", "31/02/2026", "Data inválida!"},
        {"edCOMPETENCIA", "032026", "03/2026", "03/2026", nullptr},
        {"edCOMPETENCIA", "132026", "13/2026", "13/2026", "Competência inválida!"},
        {"edVALOR", "1234,5", "1234,5", "1.234,50", nullptr},
        {"edVALOR", "1.234.567,8", "1.234.567,8", "1.234.567,80", nullptr},
        {"edVALOR", "1,234", "1,234", "1,234", "Valor inválido: \"1,234\". Informe um número como 1.234,56."},
        // Every key stays in the text, so the person sees what is refused.
        {"edVALOR", "12a,3b4", "12a,3b4", "12a,3b4", "Valor inválido: \"12a,3b4\". Informe um número como 1.234,56."},
    };
    OpenFromSearch(kScreen);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.typed);
        TypeText(Edit(c.edit), QString::fromUtf8(c.typed));
        EXPECT_EQ(Edit(c.edit)->text(), QString::fromUtf8(c.whileTyping));
        std::shared_ptr<MessageBoxSeen> seen;
        if (c.refusal != nullptr) seen = AnswerNextMessageBox(QStringLiteral("OK"));
        QTest::keyClick(Edit(c.edit), Qt::Key_Tab);
        EXPECT_EQ(Edit(c.edit)->text(), QString::fromUtf8(c.afterExit));
        if (c.refusal != nullptr) {
            ASSERT_TRUE(seen->answered);
            EXPECT_EQ(seen->text, QString::fromUtf8(c.refusal));
            EXPECT_EQ(Focused(), c.edit);
            // The person clears the refused value to go on.
            QTest::keyClick(Edit(c.edit), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(Edit(c.edit), Qt::Key_Backspace);
            EXPECT_EQ(Edit(c.edit)->text(), QString());
        } else {
            EXPECT_NE(Focused(), c.edit);
        }
    }
}

// Typing at the end goes key by key; what only Qt does (typing inside the text, deleting
// forwards, selecting with the keyboard) reaches the model as the text typed again.
TEST_F(DesktopScreenTest, EditingInsideTheTextReachesTheModel) {
    struct Case {
        const char* what;
        std::function<void(QLineEdit*)> keys;
        const char* result;
    };
    const Case cases[] = {
        {"tecla apagar no fim", [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_Backspace); }, "Bom di"},
        {"digitar no meio",
         [](QLineEdit* e) {
             for (int i = 0; i < 4; ++i) QTest::keyClick(e, Qt::Key_Left);
             QTest::keyClicks(e, "X");
         },
         "BomX dia"},
        {"Home e Delete",
         [](QLineEdit* e) {
             QTest::keyClick(e, Qt::Key_Home);
             QTest::keyClick(e, Qt::Key_Delete);
         },
         "om dia"},
        {"selecionar tudo e digitar",
         [](QLineEdit* e) {
             QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClicks(e, "Boa noite");
         },
         "Boa noite"},
        {"apagar a seleção inteira",
         [](QLineEdit* e) {
             QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClick(e, Qt::Key_Backspace);
         },
         ""},
    };
    OpenFromSearch(kScreen);
    auto& model = dynamic_cast<TEdit&>(*Form(kScreen).FindComponent("edDESCMEN"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTest::keyClicks(Edit("edDESCMEN"), "Bom dia");
        // Typing right after entering replaces the text: the model selected it as focus came.
        ASSERT_EQ(model.Text(), "Bom dia");
        c.keys(Edit("edDESCMEN"));
        EXPECT_EQ(model.Text(), c.result);
        EXPECT_EQ(Edit("edDESCMEN")->text(), QString::fromUtf8(c.result));
        QTest::keyClick(Edit("edDESCMEN"), Qt::Key_Up);
    }
}

// A memo takes the text typed, also inside a line (Qt edits, the model gets the text again).
TEST_F(DesktopScreenTest, AMemoTakesTheTextTypedAlsoInsideALine) {
    OpenFromSearch(kScreen);
    auto* memo = Widget<QPlainTextEdit>(kScreen, "mmTEXTO");
    auto& model = dynamic_cast<TMemo&>(*Form(kScreen).FindComponent("mmTEXTO"));
    TypeText(memo, QString::fromUtf8("Salário de março"));
    EXPECT_EQ(model.Text(), "Salário de março");
    EXPECT_EQ(memo->toPlainText(), QString::fromUtf8("Salário de março"));
    QTest::keyClick(memo, Qt::Key_Home);
    TypeText(memo, QStringLiteral("O "));
    EXPECT_EQ(model.Text(), "O Salário de março");
    EXPECT_EQ(Focused(), "mmTEXTO");
    QTest::keyClick(memo, Qt::Key_Tab);
    EXPECT_EQ(Focused(), "ckURGENTE");
}

// Function keys and Ctrl combinations reach the form first (its key preview) and then the control.
TEST_F(DesktopScreenTest, FunctionKeysAndCtrlCombinationsReachTheScreen) {
    struct Case {
        const char* what;
        const char* on;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* control;
        const char* shows;
    };
    const Case cases[] = {
        {"F2 numa data: a data do host", "edDATA", Qt::Key_F2, Qt::NoModifier, "edDATA", "20/03/2026"},
        {"F2 numa competência: a do host", "edCOMPETENCIA", Qt::Key_F2, Qt::NoModifier, "edCOMPETENCIA", "03/2026"},
        {"F5", "edDESCMEN", Qt::Key_F5, Qt::NoModifier, "lbSituacao", "Recalculado (F5)."},
        {"Ctrl+F5", "edDESCMEN", Qt::Key_F5, Qt::ControlModifier, "lbSituacao", "Recalculado tudo (Ctrl+F5)."},
        {"Ctrl+L", "edDESCMEN", Qt::Key_L, Qt::ControlModifier, "edDESCMEN", ""},
    };
    OpenFromSearch(kScreen);
    QTest::keyClicks(Edit("edDESCMEN"), "Texto a limpar");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTest::keyClick(Edit(c.on), c.key, c.modifiers);
        QWidget* widget = View(kScreen).WidgetOf(dynamic_cast<TControl*>(Form(kScreen).FindComponent(c.control)));
        const QString shown = qobject_cast<QLineEdit*>(widget) != nullptr ? qobject_cast<QLineEdit*>(widget)->text()
                                                                          : qobject_cast<QLabel*>(widget)->text();
        EXPECT_EQ(shown, QString::fromUtf8(c.shows));
        EXPECT_EQ(Focused(), c.on);
    }
}

}  // namespace
}  // namespace
}  // namespace pm::test
