// The FGTS Digital guide download and the DCTFWeb download as the desktop shows them on the demo
// company, in both modes, within a 1366x768 screen and pictured.
#include "DesktopFixture.h"
#include "module/TPayModulePackage.h"
#include "platform/db/DbContext.h"
#include "platform/db/EmbeddedMigrations.h"
#include "platform/db/ReferenceData.h"
#include "platform/db/Transaction.h"
#include "platform/staff/demo/DemoData.h"
#include "support/FormDriver.h"

namespace pm::test {
namespace {

// Opens the FGTS Digital and DCTFWeb download screens from the main window's menu over a generated
// demo company, and checks that they fit the screen and that a change of mode enables or hides the
// right controls. The constructor loads the data and registers the package's classes before a test
// body starts, so the bodies can go straight to TriggerMenuEntry. Changes to a form go through
// screens->Person with a FormDriver, and the checks read the form after that call.
class DesktopGuiaFGTSDigitalTest : public DesktopTest {
protected:
    DesktopGuiaFGTSDigitalTest() {
        LoadReferenceData(db.Context().Connection(), EmbeddedSeed());
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        // The reference 202603 is year and month, March 2026. The company generated here becomes
        // the host's current one, and the Log test later types its code from host.Empresa().
        host.SetEmpresa(GeraDadosDemonstracao(t, TDemoOpcoes{kMinimoColaboradoresDemo, TReferencia_VEK(202603)}).empresa);
        t.Commit();
        package.Initialize(classes);
        // Has to follow Initialize: the menu is built from the registered classes, so the
        // package's screens must be registered first.
        mainWindow->Rebuild();
    }
    // A destructor body runs before the members are destroyed, so the screens close while the
    // package and the base fixture still exist.
    ~DesktopGuiaFGTSDigitalTest() override { screens->CloseAll(); }

    TPayModulePackage package;
};

TEST_F(DesktopGuiaFGTSDigitalTest, TheGuideDownloadFitsTheScreenInBothModes) {
    ASSERT_TRUE(mainWindow->TriggerMenuEntry("TfrProcessoFGTSDigital"));
    ExpectFitsTheScreen("TfrProcessoFGTSDigital");
    Screenshot("TfrProcessoFGTSDigital");
    screens->Person([this] { FormDriver(Form("TfrProcessoFGTSDigital")).Pick("cbTpDebitos", "Rescisório"); });
    EXPECT_FALSE(FormDriver(Form("TfrProcessoFGTSDigital")).Enabled("gbMensal"));
    ExpectFitsTheScreen("TfrProcessoFGTSDigital");
    Screenshot("TfrProcessoFGTSDigital", "Rescisorio");
}

// The Log button opens the screen's audit log, which fits the screen too.
TEST_F(DesktopGuiaFGTSDigitalTest, TheLogButtonOpensTheAuditLogConsult) {
    ASSERT_TRUE(mainWindow->TriggerMenuEntry("TfrProcessoFGTSDigital"));
    screens->Person([this] {
        FormDriver d(Form("TfrProcessoFGTSDigital"));
        d.Fill("edCODEMP", std::to_string(host.Empresa())).Click("spLog");
    });
    ExpectFitsTheScreen("TfrConsultaLogEvent");
    Screenshot("TfrConsultaLogEvent");
}

// The DCTFWeb download beside it, in both modes.
TEST_F(DesktopGuiaFGTSDigitalTest, TheDCTFWebDownloadFitsTheScreenInBothModes) {
    // Armed before the menu entry is triggered, because the screen shows its notice while opening
    // and the call would otherwise wait on the box.
    const auto aviso = AnswerNextMessageBox(QStringLiteral("OK"));
    ASSERT_TRUE(mainWindow->TriggerMenuEntry("TfrProcessoDCTFWeb"));
    ASSERT_TRUE(aviso->answered);
    EXPECT_TRUE(aviso->text.startsWith(QStringLiteral("Para fazer o download periódico da DCTFWeb utilize o agendamento do Tolve!")));
    ExpectFitsTheScreen("TfrProcessoDCTFWeb");
    Screenshot("TfrProcessoDCTFWeb");
    screens->Person([this] {
        // Both changes go in one Person step, so the two checks below see the screen with the DARF
        // download marked and the annual guide picked.
        FormDriver(Form("TfrProcessoDCTFWeb")).Check("ckDARF_Baixar", true).Pick("cbTipoGuia", "Anual (13° salário)");
    });
    EXPECT_TRUE(FormDriver(Form("TfrProcessoDCTFWeb")).Enabled("edDiretorio"));
    EXPECT_FALSE(FormDriver(Form("TfrProcessoDCTFWeb")).Get("edCompetenciaAte").Visible());
    ExpectFitsTheScreen("TfrProcessoDCTFWeb");
    Screenshot("TfrProcessoDCTFWeb", "Anual");
}

}  // namespace
}  // namespace pm::test
