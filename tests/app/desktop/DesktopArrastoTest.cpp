// A row of the print-order screen dragged with the mouse in the desktop, as a person drags it: the
// list's own drag starts, runs and ends in its own drop. Qt's offscreen platform ends every drag the
// moment it starts, so the drag runs in a child of this binary on Qt's minimal platform, whose drag
// runs in the program itself (its own event loop, fed by the mouse) and needs no display.
#include <QApplication>
#include <QTest>
#include <QTreeWidget>

#include <cstdlib>
#include <string>

#include "DesktopFixture.h"
#include "module/TPayModulePackage.h"
#include "platform/ui/TListView.h"

namespace pm::test {
namespace {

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

    // The person drags row `de` of `lista` onto row `para` of `alvo`.
    static void Arrasta(QTreeWidget& lista, int de, QTreeWidget& alvo, int para) {
        DragWithMouse(*lista.viewport(), lista.visualItemRect(lista.topLevelItem(de)).center(), *alvo.viewport(),
                      alvo.visualItemRect(alvo.topLevelItem(para)).center());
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
    RunOnMinimalPlatform("DesktopArrastoFilho.*", kFilho, 1);
}

}  // namespace
}  // namespace pm::test
