// The screens of a person's multiple employment links in the desktop, as a clerk meets them on a
// 1366x768 screen: the organiser of the links with a person's CPF chosen, the automation it opens
// and the grouped list of what that did, and the two monthly entry screens; each pictured.
#include <QAbstractItemModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <cstdlib>

#include "DesktopFixture.h"
#include "module/TPayModulePackage.h"
#include "platform/core/CpfCnpj.h"
#include "platform/db/EmbeddedMigrations.h"
#include "platform/db/ReferenceData.h"
#include "platform/paycontrols/calculo_Fixture.h"

namespace pm::test {
namespace {

// One person employed by company 2 "Alfa" and company 3 "Beta" and registered as the self-employed
// contributor 7.
class DesktopMultiplosVinculosTest : public DesktopTest {
protected:
    DesktopMultiplosVinculosTest() {
        LoadReferenceData(db.Context().Connection(), EmbeddedSeed());
        EmpresaDeTeste(db, 2, "Alfa Comércio de Alimentos");
        EmpresaDeTeste(db, 3, "Beta Serviços Administrativos");
        ContratoDaPessoa(db, 2, 11, kCpf, "5000,00", "Maria da Silva Pereira");
        ContratoDaPessoa(db, 3, 21, kCpf, "6000,00", "Maria da Silva Pereira");
        db.Execute("update KPXF_EMP_TCOLCON_FGTSGPS set BDOCORRENCIACOL = 5");
        db.Insert("TTERCEIROS", {{"BDCODTER", 7}, {"BDNOMTER", "Maria da Silva Pereira"}, {"BDCPFCNPJTER", kCpf}});
        db.Insert("KPXF_BASE_TTERC_FGTSGPS", {{"BDCODTER", 7}, {"BDREFTER", 202001}, {"BDCATEGORIATER", 701}});
        package.Initialize(classes);
        mainWindow->Rebuild();
    }

    // Closing an entry being typed asks whether to save it; the picture is all these want.
    void FechaSemGravar(const char* tela) const {
        const auto pergunta = AnswerNextMessageBox(QString::fromUtf8("Não"));
        View(tela).close();
        QApplication::processEvents();
        EXPECT_TRUE(pergunta->answered) << tela;
        EXPECT_EQ(app->FindOpenForm(tela), nullptr) << tela;
    }

