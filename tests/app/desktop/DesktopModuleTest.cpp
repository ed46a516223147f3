// A screen of the module itself, loaded through the package entry points, worked in its window.
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "DesktopFixture.h"
#include "module/TPayModulePackage.h"

namespace pm::test {
namespace {

TEST_F(DesktopTest, TheMessagesConsultOpensFromTheMenuAndNarrowsItsRowsAsTheFilterIsTyped) {
    TPayModulePackage package;
    package.Initialize(classes);
    mainWindow->Rebuild();
    db.Insert("KPX_BASE_TMENSAGENS", {{"BDCODMEN", 1}, {"BDDESCMEN", "Feliz aniversário!"}});
    db.Insert("KPX_BASE_TMENSAGENS", {{"BDCODMEN", 2}, {"BDDESCMEN", "Férias coletivas em dezembro"}});
    db.Insert("KPX_BASE_TMENSAGENS", {{"BDCODMEN", 3}, {"BDDESCMEN", "Feriado municipal"}});

    ASSERT_TRUE(mainWindow->TriggerMenuEntry("TfrConsultaMensagens"));
    auto* grid = Widget<QTableView>("TfrConsultaMensagens", "grGrid_Padrao_VEK");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(View("TfrConsultaMensagens").windowTitle(), QStringLiteral("Consulta de mensagens"));
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), QString::fromUtf8("Descrição"));
    EXPECT_EQ(grid->model()->rowCount(), 3);
    Screenshot("TfrConsultaMensagens");

    struct Case {
        const char* typed;
        QStringList rows;
    };
    const Case cases[] = {
        {"Fel", {QString::fromUtf8("Feliz aniversário!")}},
        {"", {QString::fromUtf8("Feliz aniversário!"), QString::fromUtf8("Férias coletivas em dezembro"), QStringLiteral("Feriado municipal")}},
    };
    auto* filter = Widget<QLineEdit>("TfrConsultaMensagens", "edFiltro");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QTest::keyClick(filter, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(filter, Qt::Key_Backspace);
        QTest::keyClicks(filter, c.typed);
        QStringList rows;
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            const QString text = grid->model()->data(grid->model()->index(row, 1)).toString();
            if (!text.isEmpty()) rows << text;
        }
        EXPECT_EQ(rows, c.rows);
    }
    screens->Run([this] { Form("TfrConsultaMensagens").Close(); });
    package.Finalize(classes);
}

}  // namespace
}  // namespace pm::test
