// The set-up of the termination receipt as the desktop shows it on the demo company: the register
// of the groups on a built-in group, its consult and a group's list of pay items, each within a
// 1366x768 screen and pictured; the termination previews' general run and reports likewise.
#include "DesktopFixture.h"
#include "module/TPayModulePackage.h"
#include "platform/db/DbContext.h"
#include "platform/db/EmbeddedMigrations.h"
#include "platform/db/ReferenceData.h"
#include "platform/db/Transaction.h"
#include "platform/staff/demo/DemoData.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"
#include "support/FormDriver.h"

namespace pm::test {
namespace {

class DesktopConfiguracaoRescisaoTest : public DesktopTest {
protected:
    DesktopConfiguracaoRescisaoTest() {
        LoadReferenceData(db.Context().Connection(), EmbeddedSeed());
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        host.SetEmpresa(
            GeraDadosDemonstracao(t, TDemoOpcoes{kMinimoColaboradoresDemo, TReferencia_VEK(202603)}).empresa);
        t.Commit();
        package.Initialize(classes);
        mainWindow->Rebuild();
    }
    ~DesktopConfiguracaoRescisaoTest() override { screens->CloseAll(); }

    void Confere(const char* classe) {
        SCOPED_TRACE(classe);
        ExpectFitsTheScreen(classe);
        Screenshot(classe);
    }

    TPayModulePackage package;
};

TEST_F(DesktopConfiguracaoRescisaoTest, TheRegisterTheConsultAndAGroupsPayItemsFitTheScreen) {
    ASSERT_TRUE(mainWindow->TriggerMenuEntry("TfrConsultaGrupoRescisaoMTE"));
    EXPECT_EQ(
        FormDriver(Form("TfrConsultaGrupoRescisaoMTE")).Get<TGrid_Padrao_VEK>("grGrid_Padrao_VEK").LinhasExibidas(), 74)
        << "the demo carries the built-in groups";
    Confere("TfrConsultaGrupoRescisaoMTE");
    Form("TfrConsultaGrupoRescisaoMTE").Close();

    ASSERT_TRUE(mainWindow->TriggerMenuEntry("TfrCadConfiguracaoRescisaoMTE"));
    TypeInto("TfrCadConfiguracaoRescisaoMTE", "edChaveConf", "7");
    EXPECT_EQ(LineEdit("TfrCadConfiguracaoRescisaoMTE", "edDescricao")->text().toStdString(), "Horas Extras");
    Confere("TfrCadConfiguracaoRescisaoMTE");
    screens->Person([this] { FormDriver(Form("TfrCadConfiguracaoRescisaoMTE")).Click("spConfigVerbas"); });
    Confere("TfrCadVerbasConfigRescisaoMTE");
}

// The receipt opened from the menu fits the screen with its model, options and filters.
TEST_F(DesktopConfiguracaoRescisaoTest, TheTerminationReceiptFitsTheScreen) {
    ASSERT_TRUE(mainWindow->TriggerMenuEntry("TfrRelatorioReciboRescisao"));
    EXPECT_EQ(FormDriver(Form("TfrRelatorioReciboRescisao")).Text("cbModelo"),
              "Portaria MTE 1057 - Reforma trabalhista - Lei 13.467/2017");
    Confere("TfrRelatorioReciboRescisao");
}

// The general preview and the preview's reports opened from the menu fit the screen.
TEST_F(DesktopConfiguracaoRescisaoTest, TheGeneralPreviewAndItsReportsFitTheScreen) {
    for (const char* classe : {"TfrCalcGeralPrevRescisao", "TfrRelatorioReciboPreviaRescisao", "TfrRelatorioGRRFPrevia",
                               "TfrRelatorioGRRF"}) {
        ASSERT_TRUE(mainWindow->TriggerMenuEntry(classe)) << classe;
        Confere(classe);
        Form(classe).Close();
    }
}

}  // namespace
}  // namespace pm::test