    const std::string kCpf = FolhaNormalFixture::Cpf(1);
    TPayModulePackage package;
};

TEST_F(DesktopMultiplosVinculosTest, TheOrganiserTheAutomationAndItsListOnAScreenOf1366x768) {
    constexpr const char* kFiltro = "TfrFiltroOrganizaMultiplosVinculos";
    constexpr const char* kTela = "TfrOrganizaMultiplosVinculosTreeView";
    ASSERT_TRUE(mainWindow->TriggerMenuEntry(kFiltro));
    Widget<QToolButton>(kFiltro, "spOK")->click();
    QApplication::processEvents();
    ASSERT_NE(app->FindOpenForm(kTela), nullptr);
    auto* arvore = Widget<QTreeWidget>(kTela, "tvGrupos");
    ASSERT_NE(arvore, nullptr);
    ASSERT_EQ(arvore->topLevelItemCount(), 1);
    arvore->setCurrentItem(arvore->topLevelItem(0)->child(0));
    QApplication::processEvents();
    auto* grade = Widget<QTableView>(kTela, "grGrid");
    ASSERT_EQ(grade->model()->rowCount(), 3) << "two contracts and the self-employed registration";
    EXPECT_TRUE(grade->dragEnabled()) << "the rows are dragged into their order";
    ExpectFitsTheScreen(kTela);
    ScreenPicture(kTela, {&View(kTela)});

    // Automated: the CPF's node turns blue, and the list groups what the automation did.
    Widget<QToolButton>(kTela, "spImportacao")->click();
    QApplication::processEvents();
    constexpr const char* kCad = "TfrCadMVAut";
    ASSERT_NE(app->FindOpenForm(kCad), nullptr);
    ExpectFitsTheScreen(kCad);
    ScreenPicture(kCad, {&View(kTela), &View(kCad)});
    auto resposta = AnswerNextMessageBox(QStringLiteral("Sim"));
    bool listou = false;
    WhenDialog(QStringLiteral("pmMessageList"), [&](QDialog& lista) {
        auto* itens = lista.findChild<QTreeWidget*>();
        ASSERT_NE(itens, nullptr);
        QStringList grupos;
        for (int i = 0; i < itens->topLevelItemCount(); ++i) grupos << itens->topLevelItem(i)->text(0);
        EXPECT_EQ(grupos, (QStringList{QString::fromUtf8("Inclusões"), QString::fromUtf8("Alterações")}));
        EXPECT_EQ(itens->topLevelItem(0)->childCount(), 3);
        ScreenPicture("TfrCadMVAut-lista", {&View(kTela), &View(kCad), &lista});
        listou = true;
        lista.reject();
    });
    Widget<QToolButton>(kCad, "spOK")->click();
    QApplication::processEvents();
    EXPECT_TRUE(resposta->answered);
    EXPECT_TRUE(listou);
    View(kCad).close();
    QApplication::processEvents();
    ASSERT_EQ(app->FindOpenForm(kCad), nullptr);
    ASSERT_TRUE(Form(kTela).Enabled()) << "the organiser is back once the automation closes";
    Form(kTela).UserActivate();
    QApplication::processEvents();
    EXPECT_EQ(grade->model()->rowCount(), 3);
    // Opened again, the organiser lists the CPF among the automated ones.
    View(kTela).close();
    QApplication::processEvents();
    ASSERT_EQ(app->FindOpenForm(kTela), nullptr);
    if (app->FindOpenForm(kFiltro) == nullptr) {
        ASSERT_TRUE(mainWindow->TriggerMenuEntry(kFiltro));
    }
    Widget<QToolButton>(kFiltro, "spOK")->click();
    QApplication::processEvents();
    ASSERT_NE(app->FindOpenForm(kTela), nullptr);
    arvore = Widget<QTreeWidget>(kTela, "tvGrupos");
    ASSERT_GE(arvore->topLevelItemCount(), 1);
    EXPECT_EQ(arvore->topLevelItem(0)->text(0).toStdString(), "CPF já automatizado");
    EXPECT_EQ(arvore->topLevelItem(0)->foreground(0).color(), QColor(0, 0, 255));
    EXPECT_EQ(arvore->topLevelItem(0)->child(0)->foreground(0).color(), QColor(0, 0, 255));
    ScreenPicture(kTela + std::string("-automatizado"), {&View(kTela)});
    Form(kTela).Close();
}

TEST_F(DesktopMultiplosVinculosTest, TheTwoEntryScreensOnAScreenOf1366x768) {
    constexpr const char* kColaborador = "TfrLancamentoMultiplosVinculos";
    ASSERT_TRUE(mainWindow->TriggerMenuEntry(kColaborador));
    TypeInto(kColaborador, "edCODEMP", "3");
    TypeInto(kColaborador, "edCODCOL", "21");
    Widget<QToolButton>(kColaborador, "spNovo")->click();
    QApplication::processEvents();
    TypeInto(kColaborador, "edREFCOL", "032026");
    EXPECT_FALSE(Widget<QToolButton>(kColaborador, "spVincular")->icon().isNull()) << "the tag with its padlock";
    ExpectFitsTheScreen(kColaborador);
    ScreenPicture(kColaborador, {&View(kColaborador)});
    FechaSemGravar(kColaborador);

    // The self-employed registration carries the occurrence its entries must have.
    db.Execute("update KPXF_BASE_TTERC_FGTSGPS set BDOCORRENCIATER = 5");
    constexpr const char* kAutonomo = "TfrLancamentoMultiplosVinculosTerc";
    ASSERT_TRUE(mainWindow->TriggerMenuEntry(kAutonomo));
    TypeInto(kAutonomo, "edCODEMP", "2");
    TypeInto(kAutonomo, "edCODTER", "7");
    Widget<QToolButton>(kAutonomo, "spNovo")->click();
    QApplication::processEvents();
    TypeInto(kAutonomo, "edREFTERC", "032026");
    TypeInto(kAutonomo, "edCNPJRESP", MakeCnpj("611981020002"));
    auto* matriz = Widget<QLabel>(kAutonomo, "lbMatrizFilial");
    ASSERT_NE(matriz, nullptr);
    EXPECT_TRUE(matriz->isVisible()) << "a branch of the company itself";
    EXPECT_EQ(matriz->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    ExpectFitsTheScreen(kAutonomo);
    ScreenPicture(kAutonomo, {&View(kAutonomo)});
    FechaSemGravar(kAutonomo);
}

// A row of the organiser dragged with the mouse onto the one above it, as a person orders the
// links: the drag runs in a child of this binary on Qt's minimal platform (DragWithMouse).
constexpr const char* kArrastoFilho = "PM_ARRASTO_MV_FILHO";

class DesktopMultiplosVinculosArrastoFilho : public DesktopMultiplosVinculosTest {};

TEST_F(DesktopMultiplosVinculosArrastoFilho, ARowDraggedOntoTheOneAboveTakesItsPlace) {
    if (std::getenv(kArrastoFilho) == nullptr) GTEST_SKIP() << "the child of the organiser's drag test, on Qt's minimal platform";
    constexpr const char* kFiltro = "TfrFiltroOrganizaMultiplosVinculos";
    constexpr const char* kTela = "TfrOrganizaMultiplosVinculosTreeView";
    ASSERT_TRUE(mainWindow->TriggerMenuEntry(kFiltro));
    Widget<QToolButton>(kFiltro, "spOK")->click();
    QApplication::processEvents();
    auto* arvore = Widget<QTreeWidget>(kTela, "tvGrupos");
    ASSERT_NE(arvore, nullptr);
    arvore->setCurrentItem(arvore->topLevelItem(0)->child(0));
    auto* grade = Widget<QTableView>(kTela, "grGrid");
    // the minimal platform opens windows small: the grid gets room for its rows
    grade->window()->resize(1000, 700);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grade->window()));
    QApplication::processEvents();
    const QAbstractItemModel& linhas = *grade->model();
    auto empresas = [&] {
        QStringList codigos;
        for (int linha = 0; linha < linhas.rowCount(); ++linha) codigos << linhas.index(linha, 1).data().toString();
        return codigos;
    };
    ASSERT_EQ(empresas(), (QStringList{"2", "3", ""}));
    auto centro = [&](int linha) { return grade->visualRect(linhas.index(linha, 2)).center(); };
    DragWithMouse(*grade->viewport(), centro(1), *grade->viewport(), centro(0));
    EXPECT_EQ(empresas(), (QStringList{"3", "2", ""})) << "Beta first now";
    EXPECT_EQ(linhas.index(0, 0).data().toString(), "1") << "numbered in the new order";
    // The new order is the organiser's until it is confirmed: closing asks.
    const auto pergunta = AnswerNextMessageBox(QString::fromUtf8("Não"));
    View(kTela).close();
    QApplication::processEvents();
    EXPECT_TRUE(pergunta->answered);
    EXPECT_EQ(pergunta->text.toStdString(), "Deseja confirmar as alterações?");
}

TEST(DesktopMultiplosVinculosArrasto, TheOrganisersRowsAreDraggedWithTheMouse) {
    RunOnMinimalPlatform("DesktopMultiplosVinculosArrastoFilho.*", kArrastoFilho, 1);
}

}  // namespace
}  // namespace pm::test
