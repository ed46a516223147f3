// The FGTS Digital guide download as the desktop shows it on the demo company, in both modes,
// within a 1366x768 screen and pictured.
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

class DesktopGuiaFGTSDigitalTest : public DesktopTest {
protected:
    DesktopGuiaFGTSDigitalTest() {
        LoadReferenceData(db.Context().Connection(), EmbeddedSeed());
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        host.SetEmpresa(GeraDadosDemonstracao(t, TDemoOpcoes{kMinimoColaboradoresDemo, TReferencia_VEK(202603)}).empresa);
        t.Commit();
        package.Initialize(classes);
        mainWindow->Rebuild();
    }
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

}  // namespace
}  // namespace pm::test
