// The host's window over the module's own package: the menu a clerk reads, Esc on the screens
// it opens, a consult that lists nothing, and what a user who is no administrator sees.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QLineEdit>
#include <QSet>
#include <QTableView>
#include <QToolButton>
#include <QTest>
#include <QTreeWidget>
#include <memory>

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
            if (const QString name = item->data(0, Qt::UserRole).toString(); !name.isEmpty()) names << name;
            for (int i = 0; i < item->childCount(); ++i) walk(item->child(i));
        };
        auto* list = mainWindow->findChild<QTreeWidget*>(QStringLiteral("pmClasses"));
        for (int k = 0; k < list->topLevelItemCount(); ++k) walk(list->topLevelItem(k));
        return names;
    }

    // Logs in as user 8, no administrator, granted only `className` (every right) by the command line.
    void LogInGrantedOnly(const std::string& className) {
        db.CloseContext();  // the embedded engine: the command line opens the file on its own
        ASSERT_EQ(RunCli({"user", "add", "8", "Bruno", "--db", db.Path()}, db.Folder(), "senha-do-bruno\n").exitCode, 0);
        const CliRun grant = RunCli({"user", "grant", "8", className, "--db", db.Path()}, db.Folder());
        ASSERT_EQ(grant.exitCode, 0) << grant.output;
        host.SetDb(&db.Context());
        rights = std::make_unique<TUserRightsDatabase>(db.Context());
        host.SetRights(rights.get());
        host.SetUsuario(*rights->Usuario(8));
        mainWindow->Rebuild();
    }
    // The menu entries below the session's.
    std::vector<QString> ModuleEntries() const {
        std::vector<QString> menu;
        for (const auto& [title, name] : Entries()) {
            if (name != QStringLiteral("TfrEmpresaCompetencia")) menu.push_back(title);
        }
        return menu;
    }

    TPayModulePackage package;
    std::unique_ptr<TUserRightsDatabase> rights;
};

