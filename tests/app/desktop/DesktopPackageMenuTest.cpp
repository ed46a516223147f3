// The host's window over the module's own package: the menu a clerk reads, Esc on the screens
// it opens, and what a user who is no administrator sees.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <QTreeWidget>

#include "DesktopFixture.h"
#include "app/cli/CliRun.h"
#include "module/TPayModulePackage.h"
#include "platform/vekcontrols/TUserRightsDatabase.h"

namespace pm::test {
namespace {

class DesktopPackageMenuTest : public DesktopTest {
protected:
    DesktopPackageMenuTest() {
        package.Initialize(classes);
        mainWindow->Rebuild();
    }
    ~DesktopPackageMenuTest() override {
        screens->CloseAll();
        host.SetRights(nullptr);
    }
    // Every entry of the menus that opens a class, as "menu > submenu > caption" and its class.
    std::vector<std::pair<QString, QString>> Entries() const {
        std::vector<std::pair<QString, QString>> entries;
        const std::function<void(const QMenu*, const QString&)> walk = [&](const QMenu* menu, const QString& path) {
            for (const QAction* action : menu->actions()) {
                const QString title = path + QStringLiteral(" > ") + QString(action->text()).remove(QLatin1Char('&'));
                if (action->menu() != nullptr) {
                    walk(action->menu(), title);
                } else if (!action->isSeparator() && !action->data().toString().isEmpty()) {
                    entries.emplace_back(title, action->data().toString());
                }
            }
        };
        for (const QAction* action : mainWindow->menuBar()->actions()) walk(action->menu(), QString(action->text()).remove(QLatin1Char('&')));
        return entries;
    }
    QStringList ClassesInList() const {
        QStringList names;
        const std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
            if (!item->text(1).isEmpty()) names << item->text(1);
            for (int i = 0; i < item->childCount(); ++i) walk(item->child(i));
        };
        auto* list = mainWindow->findChild<QTreeWidget*>(QStringLiteral("pmClasses"));
        for (int k = 0; k < list->topLevelItemCount(); ++k) walk(list->topLevelItem(k));
        return names;
    }

