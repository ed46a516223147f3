// The pay slips of a calculated month in the desktop as a clerk meets them: the competence of the
// session, the preview's pages on screen, turned and zoomed, and the written file told in an
// information box.
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "DesktopFixture.h"
#include "app/desktop/QtText.h"
#include "app/desktop/Screenshot.h"
#include "module/TPayModulePackage.h"
#include "platform/db/EmbeddedMigrations.h"
#include "platform/db/ReferenceData.h"
#include "platform/paycontrols/calculo_Fixture.h"
#include "reports/TfrRelatorioEspelhoResumoFolha.h"
#include "support/FormDriver.h"
#include <QWindow>

namespace pm::test {
namespace local_app_desktop_DesktopReciboTest {
namespace {

constexpr const char* kTela = "TfrRelatorioReciboFolha";

TEST_F(DesktopTest, TheSlipsPreviewShowsItsPagesAndTheFileWrittenIsAnInformation) {
    LoadReferenceData(db.Context().Connection(), EmbeddedSeed());
    RegistroGPS(db, 1);
    for (int col : {1, 2}) {
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TEmployeeWriter(t).Write(FolhaNormalFixture::Colaborador(col, col == 1 ? "3000,00" : "4500,00"), TReferencia_VEK(202001));
        t.Commit();
        CalculaFolhaNormal(db, 1, col);
    }
    TPayModulePackage package;
    package.Initialize(classes);
    mainWindow->Rebuild();
    ASSERT_TRUE(mainWindow->TriggerMenuEntry(kTela));
    auto* competencia = View(kTela).findChild<QLineEdit*>(QStringLiteral("edREFFN"));
    ASSERT_NE(competencia, nullptr);
    EXPECT_EQ(competencia->text(), QStringLiteral("03/2026")) << "the session's competence";
    auto* previa = Widget<QToolButton>(kTela, "spPreviaImpressao");
    ASSERT_NE(previa, nullptr);
    EXPECT_EQ(previa->text(), QString::fromUtf8("Prévia impressão"));
    EXPECT_EQ(Widget<QToolButton>(kTela, "spExportaPDFColaborador")->text(), QStringLiteral("Exportar PDF por colaborador"));
    Screenshot(kTela);

    bool viu = false;
    WhenDialog(QStringLiteral("pmPreview"), [&](QDialog& janela) {
        viu = true;
        EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Prévia - Recibo de salário"));
        auto* pagina = janela.findChild<QLabel*>(QStringLiteral("pmPreviewPage"));
        auto* folha = janela.findChild<QLabel*>(QStringLiteral("pmPreviewSheet"));
        auto* zoom = janela.findChild<QComboBox*>(QStringLiteral("pmPreviewZoom"));
        ASSERT_TRUE(pagina != nullptr && folha != nullptr && zoom != nullptr);
        EXPECT_EQ(pagina->text(), QString::fromUtf8("Página 1 de 2"));
        EXPECT_EQ(zoom->currentText(), QString::fromUtf8("Largura da página")) << "it opens at the page's width";
        const int largura = folha->pixmap().width();
        EXPECT_GT(largura, 400);
        const auto grava = [&](const char* nome) {
            const char* binary = std::getenv("PM_BINARY_DIR");
            const std::filesystem::path pasta = std::filesystem::path(binary != nullptr ? binary : ".") / "screenshots";
            EXPECT_TRUE(SavePng(janela.grab().toImage(), ToQt((pasta / nome).string())));
        };
        grava("TfrRelatorioReciboFolha-previa.png");
        QTest::keyClick(&janela, Qt::Key_PageDown);
        EXPECT_EQ(pagina->text(), QString::fromUtf8("Página 2 de 2"));
        QTest::keyClick(&janela, Qt::Key_PageDown);
        EXPECT_EQ(pagina->text(), QString::fromUtf8("Página 2 de 2")) << "the last page stays";
        zoom->setCurrentText(QStringLiteral("50%"));
        EXPECT_LT(folha->pixmap().width(), largura) << "zoomed out";
        QTest::keyClick(&janela, Qt::Key_Home);
        EXPECT_EQ(pagina->text(), QString::fromUtf8("Página 1 de 2"));
        janela.reject();
    });
    previa->click();
    QApplication::processEvents();
    EXPECT_TRUE(viu);

    const std::filesystem::path pasta = MakeTempFolder();
    auto* diretorio = View(kTela).findChild<QLineEdit*>(QStringLiteral("edDiretorioExportacao"));
    ASSERT_NE(diretorio, nullptr);
    TypeText(diretorio, ToQt(pasta.string()));
    const auto aviso = AnswerNextMessageBox(QStringLiteral("OK"));
    Widget<QToolButton>(kTela, "spExportaPDF")->click();
    QApplication::processEvents();
    EXPECT_TRUE(aviso->answered);
    EXPECT_EQ(aviso->title, QString::fromUtf8("Informação")) << "not a list of inconsistencies";
    // No company typed: the slips of every company, in one file.
    EXPECT_EQ(aviso->text, ToQt("Arquivo gerado: " + (pasta / "EMPRESAS_RECIBOFOLHANORMAL_032026.pdf").string()));
    std::filesystem::remove_all(pasta);
    Form(kTela).Close();
}


// The month's mirror in the desktop: the session's competence, the per-employee files' button, and
// the preview's pages of the calculated payrolls, as a 1366x768 screen shows them.
TEST_F(DesktopTest, TheMonthsMirrorPreviewShowsThePayrollsPages) {
    constexpr const char* kEspelho = "TfrRelatorioEspelhoResumoFolha";
    LoadReferenceData(db.Context().Connection(), EmbeddedSeed());
    RegistroGPS(db, 1);
    for (int col : {1, 2}) {
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TEmployeeWriter(t).Write(FolhaNormalFixture::Colaborador(col, col == 1 ? "3000,00" : "4500,00"), TReferencia_VEK(202001));
        t.Commit();
        CalculaFolhaNormal(db, 1, col);
    }
    TPayModulePackage package;
    package.Initialize(classes);
    mainWindow->Rebuild();
    ASSERT_TRUE(mainWindow->TriggerMenuEntry(kEspelho));
    auto* competencia = View(kEspelho).findChild<QLineEdit*>(QStringLiteral("edREFFN"));
    ASSERT_NE(competencia, nullptr);
    EXPECT_EQ(competencia->text(), QStringLiteral("03/2026")) << "the session's competence";
    auto* porColaborador = Widget<QToolButton>(kEspelho, "spExportaPDFCol");
    ASSERT_NE(porColaborador, nullptr);
    EXPECT_EQ(porColaborador->text(), QStringLiteral("Gerar arquivos por colaborador..."));
    ExpectFitsTheScreen(kEspelho);
    ScreenPicture(kEspelho, {&View(kEspelho)});

    bool viu = false;
    WhenDialog(QStringLiteral("pmPreview"), [&](QDialog& janela) {
        viu = true;
        auto* pagina = janela.findChild<QLabel*>(QStringLiteral("pmPreviewPage"));
        ASSERT_NE(pagina, nullptr);
        EXPECT_TRUE(pagina->text().startsWith(QString::fromUtf8("Página 1 de"))) << pagina->text().toStdString();
        const char* binary = std::getenv("PM_BINARY_DIR");
        const std::filesystem::path pasta = std::filesystem::path(binary != nullptr ? binary : ".") / "screenshots";
        EXPECT_TRUE(SavePng(janela.grab().toImage(), ToQt((pasta / "TfrRelatorioEspelhoResumoFolha-previa.png").string())));
        janela.reject();
    });
    Widget<QToolButton>(kEspelho, "spPreviaImpressao")->click();
    QApplication::processEvents();
    EXPECT_TRUE(viu);
    Form(kEspelho).Close();
}

// A click on the employee's line of the mirror's pages opens his month's payroll, above the
// pages and ready for the person's input.
TEST_F(DesktopTest, AClickOnAnEmployeesLineInTheMirrorsPreviewOpensHisPayroll) {
    constexpr const char* kEspelho = "TfrRelatorioEspelhoResumoFolha";
    LoadReferenceData(db.Context().Connection(), EmbeddedSeed());
    RegistroGPS(db, 1);
    Transaction t(db.Context().Connection(), db.Context().WriteOptions());
    TEmployeeWriter(t).Write(FolhaNormalFixture::Colaborador(1, "3000,00"), TReferencia_VEK(202001));
    t.Commit();
    CalculaFolhaNormal(db, 1, 1);
    TPayModulePackage package;
    package.Initialize(classes);
    mainWindow->Rebuild();
    ASSERT_TRUE(mainWindow->TriggerMenuEntry(kEspelho));
    bool abriu = false;
    WhenDialog(QStringLiteral("pmPreview"), [&](QDialog& janela) {
        auto& espelho = dynamic_cast<TfrRelatorioEspelhoResumoFolha&>(Form(kEspelho));
        ASSERT_EQ(espelho.Previa().size(), 1u);
        ASSERT_EQ(espelho.Previa().front().hotspots.size(), 1u);
        const auto& linha = espelho.Previa().front().hotspots.front();
        auto* folha = janela.findChild<QLabel*>(QStringLiteral("pmPreviewSheet"));
        ASSERT_NE(folha, nullptr);
        const double porMm = folha->width() / espelho.Previa().front().pageWidth;
        QTest::mouseClick(folha, Qt::LeftButton, {}, QPoint(int((linha.x + 3) * porMm), int((linha.y + 1.5) * porMm)));
        QApplication::processEvents();
        TForm* calculo = app->FindOpenForm("TfrCalculoIndividualFolhaNormal");
        ASSERT_NE(calculo, nullptr);
        abriu = true;
        EXPECT_EQ(dynamic_cast<TControl*>(calculo->FindComponent("edCODCOL"))->Text(), "1");
        QWidget& vista = View("TfrCalculoIndividualFolhaNormal");
        EXPECT_TRUE(vista.isVisible());
        ASSERT_NE(vista.windowHandle(), nullptr);
        EXPECT_EQ(vista.windowHandle()->transientParent(), janela.windowHandle()) << "above the pages, taking input";
        janela.reject();
    });
    Widget<QToolButton>(kEspelho, "spPreviaImpressao")->click();
    QApplication::processEvents();
    EXPECT_TRUE(abriu);
}

// The totalizer and the report folder screen as a 1366x768 screen shows them.
TEST_F(DesktopTest, TheTotalizerAndTheReportFolderFitTheScreen) {
    LoadReferenceData(db.Context().Connection(), EmbeddedSeed());
    TPayModulePackage package;
    package.Initialize(classes);
    mainWindow->Rebuild();
    for (const char* tela : {"TfrRelatorioTotalizadorFolha", "TfrCadConfigDirRel"}) {
        ASSERT_TRUE(mainWindow->TriggerMenuEntry(tela)) << tela;
        QApplication::processEvents();
        ExpectFitsTheScreen(tela);
        Screenshot(tela);
        Form(tela).Close();
    }
}

// The report folder chosen as a person chooses it: F4 in the folder field opens the desktop's
// folder dialog over the screen, the folder picked there fills the field.
TEST_F(DesktopTest, F4InTheReportFolderOpensTheFolderDialogAndThePickedFolderFillsTheField) {
    constexpr const char* kPasta = "TfrCadConfigDirRel";
    LoadReferenceData(db.Context().Connection(), EmbeddedSeed());
    TPayModulePackage package;
    package.Initialize(classes);
    mainWindow->Rebuild();
    ASSERT_TRUE(mainWindow->TriggerMenuEntry(kPasta));
    QApplication::processEvents();
    const std::filesystem::path escolhida = test::MakeTempFolder();
    bool abriu = false;
    WhenDialog(QStringLiteral("pmChooseFolder"), [&](QDialog& janela) {
        abriu = true;
        ExpectFitsTheScreen(janela, "pmChooseFolder");
        ScreenPicture("TfrCadConfigDirRel-pasta", {&View(kPasta), &janela});
        auto& dialogo = dynamic_cast<QFileDialog&>(janela);
        dialogo.setDirectory(QString::fromStdString(escolhida.string()));
        dialogo.selectFile(QString::fromStdString(escolhida.string()));
        janela.accept();
    });
    QLineEdit* campo = LineEdit(kPasta, "edDiretorio");
    ASSERT_NE(campo, nullptr);
    campo->setFocus();
    QTest::keyClick(campo, Qt::Key_F4);
    QApplication::processEvents();
    EXPECT_TRUE(abriu);
    EXPECT_EQ(campo->text().toStdString(), escolhida.string());
    std::filesystem::remove_all(escolhida);
    Form(kPasta).Close();
}

// The financial sheets' trees and registers as a clerk opens them from the menu, on a 1366x768
// screen: each fits and is pictured.
TEST_F(DesktopTest, TheFinancialSheetsTreesAndRegistersFitTheScreen) {
    LoadReferenceData(db.Context().Connection(), EmbeddedSeed());
    TPayModulePackage package;
    package.Initialize(classes);
    mainWindow->Rebuild();
    for (const char* tela : {"TfrConsultaFichaFGTSTreeview", "TfrConsultaFichaINSSTreeview", "TfrConsultaFichaRAISTreeview",
                             "TfrConsultaFichaHETreeview", "TfrConsultaFichaRVTreeview", "TfrCadFichaFGTS", "TfrCadFichaINSS",
                             "TfrCadFichaRAIS", "TfrCadFichaHE", "TfrCadFichaRV", "TfrFichaHorasExtras",
                             "TfrConsultaFichaHorasNormaisTreeview", "TfrConsultaFichaOTTreeview", "TfrCadFichaHN",
                             "TfrCadFichaOT", "TfrCadFichaIRRFTerc", "TfrConsultaFichaIRTerceirosTreeview",
                             "TfrConsultaFichaINSSTerceirosTreeview", "TfrConsultaFichaPlanoSaudeTreeview"}) {
        SCOPED_TRACE(tela);
        ASSERT_TRUE(mainWindow->TriggerMenuEntry(tela));
        QApplication::processEvents();
        ExpectFitsTheScreen(tela);
        Screenshot(tela);
        Form(tela).Close();
        QApplication::processEvents();
    }
}

// The vacation receipt opened from the menu: the enjoyment filter asks for a range, the
// acquisition filter for the period's start alone, and the window fits the screen either way.
TEST_F(DesktopTest, TheVacationReceiptsFilterRenamesThePeriodAndFitsTheScreen) {
    constexpr const char* kFerias = "TfrRelatorioReciboFerias";
    LoadReferenceData(db.Context().Connection(), EmbeddedSeed());
    TPayModulePackage package;
    package.Initialize(classes);
    mainWindow->Rebuild();
    ASSERT_TRUE(mainWindow->TriggerMenuEntry(kFerias));
    QApplication::processEvents();
    auto* periodo = Widget<QLabel>(kFerias, "lbPeriodoAquisitivo");
    ASSERT_NE(periodo, nullptr);
    EXPECT_EQ(periodo->text(), QString::fromUtf8("Período inicial:"));
    EXPECT_TRUE(Widget<QLineEdit>(kFerias, "edPerFinal")->isVisible());
    ExpectFitsTheScreen(kFerias);
    Screenshot(kFerias);
    screens->Person([this, kFerias] { FormDriver(Form(kFerias)).Pick("cbFiltrarper", "Período aquisitivo"); });
    QApplication::processEvents();
    EXPECT_EQ(periodo->text(), QString::fromUtf8("Período aquisitivo:"));
    EXPECT_FALSE(Widget<QLineEdit>(kFerias, "edPerFinal")->isVisible());
    ExpectFitsTheScreen(kFerias);
    Screenshot(kFerias, "aquisitivo");
    Form(kFerias).Close();
}

TEST_F(DesktopTest, ThePayrollReportsOfTheMonthFitTheScreen) {
    TPayModulePackage package;
    package.Initialize(classes);
    mainWindow->Rebuild();
    for (const char* tela : {"TfrRelatorioLiquidoFolha", "TfrRelAcompanhamentoFolha", "TfrRelatorioSalariosContribuicao",
                             "TfrRelatorioFichaFinanceiraAnual"}) {
        SCOPED_TRACE(tela);
        ASSERT_TRUE(mainWindow->TriggerMenuEntry(tela));
        QApplication::processEvents();
        ExpectFitsTheScreen(tela);
        Screenshot(tela);
        ScreenPicture(tela, {&View(tela)});
        Form(tela).Close();
        QApplication::processEvents();
    }
}

// The vacation receipt at 1366x768 with a kind chosen and a start typed: the month's end proposed,
// the portal's button on the toolbar, and the collective vacation's start, all without scrolling.
TEST_F(DesktopTest, TheVacationReceiptFitsTheScreenAndItsFilterRelabelsTheStart) {
    constexpr const char* kFerias = "TfrRelatorioReciboFerias";
    TPayModulePackage package;
    package.Initialize(classes);
    mainWindow->Rebuild();
    ASSERT_TRUE(mainWindow->TriggerMenuEntry(kFerias));
    auto* tipo = Widget<QComboBox>(kFerias, "cbTipoReciboFerias");
    auto* filtro = Widget<QComboBox>(kFerias, "cbFiltrarper");
    ASSERT_TRUE(tipo != nullptr && filtro != nullptr);
    EXPECT_EQ(filtro->currentText(), QString::fromUtf8("Período de gozo"));
    EXPECT_EQ(Widget<QLabel>(kFerias, "lbPeriodoAquisitivo")->text(), QString::fromUtf8("Período inicial:"));
    EXPECT_TRUE(Widget<QLineEdit>(kFerias, "edPerFinal")->isVisible());
    screens->Person([this, kFerias] { FormDriver(Form(kFerias)).Pick("cbTipoReciboFerias", "Aviso e recibo"); });
    TypeInto(kFerias, "edPeriodoAquisitivo", "01032026");
    EXPECT_EQ(LineEdit(kFerias, "edPerFinal")->text(), QStringLiteral("31/03/2026")) << "the month's last day proposed";
    EXPECT_TRUE(Widget<QToolButton>(kFerias, "spPublicar")->isVisible());
    ExpectFitsTheScreen(kFerias);
    ScreenPicture(kFerias, {&View(kFerias)});
    screens->Person([this, kFerias] { FormDriver(Form(kFerias)).Pick("cbFiltrarper", "Férias coletivas"); });
    QApplication::processEvents();
    EXPECT_EQ(Widget<QLabel>(kFerias, "lbPeriodoAquisitivo")->text(), QString::fromUtf8("Início de gozo:"));
    EXPECT_FALSE(Widget<QLineEdit>(kFerias, "edPerFinal")->isVisible());
    ExpectFitsTheScreen(kFerias);
    Screenshot(kFerias, "coletivas");
    Form(kFerias).Close();
}

}  // namespace
}  // namespace
}  // namespace pm::test
