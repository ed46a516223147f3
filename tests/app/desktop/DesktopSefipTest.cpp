// The SEFIP screens as the desktop shows them: the export with the notice it opens with, the
// re-write of stored files, the FGTS individualisation and the consult of stored exports, each
// within a 1366x768 screen and pictured.
#include <QApplication>
#include <QToolButton>

#include "DesktopFixture.h"
#include "module/TPayModulePackage.h"
#include "platform/ui/TControl.h"
#include "support/FormDriver.h"

namespace pm::test {
namespace {

class DesktopSefipTest : public DesktopTest {
protected:
    DesktopSefipTest() {
        package.Initialize(classes);
        mainWindow->Rebuild();
    }
    ~DesktopSefipTest() override { screens->CloseAll(); }

    void Confere(const char* classe) {
        SCOPED_TRACE(classe);
        ExpectFitsTheScreen(classe);
        ScreenPicture(classe, {&View(classe)});
    }

    TPayModulePackage package;
};

TEST_F(DesktopSefipTest, TheExportItsNoticeTheRewriteTheIndividualisationAndTheConsultFitTheScreen) {
    bool aviso = false;
    WhenModal([&](TForm& mensagem, TQtFormView& janela) {
        aviso = mensagem.ClassName() == "TfrMensagemSefip";
        QApplication::processEvents();
        ExpectFitsTheScreen(janela, "TfrMensagemSefip");
        ScreenPicture("TfrMensagemSefip", {&janela});
        qobject_cast<QToolButton*>(janela.WidgetOf(dynamic_cast<TControl*>(mensagem.FindComponent("spOK"))))->click();
    });
    OpenFromSearch("TfrExportacaoSefip");
    EXPECT_TRUE(aviso) << "the notice of the maternity pay comes first";
    Confere("TfrExportacaoSefip");
    for (const char* classe : {"TfrProcessoSalvaArquivoExportadoSefip", "TfrProcessoIndividualizacaoSEFIP",
                               "TfrConsultaArquivosExportadadosSefip"}) {
        OpenFromSearch(classe);
        Confere(classe);
    }
}

}  // namespace
}  // namespace pm::test