    TPayModulePackage package;
};

TEST_F(DesktopPackageMenuTest, TheMenuGroupsTheModuleBySubsystemWithDistinctCaptionsAClerkReads) {
    QStringList bar;
    for (QAction* action : mainWindow->menuBar()->actions()) bar << action->text();
    // The subsystems by title, then what the test registers under its kinds.
    EXPECT_EQ(bar.mid(0, 4), (QStringList{QString::fromUtf8("&Sessão"), QStringLiteral("&Cadastros"), QStringLiteral("&Mensagens"),
                                          QStringLiteral("&Tabelas")}));
    QSet<QString> captions;
    std::map<QString, QString> byClass;
    for (const auto& [title, name] : Entries()) {
        const QString caption = title.section(QStringLiteral(" > "), -1);
        EXPECT_FALSE(captions.contains(caption)) << "twice: " << caption.toStdString();
        captions.insert(caption);
        EXPECT_FALSE(caption.startsWith(QStringLiteral("Tfr")) || caption.startsWith(QStringLiteral("Tdm")) || caption == name)
            << "a class name as title: " << title.toStdString();
        byClass[name] = title;
    }
    struct Case {
        const char* name;
        const char* where;
    };
    const Case cases[] = {
        {"TfrCadTabInssDados", "Tabelas > INSS > Tabela de cálculo do INSS (faixas)"},
        {"TfrConsultaTabInssFaixas", "Tabelas > INSS > Consulta de faixas do INSS de uma competência"},
        {"TfrConsultaTabIrDados", "Tabelas > IRRF > Consulta de competências e faixas do IRRF"},
        {"TfrConsultaTabIRFaixas", "Tabelas > IRRF > Consulta de faixas do IRRF de uma competência"},
        {"TfrConsultaTabIrReducaoFaixas", "Tabelas > IRRF > Consulta de faixas de redução do IRRF"},
        {"TfrCadTabSalMin", "Tabelas > Salário mínimo e salário-família > Tabela de salário mínimo"},
        {"TfrCadColaboradores", "Cadastros > Cadastro de colaboradores"},
        {"TfrConsultaEmpresas", "Cadastros > Consulta de empresas"},
        {"TfrConsultaMensagens", "Mensagens > Consulta de mensagens"},
    };
    for (const Case& c : cases) EXPECT_EQ(byClass[QString::fromUtf8(c.name)], QString::fromUtf8(c.where)) << c.name;
    // The data modules are the module's own.
    EXPECT_EQ(byClass.count(QStringLiteral("TdmFolhaCadastro")), 0u);
}

// Esc leaves a field upwards; at the top of a screen, or where it has nowhere to go, it closes
// the screen or the consult as its close button does.
TEST_F(DesktopPackageMenuTest, EscClosesTheActiveScreenOrConsult) {
    for (const char* name : {"TfrConsultaMensagens", "TfrTesteDesktop"}) {
        SCOPED_TRACE(name);
        OpenFromSearch(name);
        TForm& form = Form(name);
        if (std::string_view(name) == "TfrTesteDesktop") {
            QTest::keyClick(View(name).focusWidget(), Qt::Key_Tab);
            ASSERT_EQ(form.FocusedControl()->Name(), "edDESCMEN");
            QTest::keyClick(View(name).focusWidget(), Qt::Key_Escape);
            EXPECT_EQ(form.FocusedControl()->Name(), "edCODEMP") << "Esc in a field below the first goes up";
        }
        ASSERT_NE(View(name).focusWidget(), nullptr);

        QTest::keyClick(View(name).focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(app->FindOpenForm(name), nullptr);
    }
}

// A user who is no administrator sees and opens what an administrator granted him with
// `paymodule user grant`, and nothing else.
TEST_F(DesktopPackageMenuTest, AUserSeesAndOpensOnlyWhatHeWasGranted) {
    db.CloseContext();  // the embedded engine: the command line opens the file on its own
    ASSERT_EQ(RunCli({"user", "add", "8", "Bruno", "--db", db.Path()}, db.Folder(), "senha-do-bruno\n").exitCode, 0);
    const CliRun grant = RunCli({"user", "grant", "8", "TfrCadEmpresas", "ca", "--db", db.Path()}, db.Folder());
    ASSERT_EQ(grant.exitCode, 0) << grant.output;
    host.SetDb(&db.Context());
    TUserRightsDatabase rights(db.Context());
    host.SetRights(&rights);
    host.SetUsuario(*rights.Usuario(8));
    mainWindow->Rebuild();

    std::vector<QString> menu;
    for (const auto& [title, name] : Entries()) {
        if (name != QStringLiteral("TfrEmpresaCompetencia")) menu.push_back(title);
    }
    EXPECT_EQ(menu, std::vector<QString>{QStringLiteral("Cadastros > Cadastro de empresas")});
    EXPECT_EQ(ClassesInList(), QStringList{QStringLiteral("TfrCadEmpresas")});
    ASSERT_TRUE(mainWindow->TriggerMenuEntry("TfrCadEmpresas"));
    EXPECT_TRUE(View("TfrCadEmpresas").isVisible());

    // A class named in the search box that he was not granted is refused, and says how to grant it.
    const auto seen = AnswerNextMessageBox(QStringLiteral("OK"));
    EXPECT_FALSE(mainWindow->OpenClass("TfrCadColaboradores"));
    ASSERT_TRUE(seen->answered);
    EXPECT_EQ(seen->text, QString::fromUtf8("O usuário Bruno não tem direito de abrir \"Cadastro de colaboradores\". Um administrador "
                                            "o concede com: paymodule user grant 8 TfrCadColaboradores"));
    EXPECT_EQ(app->FindOpenForm("TfrCadColaboradores"), nullptr);
}

}  // namespace
}  // namespace pm::test
