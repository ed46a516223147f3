// The host's window: the menu of every registered class by kind, the search box, the context line.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

#include "DesktopFixture.h"
#include "DesktopTestScreens.h"
#include "platform/ui/TDataModule.h"

namespace pm::test {
namespace {

// Checks the main window from the outside: its menus by kind of class, its search box and class
// list, and its context line. Three minimal classes, a report, a task and a data module, join
// those the base fixture registers, and the window is rebuilt so that its menus take them in. The
// helper methods turn menus, the class list and the open forms into plain lists and counts, which
// the tests compare as a whole. The last test changes the company's competence through the access
// screen and follows it to the host and the status line.
class TfrTesteRelatorio : public TfrSimples_VEK {
public:
    explicit TfrTesteRelatorio(TComponent* owner) : TfrSimples_VEK(owner) { SetCaption("Relatório de teste"); }
};

class TAutoThreadTeste : public TComponent {
public:
    explicit TAutoThreadTeste(TComponent* owner) : TComponent(owner) {}
};

class TdmTeste : public TDataModule {
public:
    explicit TdmTeste(TComponent* owner) : TDataModule(owner) {}
};

class DesktopMainWindowTest : public DesktopTest {
protected:
    DesktopMainWindowTest() {
        // The report's caption carries markers that the menu must render: "Relatório de ^Teste do
        // #SISTEMA#" is expected as "Relatório de Teste do PayModule", with the caret dropped and
        // the name filled in. The data module has no caption, as no menu shows it.
        for (const TPackageUnit& unit :
             {ClassUnit<TfrTesteRelatorio>("uTesteRelatorio", TClassKind::Report, "Relatório de ^Teste do #SISTEMA#"),
              ClassUnit<TAutoThreadTeste>("uAutoThreadTeste", TClassKind::Task, "Cálculo automático de teste"),
              ClassUnit<TdmTeste>("udmTeste", TClassKind::DataModule, "")}) {
            classes.RegisterUnit(unit);
        }
        // The window exists before these units are registered, so its menus have to be built
        // again.
        mainWindow->Rebuild();
    }
    // Compares the whole title with its mnemonic mark, so the tasks menu is found as "T&arefas"
    // and not as "Tarefas". An unknown title gives null, which the caller checks before use.
    QMenu* Menu(const QString& title) const {
        for (QAction* action : mainWindow->menuBar()->actions()) {
            if (action->text() == title) return action->menu();
        }
        return nullptr;
    }
    // The entries of a menu as "caption (class)".
    static QStringList Entries(const QMenu* menu) {
        QStringList entries;
        for (const QAction* action : menu->actions()) {
            // An action that carries no class name leaves the parentheses empty, which is why the
            // exit entry is expected as "Sair ()".
            if (!action->isSeparator()) entries << action->text() + QStringLiteral(" (") + action->data().toString() + QStringLiteral(")");
        }
        return entries;
    }
    // The class list is a tree of two levels, groups and then classes, with the class name kept in
    // the item's user data. isHidden reads the item's own flag, so this gives the classes the
    // search text has left in view.
    QStringList VisibleInList() const {
        auto* list = mainWindow->findChild<QTreeWidget*>(QStringLiteral("pmClasses"));
        QStringList visible;
        for (int k = 0; k < list->topLevelItemCount(); ++k) {
            for (int i = 0; i < list->topLevelItem(k)->childCount(); ++i) {
                if (!list->topLevelItem(k)->child(i)->isHidden())
                    visible << list->topLevelItem(k)->child(i)->data(0, Qt::UserRole).toString();
            }
        }
        return visible;
    }
    int OpenOfClass(std::string_view className) const {
        int count = 0;
        // Compares names exactly, case included, and counts instead of stopping at the first
        // match, so that a screen opened twice shows up as 2.
        for (TForm* form : app->OpenForms()) count += form->ClassName() == className ? 1 : 0;
        return count;
    }
};

TEST_F(DesktopMainWindowTest, TheMenuGroupsEveryRegisteredClassByKindWithItsCaption) {
    QStringList titles;
    for (QAction* action : mainWindow->menuBar()->actions()) titles << action->text();
    // The whole list is compared, order included, so a menu added for the data modules would fail
    // here.
    EXPECT_EQ(titles, (QStringList{QString::fromUtf8("&Sessão"), QStringLiteral("&Telas"), QStringLiteral("&Consultas"),
                                   QStringLiteral("&Processos"), QString::fromUtf8("&Relatórios"), QStringLiteral("T&arefas")}));
    struct Case {
        const char* menu;
        QStringList entries;
    };
    const Case cases[] = {
        // The access screen is the host's own, not a registered class: only the session menu opens it.
        {"&Sessão", {QString::fromUtf8("Trocar empresa e competência... (TfrEmpresaCompetencia)"), QStringLiteral("Sair ()")}},
        {"&Telas", {QStringLiteral("Cadastro de mensagens de teste (TfrTesteDesktop)")}},
        {"&Consultas", {QStringLiteral("Verbas e estrutura (TfrTesteItens)")}},
        {"&Processos", {QStringLiteral("Processo de teste (TfrTesteProcesso)")}},
        {"&Relatórios", {QString::fromUtf8("Relatório de Teste do PayModule (TfrTesteRelatorio)")}},
        {"T&arefas", {QString::fromUtf8("Cálculo automático de teste (TAutoThreadTeste)")}},
    };
    // Each menu must hold exactly the entries listed, so a class that the base fixture registers
    // in addition needs its entry in the table above.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        QMenu* menu = Menu(QString::fromUtf8(c.menu));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(Entries(menu), c.entries);
    }
    // The data modules are the module's own: no person opens them.
    EXPECT_FALSE(mainWindow->TriggerMenuEntry("TdmTeste"));
}

TEST_F(DesktopMainWindowTest, AMenuEntryOpensItsScreenAndAnOpenScreenComesToTheFront) {
    // The name is in lower case on purpose: the entry must be found whatever the case typed.
    ASSERT_TRUE(mainWindow->TriggerMenuEntry("tfrtesteitens"));
    ASSERT_NE(app->FindOpenForm("TfrTesteItens"), nullptr);
    EXPECT_TRUE(View("TfrTesteItens").isVisible());
    EXPECT_EQ(View("TfrTesteItens").windowTitle(), QStringLiteral("Verbas e estrutura"));
    OpenFromSearch("TfrTesteDesktop");
    EXPECT_EQ(app->ActiveForm(), &Form("TfrTesteDesktop"));
    // TfrTesteDesktop was made active just before, so the checks below can tell that the open
    // screen came to the front and that no second one was created.
    mainWindow->TriggerMenuEntry("TfrTesteItens");
    EXPECT_EQ(OpenOfClass("TfrTesteItens"), 1);
    EXPECT_EQ(app->ActiveForm(), &Form("TfrTesteItens"));
}

TEST_F(DesktopMainWindowTest, TheSearchFindsByCaptionOrNameAndTellsWhatItCannotOpen) {
    // The word appears in the caption "Verbas e estrutura" but not in the class name, so the match
    // can come from the caption alone. Enter then opens the one class left in view.
    QTest::keyClicks(mainWindow->SearchBox(), "estrutura");
    EXPECT_EQ(VisibleInList(), QStringList{QStringLiteral("TfrTesteItens")});
    QTest::keyClick(mainWindow->SearchBox(), Qt::Key_Return);
    EXPECT_NE(app->FindOpenForm("TfrTesteItens"), nullptr);

    struct Case {
        const char* typed;
        const char* title;
        const char* message;
    };
    // Two different refusals: a name that no class has, and a class that is registered but is a
    // task, with no screen to open.
    const Case cases[] = {
        {"TfrNaoExiste", "Atenção", "Nenhuma classe registrada com o nome \"TfrNaoExiste\"."},
        {"TAutoThreadTeste", "Informação",
         "A tarefa \"Cálculo automático de teste\" é executada pelo agendador de tarefas, sem tela."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        mainWindow->SearchBox()->clear();
        QTest::keyClicks(mainWindow->SearchBox(), c.typed);
        // Armed after the typing and before Enter, since the key press does not return until the
        // box is answered.
        const auto seen = AnswerNextMessageBox(QStringLiteral("OK"));
        QTest::keyClick(mainWindow->SearchBox(), Qt::Key_Return);
        ASSERT_TRUE(seen->answered);
        EXPECT_EQ(seen->title, QString::fromUtf8(c.title));
        EXPECT_EQ(seen->text, QString::fromUtf8(c.message));
    }
}

// The working context in the title and the status line, and its change through the access screen.
TEST_F(DesktopMainWindowTest, TheContextLineFollowsTheCompanyAndCompetenceChosen) {
    // Gives a full name to company 1 and falls back to the bare number for another code.
    mainWindow->SetCompanyName([](int code) { return code == 1 ? std::string("00001 - Padaria Pão de Mel Ltda") : std::to_string(code); });
    // Refreshes the title and the status line after the screens synchronize, so the loop below
    // never calls RefreshContext itself.
    screens->SetOnSynced([this] { mainWindow->RefreshContext(); });
    mainWindow->RefreshContext();
    auto* line = mainWindow->statusBar()->findChild<QLabel*>();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->text().startsWith(QString::fromUtf8("Usuário: Ana     Empresa: 00001 - Padaria Pão de Mel Ltda     Competência: 03/2026")));
    EXPECT_EQ(mainWindow->windowTitle(), QString::fromUtf8("PayModule — 00001 - Padaria Pão de Mel Ltda — 03/2026"));

    struct Case {
        const char* typed;
        const char* refusal;
        const char* before;
        int reference;
        const char* shown;
    };
    // The cases depend on their order. The first moves the competence from 03/2026 to 04/2026, and
    // the second starts from there: month 13 is refused, so the reference must still be 202604.
    const Case cases[] = {
        {"042026", nullptr, "03/2026", 202604, "04/2026"},
        {"132026", "Competência inválida!", "04/2026", 202604, "04/2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Takes the first menu found and its first entry, so it relies on the session menu and the
        // company change both staying first.
        mainWindow->findChild<QMenu*>()->actions().front()->trigger();  // Sessão > Trocar empresa e competência...
        TForm& access = Form("TfrEmpresaCompetencia");
        auto* competence = qobject_cast<QLineEdit*>(View("TfrEmpresaCompetencia").WidgetOf(
            dynamic_cast<TControl*>(access.FindComponent("edCompetencia"))));
        ASSERT_NE(competence, nullptr);
        EXPECT_EQ(competence->text(), QString::fromUtf8(c.before));
        // The digits are typed without the slash and without clearing the field first, so the
        // field must replace the value it shows: "042026" becomes 04/2026.
        QTest::keyClicks(competence, c.typed);
        std::shared_ptr<MessageBoxSeen> seen;
        // Armed for a refusal alone, as an accepted competence shows no box. Otherwise seen stays
        // null and must not be read.
        if (c.refusal != nullptr) seen = AnswerNextMessageBox(QStringLiteral("OK"));
        QTest::mouseClick(Widget<QPushButton>("TfrEmpresaCompetencia", "btOK"), Qt::LeftButton);
        if (c.refusal != nullptr) {
            ASSERT_TRUE(seen->answered);
            EXPECT_EQ(seen->text, QString::fromUtf8(c.refusal));
            // A refusal leaves the screen open, so it is closed here before the next case opens it
            // again. When the competence is accepted, OK has already closed the form and access
            // must not be used.
            screens->Run([&access] { access.Close(); });
        }
        EXPECT_EQ(app->FindOpenForm("TfrEmpresaCompetencia"), nullptr);
        EXPECT_EQ(host.WP_REFERENCIA(), c.reference);
        EXPECT_TRUE(line->text().contains(QString::fromUtf8("Competência: ") + QString::fromUtf8(c.shown)));
    }
}

}  // namespace
}  // namespace pm::test
