// What a clerk meets first on the worksheets and the general run: the company the person works
// in, the toolbar's captions, and a consult that shows all its columns.
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

#include "DesktopFixture.h"
#include "module/TPayModulePackage.h"
#include "platform/db/DbContext.h"
#include "platform/db/EmbeddedMigrations.h"
#include "platform/db/ReferenceData.h"

namespace pm::test {
namespace {

class DesktopPlanilhaTest : public DesktopTest {
protected:
    DesktopPlanilhaTest() {
        LoadReferenceData(db.Context().Connection(), EmbeddedSeed());
        package.Initialize(classes);
        mainWindow->Rebuild();
    }
    TPayModulePackage package;
};

TEST_F(DesktopPlanilhaTest, TheWorksheetsAndTheGeneralRunStartOnTheSessionsCompany) {
    for (const char* tela : {"TfrProcessoPlanilhaLancamentos", "TfrProcessoPlanilhaLancamentosFA",
                             "TfrProcessoPlanilhaLancamentosAdSal", "TfrCalculoGeralFolhaNormal"}) {
        SCOPED_TRACE(tela);
        ASSERT_TRUE(mainWindow->TriggerMenuEntry(tela));
        auto* empresa = View(tela).findChild<QLineEdit*>(QStringLiteral("edCODEMP"));
        ASSERT_NE(empresa, nullptr);
        EXPECT_EQ(empresa->text(), QStringLiteral("1"));
        Form(tela).Close();
    }
}

TEST_F(DesktopPlanilhaTest, TheEmployeeFreezeButtonShowsItsCaption) {
    constexpr const char* kTela = "TfrProcessoPlanilhaLancamentos";
    ASSERT_TRUE(mainWindow->TriggerMenuEntry(kTela));
    auto* congela = Widget<QToolButton>(kTela, "lbCODCOLCON");
    ASSERT_NE(congela, nullptr);
    EXPECT_EQ(congela->text(), QStringLiteral("Colaborador:"));
    Form(kTela).Close();
}

TEST_F(DesktopPlanilhaTest, AConsultWindowIsAsWideAsTheColumnsOfItsGrid) {
    constexpr const char* kTela = "TfrConsultaPlanLanc";
    OpenFromSearch(kTela);
    auto* grade = Widget<QTableView>(kTela, "grGrid_Padrao_VEK");
    ASSERT_NE(grade, nullptr);
    int colunas = 0;
    for (int c = 0; c < grade->model()->columnCount(); ++c) colunas += grade->columnWidth(c);
    ASSERT_GT(colunas, 0);
    EXPECT_GE(grade->sizeHint().width(), colunas);
    TQtFormView& janela = View(kTela);
    EXPECT_GE(janela.sizeHint().width(), colunas) << "the window asks for the grid's width";
    Screenshot(kTela);
    Form(kTela).Close();
}

}  // namespace
}  // namespace pm::test
