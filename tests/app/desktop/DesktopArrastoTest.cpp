// A row of the print-order screen dragged with the mouse in the desktop, as a person drags it: the
// list's own drag starts, runs and ends in its own drop. Qt's offscreen platform ends every drag the
// moment it starts, so the drag runs in a child of this binary on Qt's minimal platform, whose drag
// runs in the program itself (its own event loop, fed by the mouse) and needs no display.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "DesktopFixture.h"
#include "module/TPayModulePackage.h"
#include "platform/ui/TListView.h"
#include "support/ChildProcess.h"

namespace pm::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFilho = "PM_ARRASTO_FILHO";
constexpr const char* kTela = "TfrCadOrdemVerbas";

class DesktopArrastoFilho : public DesktopTest {
protected:
    DesktopArrastoFilho() {
        const struct {
            int codigo;
            const char* classe;
            int tipo;
            int ordem;
        } verbas[] = {{1, "0.001.0.1", 0, 1}, {2, "0.001.0.2", 0, 2}, {3, "0.006.0.1", 0, 3}, {4, "9.010.0.1", 1, 4}};
        for (const auto& v : verbas)
            db.Insert("KPX_BASE_TVERBAS", {{"BDCODVER", v.codigo},
                                           {"BDDESCVER", std::string("Verba ") + v.classe},
                                           {"BDCLAVER", v.classe},
                                           {"BDTIPOCODVER", v.tipo},
                                           {"BDORDEMVER", v.ordem}});
        package.Initialize(classes);
        mainWindow->Rebuild();
    }

    static QStringList Linhas(const QTreeWidget& lista) {
        QStringList classes;
        for (int i = 0; i < lista.topLevelItemCount(); ++i) classes << lista.topLevelItem(i)->text(0);
        return classes;
    }
    int Ordem(int codigo) {
        return db.QueryValue("select BDORDEMVER from KPX_BASE_TVERBAS where BDCODVER = ?", {codigo}).AsInt32();
    }

    // The person presses on row `de` of `lista`, moves along it past the drag distance and, once the
    // drag runs, onto row `para` of `alvo` and lets go there. The mouse reaches the window as it comes
    // from the window system. The drag's loop holds the move that started it: what the person does
    // next comes from a timer that runs in that loop.
    static void Arrasta(QTreeWidget& lista, int de, QTreeWidget& alvo, int para) {
        QWindow* janela = lista.window()->windowHandle();
        auto naJanela = [janela](const QTreeWidget& l, int linha) {
            return janela->mapFromGlobal(l.viewport()->mapToGlobal(l.visualItemRect(l.topLevelItem(linha)).center()));
        };
        const QPoint origem = naJanela(lista, de);
        const QPoint destino = naJanela(alvo, para);
        QTest::mousePress(janela, Qt::LeftButton, {}, origem);
        const int distancia = QApplication::startDragDistance() + 1;
        for (int passo = 1; passo < distancia; ++passo) QTest::mouseMove(janela, origem + QPoint(passo, 0));
        // armed only now: the next move starts the drag, whose loop runs the timer
        QTimer::singleShot(0, janela, [janela, destino] {
            QTest::mouseMove(janela, destino);
            QTest::mouseRelease(janela, Qt::LeftButton, {}, destino);
        });
        QTest::mouseMove(janela, origem + QPoint(distancia, 0));
        QApplication::processEvents();
    }

    TPayModulePackage package;
};

TEST_F(DesktopArrastoFilho, ARowDraggedDownOrUpByOneLandsAfterOrBeforeTheRowItIsDroppedOn) {
    if (std::getenv(kFilho) == nullptr) GTEST_SKIP() << "the child of the drag test, on Qt's minimal platform";
    OpenFromSearch(kTela);
    QTreeWidget* proventos = Widget<QTreeWidget>(kTela, "lvVerbasProv");
    QTreeWidget* descontos = Widget<QTreeWidget>(kTela, "lvverbasDesc");
    ASSERT_NE(proventos, nullptr);
    ASSERT_NE(descontos, nullptr);
    // the minimal platform opens windows small: the lists get room for their rows
    proventos->window()->resize(1000, 700);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(proventos->window()));
    QApplication::processEvents();
    ASSERT_EQ(Linhas(*proventos), QStringList({"0.001.0.1", "0.001.0.2", "0.006.0.1"}));
    const auto& modelo = dynamic_cast<const TListView&>(*Form(kTela).FindComponent("lvVerbasProv"));

    Arrasta(*proventos, 0, *proventos, 1);
    EXPECT_EQ(Linhas(*proventos), QStringList({"0.001.0.2", "0.001.0.1", "0.006.0.1"})) << "down by one: after the target";
    EXPECT_EQ(modelo.Items(1)->Caption(), "0.001.0.1");
    EXPECT_TRUE(Widget<QWidget>(kTela, "spOK")->isEnabled()) << "a drop lets the new order be confirmed";
    Arrasta(*proventos, 2, *proventos, 1);
    EXPECT_EQ(Linhas(*proventos), QStringList({"0.001.0.2", "0.006.0.1", "0.001.0.1"})) << "up by one: before the target";
    EXPECT_EQ(modelo.Items(1)->Caption(), "0.006.0.1");

    // A row let go on the other list stays where it was, and the other list takes nothing.
    Arrasta(*proventos, 0, *descontos, 0);
    EXPECT_EQ(Linhas(*proventos), QStringList({"0.001.0.2", "0.006.0.1", "0.001.0.1"}));
    EXPECT_EQ(Linhas(*descontos), QStringList({"9.010.0.1"}));

    // Confirmed with the mouse: the classes take the order they were dragged into.
    QTest::mouseClick(Widget<QWidget>(kTela, "spOK"), Qt::LeftButton);
    EXPECT_EQ(Ordem(2), 1);
    EXPECT_EQ(Ordem(3), 2);
    EXPECT_EQ(Ordem(1), 3);
    EXPECT_EQ(Ordem(4), 4);
    EXPECT_FALSE(Widget<QWidget>(kTela, "spOK")->isEnabled());
    Form(kTela).Close();
    EXPECT_EQ(app->FindOpenForm(kTela), nullptr);
}

// The parent: the child on the minimal platform, and what it found.
TEST(DesktopArrasto, ARowOfThePrintOrderIsDraggedWithTheMouse) {
    const fs::path casa = MakeTempFolder();
    ChildProcess filho(fs::read_symlink("/proc/self/exe").string(), {"--gtest_filter=DesktopArrastoFilho.*"},
                       {{"QT_QPA_PLATFORM=minimal:enable_fonts", "HOME=" + casa.string(), std::string(kFilho) + "=1"}});
    // A hang guard, not a speed goal: a drag whose loop never ends would hold up the whole run.
    if (!filho.EndsWithin(std::chrono::seconds(120))) {
        filho.Kill(SIGKILL);
        filho.Wait();
        ADD_FAILURE() << "the drag never ended:\n" << filho.Output();
    } else {
        EXPECT_EQ(filho.Wait(), 0) << filho.Output();
        EXPECT_NE(filho.Output().find("[  PASSED  ] 1 test"), std::string::npos) << filho.Output();
    }
    fs::remove_all(casa);
}

}  // namespace
}  // namespace pm::test
