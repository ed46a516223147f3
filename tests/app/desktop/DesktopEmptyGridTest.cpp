// A list with nothing to show yet, in the module's own windows: the column titles over an empty
// area, not a blank row the person could take for a record.
#include <QTableView>

#include "DesktopFixture.h"
#include "module/TPayModulePackage.h"

namespace pm::test {
namespace {

TEST_F(DesktopTest, AnEmptyListShowsItsTitlesAndNoRow) {
    TPayModulePackage package;
    package.Initialize(classes);
    mainWindow->Rebuild();
    struct Case {
        const char* screen;
        const char* grid;
        const char* firstTitle;
    };
    const Case cases[] = {
        {"TfrConsultaEventosESocial", "grGrid_Padrao_VEK", "Código"},
        {"TfrCalculoIndividualFolhaNormal", "sgVerbas", "Código"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        ASSERT_TRUE(mainWindow->TriggerMenuEntry(c.screen));
        auto* table = Widget<QTableView>(c.screen, c.grid);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->model()->rowCount(), 0);
        ASSERT_GT(table->model()->columnCount(), 1);
        EXPECT_EQ(table->model()->headerData(0, Qt::Horizontal).toString(), QString::fromUtf8(c.firstTitle));
        Screenshot(c.screen);
        Form(c.screen).Close();
    }
}

}  // namespace
}  // namespace pm::test
