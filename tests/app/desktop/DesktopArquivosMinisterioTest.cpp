// The labour ministry's files as the desktop shows them on the demo company: the CAGED export and
// its consult, the HomologNet export and the Empregador Web export, each opened from the menu,
// within a 1366x768 screen and pictured.
#include "DesktopFixture.h"
#include "module/TPayModulePackage.h"
#include "platform/db/DbContext.h"
#include "platform/db/EmbeddedMigrations.h"
#include "platform/db/ReferenceData.h"
#include "platform/db/Transaction.h"
#include "platform/staff/demo/DemoData.h"

namespace pm::test {
namespace {

class DesktopArquivosMinisterioTest : public DesktopTest {
protected:
    DesktopArquivosMinisterioTest() {
        LoadReferenceData(db.Context().Connection(), EmbeddedSeed());
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        host.SetEmpresa(
            GeraDadosDemonstracao(t, TDemoOpcoes{kMinimoColaboradoresDemo, TReferencia_VEK(202603)}).empresa);
        t.Commit();
        package.Initialize(classes);
        mainWindow->Rebuild();
    }
    ~DesktopArquivosMinisterioTest() override { screens->CloseAll(); }

    TPayModulePackage package;
};

TEST_F(DesktopArquivosMinisterioTest, TheExportsAndTheCagedConsultFitTheScreen) {
    for (const char* classe : {"TfrExportacaoCaged", "TfrConsultaExportacaoCaged", "TfrProcessoExportacaoHomologNet",
                               "TfrExportacaoEmpregadorWeb"}) {
        SCOPED_TRACE(classe);
        ASSERT_TRUE(mainWindow->TriggerMenuEntry(classe));
        ExpectFitsTheScreen(classe);
        ScreenPicture(classe, {&View(classe)});
        screens->CloseAll();
    }
}

}  // namespace
}  // namespace pm::test