TEST_F(DesktopPackageMenuTest, TheMenuGroupsTheModuleBySubsystemWithDistinctCaptionsAClerkReads) {
    QStringList bar;
    for (QAction* action : mainWindow->menuBar()->actions()) bar << action->text();
    // The subsystems by title, then what the test registers under its kinds.
    EXPECT_EQ(bar.mid(0, 10), (QStringList{QString::fromUtf8("&Sessão"), QStringLiteral("&Cadastros"),
                                          QString::fromUtf8("C&onfigurações"), QStringLiteral("Co&nsultas"),
                                          QString::fromUtf8("C&álculos"), QString::fromUtf8("&Lançamentos"),
                                          QStringLiteral("&Mensagens"), QString::fromUtf8("O&brigações"),
                                          QString::fromUtf8("&Relatórios"), QStringLiteral("&Tabelas")}));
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
        {"TfrCadFeriados", "Cadastros > Cadastro de feriados"},
        {"TfrConsultaFeriados", "Cadastros > Consulta de feriados"},
        {"TfrConsultaMensagens", "Mensagens > Consulta de mensagens"},
        {"TfrConsultaFolhaNormal", "Consultas > Cálculos > Consulta Cálculos de Folha Normal"},
        {"TfrconsultaComp13Salario_Treeview", "Consultas > Cálculos > Consulta cálculo de complemento 13º salário"},
        {"TfrConsultaCalculosIntermitenteTreeview", "Consultas > Cálculos > Consulta cálculos intermitentes"},
        {"TfrConsultaCalculosAutonomos", "Consultas > Cálculos > Consulta cálculos de autônomos"},
        {"TfrConsultaFolhaAvulsa_Treeview", "Consultas > Cálculos > Consulta cálculos de folhas avulsas"},
        {"TfrConsultaFolhaCompInterm_Treeview", "Consultas > Cálculos > Consulta cálculos de folha intermitente complementar"},
        {"TfrConsultaFeriasColetivas", "Consultas > Cálculos > Consulta férias coletivas"},
        {"TfrProcessoPlanilhaLancamentos", "Lançamentos > Planilhas > Planilha de lançamentos para folha normal"},
        {"TfrLancamentoMultiplosVinculos",
         "Lançamentos > Múltiplos vínculos > Lançamento mensal para múltiplos vínculos (colaborador/contribuinte)"},
        {"TfrRelatorioReciboFolha", "Relatórios > Folha > Recibo de salário"},
        {"TfrRelatorioNFFunrural", "Relatórios > Folha > Relatório de notas Funrural"},
        {"TfrRelatorioEspelhoResumoFolha", "Relatórios > Folha > Espelho e resumo da folha"},
        {"TfrRelatorioPreviaRescisao", "Relatórios > Folha > Espelho e resumo da prévia de rescisão"},
        {"TfrCadSindPatronal", "Tabelas > Sindicatos patronais > Cadastro de sindicatos patronais"},
        {"TfrCadTabContrSindFaixas", "Tabelas > Sindicatos patronais > Tabela de contribuições sindicais patronais (faixas)"},
        {"TfrCadOrdemVerbas", "Verbas > Ordenação das verbas na folha"},
        {"TfrRelatorioVerbasAssociadas", "Verbas > Relação de verbas associadas"},
        {"TfrCadVerbas13Ferias", "Verbas > Configuração das verbas de 1/3 de férias"},
        {"TfrConfiguracaoVerbasReembolso", "Verbas > Configuração de verbas para reembolso"},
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

// A consult whose filter leaves nothing shows no highlighted row and no button to act on one; a
// click on its blank row picks nothing; the rows back, the first is selected again.
TEST_F(DesktopPackageMenuTest, AConsultThatListsNothingShowsNoSelectedRow) {
    for (auto [codigo, descricao] : {std::pair{5, "Férias coletivas"}, std::pair{8, "Feliz aniversário"}})
        db.Insert("KPX_BASE_TMENSAGENS", {{"BDCODMEN", codigo}, {"BDDESCMEN", descricao}});
    const char* kConsult = "TfrConsultaMensagens";
    OpenFromSearch(kConsult);
    auto* table = Widget<QTableView>(kConsult, "grGrid_Padrao_VEK");
    auto* filter = Widget<QLineEdit>(kConsult, "edFiltro");
    const auto selected = [&] { return table->selectionModel()->selectedIndexes().size(); };
    const auto buttonsOn = [&] {
        int on = 0;
        for (const char* name : {"spOK", "spExcluir", "spExcluirTodos"}) on += Widget<QToolButton>(kConsult, name)->isEnabled() ? 1 : 0;
        return on;
    };
    ASSERT_EQ(table->model()->rowCount(), 2);
    EXPECT_GT(selected(), 0);
    EXPECT_EQ(table->currentIndex().row(), 0);
    EXPECT_EQ(buttonsOn(), 1) << "spOK: this consult offers no deletion";

    TypeText(filter, QString::fromUtf8("Páscoa"));
    ASSERT_EQ(table->model()->rowCount(), 0) << "the blank row of an empty list is no row";
    EXPECT_EQ(selected(), 0);
    EXPECT_FALSE(table->currentIndex().isValid());
    EXPECT_EQ(buttonsOn(), 0);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(selected(), 0);
    QTest::keyClick(table, Qt::Key_Return);
    EXPECT_NE(app->FindOpenForm(kConsult), nullptr) << "Enter chose no row";

    filter->setFocus();
    QTest::keyClick(filter, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(filter, Qt::Key_Backspace);
    ASSERT_EQ(table->model()->rowCount(), 2);
    EXPECT_GT(selected(), 0);
    EXPECT_EQ(table->currentIndex().row(), 0);
    EXPECT_EQ(buttonsOn(), 1);
}

// A user who is no administrator sees and opens what an administrator granted him with
// `paymodule user grant`, and nothing else.
TEST_F(DesktopPackageMenuTest, AUserSeesAndOpensOnlyWhatHeWasGranted) {
    LogInGrantedOnly("TfrCadEmpresas");
    // The company consult serves every screen that asks for a company: it follows its opener.
    EXPECT_EQ(ModuleEntries(), std::vector<QString>{QStringLiteral("Cadastros > Cadastro de empresas")});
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

// A consult checks the right of the register it serves: granted the register, he finds both in the
// menu, opens both from it, and the register's F9 opens the consult too.
TEST_F(DesktopPackageMenuTest, AUserGrantedARegisterSeesAndOpensItsConsult) {
    LogInGrantedOnly("TfrCadTabInss");
    EXPECT_EQ(ModuleEntries(), (std::vector<QString>{QString::fromUtf8("Tabelas > INSS > Tabela de cálculo do INSS"),
                                                     QStringLiteral("Tabelas > INSS > Consulta de tabelas do INSS")}));
    EXPECT_EQ(ClassesInList(), (QStringList{QStringLiteral("TfrCadTabInss"), QStringLiteral("TfrConsultaTabInss")}));

    for (const char* name : {"TfrConsultaTabInss", "TfrCadTabInss"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(mainWindow->TriggerMenuEntry(name));
        EXPECT_TRUE(View(name).isVisible());
    }
    Form("TfrConsultaTabInss").Close();
    bool consulted = false;
    WhenModal([&](TForm& modal, TQtFormView& window) {
        consulted = modal.ClassName() == "TfrConsultaTabInss" && window.isVisible();
        QTest::keyClick(window.focusWidget(), Qt::Key_Escape);
    });
    QWidget* code = Widget<QWidget>("TfrCadTabInss", "edCODINSS");
    code->setFocus();
    QTest::keyClick(code, Qt::Key_F9);
    EXPECT_TRUE(consulted);

    // The consults of the other INSS register are not his.
    const auto seen = AnswerNextMessageBox(QStringLiteral("OK"));
    EXPECT_FALSE(mainWindow->OpenClass("TfrConsultaTabInssFaixas"));
    ASSERT_TRUE(seen->answered);
    EXPECT_NE(seen->text.indexOf(QStringLiteral("paymodule user grant 8 TfrCadTabInssDados")), -1) << seen->text.toStdString();
}

}  // namespace
}  // namespace pm::test
