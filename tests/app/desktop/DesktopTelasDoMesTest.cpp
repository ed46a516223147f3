// The screens of the month's work as a clerk meets them in the desktop, on the demo company: each
// driven to what a person sees at work (an employee typed, the month calculated, the slips
// previewed, the termination entered), sized for a 1366x768 screen, and pictured. Run on a display
// of that size (QT_QPA_PLATFORM=xcb under Xvfb) the pictures are those of the real screen.
#include <QComboBox>
#include <QDialog>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>
#include <tuple>

#include "DesktopFixture.h"
#include "app/desktop/QtText.h"
#include "app/desktop/Screenshot.h"
#include "module/TPayModulePackage.h"
#include "platform/db/EmbeddedMigrations.h"
#include "platform/db/ReferenceData.h"
#include "platform/paycontrols/calculo_Fixture.h"
#include "platform/staff/demo/DemoData.h"
#include "platform/ui/TMenuItem.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "support/FormDriver.h"

namespace pm::test {
namespace {

// What a window may ask for on a 1366x768 screen: the panel of the desktop and the title bar off.
constexpr int kLarguraUtil = 1366 - 12;
constexpr int kAlturaUtil = 768 - 40 - 30;

class DesktopTelasDoMesTest : public DesktopTest {
protected:
    DesktopTelasDoMesTest() {
        LoadReferenceData(db.Context().Connection(), EmbeddedSeed());
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        empresa = GeraDadosDemonstracao(t, TDemoOpcoes{40, TReferencia_VEK(202603)}).empresa;
        t.Commit();
        host.SetEmpresa(empresa);
        tatiana = db.QueryValue("select BDCODCOL from VW_KPX_EMP_TCOLCON_CAD where BDCODEMP = ? and BDNOMCOL starting with 'Tatiana'",
                                {empresa})
                      .AsString();
        package.Initialize(classes);
        mainWindow->Rebuild();
    }

    QLineEdit* Edit(const char* tela, const char* nome) const {
        auto* edit = View(tela).findChild<QLineEdit*>(QString::fromUtf8(nome));
        if (edit == nullptr) ADD_FAILURE() << nome << " não está na janela de " << tela;
        return edit;
    }
    // Types into the field and leaves it forwards, as a person does.
    void Digita(const char* tela, const char* campo, const std::string& texto) const {
        QLineEdit* edit = Edit(tela, campo);
        if (edit == nullptr) return;
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        TypeText(edit, ToQt(texto));
        QTest::keyClick(edit, Qt::Key_Tab);
        QApplication::processEvents();
    }
    // The screen asks for no more than the screen has: nothing scrolls past its bottom edge.
    void Cabe(const char* tela) const {
        const QSize quer = View(tela).sizeHint();
        EXPECT_LE(quer.height(), kAlturaUtil) << tela << " asks for " << quer.height() << " pixels of height";
        EXPECT_LE(quer.width(), kLarguraUtil) << tela << " asks for " << quer.width() << " pixels of width";
    }
    // The window over the host's, as a 1366x768 screen shows them, into screenshots/<nome>-1366.png.
    void Foto(const std::string& nome, std::vector<QWidget*> janelas) const {
        janelas.insert(janelas.begin(), mainWindow.get());
        const char* binary = std::getenv("PM_BINARY_DIR");
        const std::filesystem::path pasta = std::filesystem::path(binary != nullptr ? binary : ".") / "screenshots";
        EXPECT_TRUE(SavePng(GrabWindows(janelas), ToQt((pasta / (nome + "-1366.png")).string())));
    }

    TPayModulePackage package;
    int empresa = 0;
    std::string tatiana;
};

TEST_F(DesktopTelasDoMesTest, TheWorksheetWithAnEntryTyped) {
    constexpr const char* kTela = "TfrProcessoPlanilhaLancamentos";
    ASSERT_TRUE(mainWindow->TriggerMenuEntry(kTela));
    Digita(kTela, "edCODCOL", tatiana);
    Digita(kTela, "edDATALANC", "05032026");
    Digita(kTela, "edCODVERBA", "40");
    Digita(kTela, "edREFLANC", "2,00");
    Cabe(kTela);
    Foto(kTela, {&View(kTela)});
    Form(kTela).Close();
}

TEST_F(DesktopTelasDoMesTest, TheIndividualPayrollOfAnEmployee) {
    constexpr const char* kTela = "TfrCalculoIndividualFolhaNormal";
    ASSERT_TRUE(mainWindow->TriggerMenuEntry(kTela));
    Digita(kTela, "edCODCOL", tatiana);
    Digita(kTela, "edREFFN", "03/2026");
    auto* grade = Widget<QTableView>(kTela, "sgVerbas");
    ASSERT_NE(grade, nullptr);
    EXPECT_GE(grade->model()->rowCount(), 3) << "the month is calculated";
    EXPECT_GE(grade->minimumHeight(), 10 * grade->verticalHeader()->defaultSectionSize()) << "ten rows at the least";
    Cabe(kTela);
    Foto(kTela, {&View(kTela)});

    // The termination entry the payroll opens, above it.
    Widget<QToolButton>(kTela, "spRescisaoColaborador")->click();
    QApplication::processEvents();
    constexpr const char* kRescisao = "TfrLancaRescisaoCalculo";
    ASSERT_NE(app->FindOpenForm(kRescisao), nullptr);
    Digita(kRescisao, "edDATANOTIF", "02032026");
    Digita(kRescisao, "edCODPRES", "2");
    Cabe(kRescisao);
    EXPECT_GE(View(kRescisao).width(), View(kRescisao).fontMetrics().horizontalAdvance(View(kRescisao).windowTitle()))
        << "the title is not cut";
    Foto(kRescisao, {&View(kTela), &View(kRescisao)});
    Form(kRescisao).Close();
    Form(kTela).Close();
}

// The consults the verbas grid of the payroll opens (its menu), over what earlier months carried,
// and the bases consult with its header and total lines drawn in their colours.
TEST_F(DesktopTelasDoMesTest, TheRoundingOverflowAndBasesConsultsOfThePayroll) {
    const int colaborador = std::stoi(tatiana);
    for (const auto& [competencia, arredondamento, estouro, origem] :
         {std::tuple{202601, "0,37", "30,00", 7}, std::tuple{202602, "0,55", "120,40", 1}}) {
        db.Execute("update or insert into KPXF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDVALARRE, BDVALEST, BDTIPOEST) "
                   "values (?, ?, ?, ?, ?, ?) matching (BDCODEMP, BDCODCOL, BDREFFN)",
                   {empresa, colaborador, competencia, Currency::Parse(arredondamento), Currency::Parse(estouro), origem});
    }
    constexpr const char* kTela = "TfrCalculoIndividualFolhaNormal";
    ASSERT_TRUE(mainWindow->TriggerMenuEntry(kTela));
    Digita(kTela, "edCODCOL", tatiana);
    Digita(kTela, "edREFFN", "03/2026");
    for (const auto& [item, consulta] : {std::pair{"mmArredondamentos", "TfrConsultaArredondamentos"},
                                         std::pair{"mmEstouros", "TfrConsultaEstouros"}}) {
        SCOPED_TRACE(consulta);
        // what the grid's menu, opened with the right button, does with the entry chosen
        auto* entrada = dynamic_cast<TMenuItem*>(Form(kTela).FindComponentDeep(item));
        ASSERT_NE(entrada, nullptr);
        screens->Person([entrada] { entrada->UserClick(); });
        QApplication::processEvents();
        ASSERT_NE(app->FindOpenForm(consulta), nullptr);
        auto* grade = Widget<QTableView>(consulta, "grGrid_Padrao_VEK");
        ASSERT_NE(grade, nullptr);
        EXPECT_EQ(grade->model()->rowCount(), 2);
        Cabe(consulta);
        Foto(consulta, {&View(kTela), &View(consulta)});
        Form(consulta).Close();
    }
    screens->Person([this, kTela] { FormDriver(Form(kTela)).Click("pnDescGRRF"); });
    QApplication::processEvents();
    constexpr const char* kBases = "TfrConsultaBasesFolha";
    ASSERT_NE(app->FindOpenForm(kBases), nullptr);
    Cabe(kBases);
    Foto(kBases, {&View(kTela), &View(kBases)});
    Form(kBases).Close();
    Form(kTela).Close();
}

TEST_F(DesktopTelasDoMesTest, TheVacationAndTheSalaryAdvanceOfAnEmployee) {
    for (const char* tela : {"TfrCalculoIndividualFerias", "TfrCalculoIndividualAdiantamentoSalarial"}) {
        SCOPED_TRACE(tela);
        ASSERT_TRUE(mainWindow->TriggerMenuEntry(tela));
        Digita(tela, "edCODCOL", tatiana);
        Cabe(tela);
        Foto(tela, {&View(tela)});
        Form(tela).Close();
    }
}

// The bases consults of the other payrolls' screens, over the host's window: each fits the screen
// with its tabs (the vacation's calculation base, the complement's RRA link among them).
TEST_F(DesktopTelasDoMesTest, TheBasesConsultsOfTheOtherPayrolls) {
    for (const char* consulta : {"TfrConsultaBasesFolhaComp", "TfrConsultaBasesFolhaInt", "TfrConsultaBasesFolhaCompInt",
                                 "TfrConsultaBases13Sal", "TfrConsultaBasesComp13", "TfrConsultaBasesFerias",
                                 "TfrConsultaBasesAdiantamento", "TfrConsultaBasesAd13Salario"}) {
        SCOPED_TRACE(consulta);
        screens->Person([this, consulta] { TPackages_Padrao_VEK::CarregaFormParamsObj(consulta, app.get(), TListaObj()); });
        QApplication::processEvents();
        ASSERT_NE(app->FindOpenForm(consulta), nullptr);
        Cabe(consulta);
        Foto(consulta, {&View(consulta)});
        Form(consulta).Close();
    }
}

// A self-employed contributor's service paid on the screen: the RPA in the grid, its bases.
TEST_F(DesktopTelasDoMesTest, TheServiceOfASelfEmployedContributor) {
    db.Insert("KPX_BASE_TCLASSE", {{"BDCODCLA", 920}, {"BDDESCCLA", "Contribuinte individual"}, {"BDGRUPOCLA", 2}});
    db.Insert("TTERCEIROS", {{"BDCODTER", 9001},
                             {"BDNOMTER", "Renato Prestes Vidal"},
                             {"BDCPFCNPJTER", "52998224725"},
                             {"BDUTILIZADESCSIMPLIFICADO", "TRUE"},
                             {"BDDATANASCTER", TDateTime_VEK::FromYmd(1979, 8, 14)},
                             {"BDSEXOTER", "M"}});
    db.Insert("KPX_BASE_TTERC_VINC", {{"BDCODTER", 9001}, {"BDCODCLA", 920}});
    db.Insert("KPX_BASE_TSERVTERC", {{"BDCODEMP", empresa},
                                     {"BDCODTER", 9001},
                                     {"BDCODSERV", 1},
                                     {"BDNRDOC", "RPA 0315"},
                                     {"BDDATASERV", TDateTime_VEK::FromYmd(2026, 3, 10)},
                                     {"BDHORASERV", "09:00"},
                                     {"BDDATAPAGSERV", TDateTime_VEK::FromYmd(2026, 3, 13)},
                                     {"BDVALORSERV", Currency::FromInteger(10000)},
                                     {"BDPERCISS", Currency::FromInteger(5)}});
    constexpr const char* kTela = "TfrCalculoIndividualAutonomo";
    ASSERT_TRUE(mainWindow->TriggerMenuEntry(kTela));
    Digita(kTela, "edCODCOL", "9001");
    Digita(kTela, "edCodServ", "1");
    auto* grade = Widget<QTableView>(kTela, "sgVerbas");
    ASSERT_NE(grade, nullptr);
    EXPECT_GE(grade->model()->rowCount(), 3) << "the service, its INSS and IRRF";
    Cabe(kTela);
    Foto(kTela, {&View(kTela)});
    Form(kTela).Close();
}

// The loose payroll with its type and date typed: its edits, grid and bases keep to the screen.
TEST_F(DesktopTelasDoMesTest, TheLoosePayrollOfAnEmployee) {
    constexpr const char* kTela = "TfrCalculoIndividualFolhaAvulsa";
    ASSERT_TRUE(mainWindow->TriggerMenuEntry(kTela));
    Digita(kTela, "edCODCOL", tatiana);
    Cabe(kTela);
    Foto(kTela, {&View(kTela)});
    Form(kTela).Close();
}

TEST_F(DesktopTelasDoMesTest, ThePaySlipsAndTheirPreview) {
    for (int col = 1; col <= 4; ++col) CalculaFolhaNormal(db, empresa, col);
    constexpr const char* kTela = "TfrRelatorioReciboFolha";
    ASSERT_TRUE(mainWindow->TriggerMenuEntry(kTela));
    // The window as the person sees it once it has settled on the screen.
    QApplication::processEvents();
    Cabe(kTela);
    Foto(kTela, {&View(kTela)});
    bool viu = false;
    WhenDialog(QStringLiteral("pmPreview"), [&](QDialog& previa) {
        viu = true;
        QApplication::processEvents();
        Foto(std::string(kTela) + "-previa", {&View(kTela), &previa});
        previa.reject();
    });
    Widget<QToolButton>(kTela, "spPreviaImpressao")->click();
    QApplication::processEvents();
    EXPECT_TRUE(viu);
    Form(kTela).Close();
}

TEST_F(DesktopTelasDoMesTest, TheComplementOfACompetenceAndItsAdditionalData) {
    const int colaborador = std::stoi(tatiana);
    CalculaFolhaNormal(db, empresa, colaborador);
    // overtime entered after the month was paid: the complement pays it
    db.Insert("KPXF_EMP_TPLANLANC", {{"BDCODEMP", empresa}, {"BDCODCOL", colaborador}, {"BDCODVER", 40},
                                     {"BDDATALANC", TDateTime_VEK::FromYmd(2026, 3, 10)}, {"BDCOMPLANC", 202603},
                                     {"BDREFLANC", M("10,00")}});
    constexpr const char* kTela = "TfrCalculoIndividualFolhaCompAntigo";
    constexpr const char* kDialogo = "TfrDadosFolhaComplementar";
    ASSERT_TRUE(mainWindow->OpenClass(kTela));
    QApplication::processEvents();
    Digita(kTela, "edCODCOL", tatiana);
    Digita(kTela, "edREFFN", "032026");
    bool viu = false;
    WhenModal([&](TForm& dialogo, TQtFormView& janela) {
        viu = dialogo.ClassName() == kDialogo;
        QApplication::processEvents();
        const QSize quer = janela.sizeHint();
        EXPECT_LE(quer.height(), kAlturaUtil);
        EXPECT_LE(quer.width(), kLarguraUtil);
        // the eSocial marks of the process fields are drawn as pictures
        auto* marca = janela.findChild<QLabel*>(QStringLiteral("imESOTipoProcesso"));
        ASSERT_NE(marca, nullptr);
        EXPECT_FALSE(marca->pixmap().isNull());
        Foto(kDialogo, {&View(kTela), &janela});
        qobject_cast<QToolButton*>(janela.WidgetOf(dynamic_cast<TControl*>(dialogo.FindComponent("spConfirmar"))))->click();
    });
    Digita(kTela, "edDataPagFolhaComp", "10042026");
    EXPECT_TRUE(viu);
    auto* grade = Widget<QTableView>(kTela, "sgVerbas");
    ASSERT_NE(grade, nullptr);
    EXPECT_GE(grade->model()->rowCount(), 2) << "the complement is calculated";
    Cabe(kTela);
    // every tab beside the verbas keeps to the screen once it is opened
    auto* abas = Widget<QTabWidget>(kTela, "pcCalculo");
    ASSERT_NE(abas, nullptr);
    for (int i = 0; i < abas->count(); ++i) {
        SCOPED_TRACE(abas->tabText(i).toStdString());
        abas->setCurrentIndex(i);
        QApplication::processEvents();
        Cabe(kTela);
    }
    abas->setCurrentIndex(0);
    QApplication::processEvents();
    Foto(kTela, {&View(kTela)});
    const auto pergunta = AnswerNextMessageBox(QStringLiteral("Fechar sem gravar"));
    Form(kTela).Close();
}

// The agreements' register with the lawyers' grid, and the complement over a range with its
// "Impressões" drop-down: both keep to the screen.
TEST_F(DesktopTelasDoMesTest, TheAgreementRegisterAndTheComplementOverARange) {
    constexpr const char* kCadastro = "TfrCadAcConv";
    ASSERT_TRUE(mainWindow->OpenClass(kCadastro));
    QApplication::processEvents();
    ASSERT_NE(Widget<QTableView>(kCadastro, "sgAdvogados"), nullptr);
    Cabe(kCadastro);
    Foto(kCadastro, {&View(kCadastro)});
    Form(kCadastro).Close();
    constexpr const char* kTela = "TfrCalculoIndividualFolhaComp";
    ASSERT_TRUE(mainWindow->OpenClass(kTela));
    QApplication::processEvents();
    auto* impressoes = Widget<QToolButton>(kTela, "spImpressora");
    ASSERT_NE(impressoes, nullptr);
    EXPECT_EQ(impressoes->text().toStdString(), "Impressões");
    Cabe(kTela);
    Foto(kTela, {&View(kTela)});
    Form(kTela).Close();
}

// The month's accruals of the demo company run from their screens, then read in their consults
// opened by F9 in the competence: the consult lists every row the run stored, its balances add up
// to the stored ones, the balance lines bold and the total column tinted, and the windows fit the
// screen's height.
TEST_F(DesktopTelasDoMesTest, TheAccrualsOfTheMonthAgreeWithTheirConsults) {
    struct Caso {
        const char *tela, *consulta, *tabela, *referencia, *linha, *total;
        int saldo;
    };
    const Caso casos[] = {
        {"TfrProcessoProvisao13Salario", "TfrConsultaProvisao13", "KPXF_EMP_TPROVISAO13", "BDREFP13", "BDLINHAP13",
         "BDTOTP13", 5},
        {"TfrProcessoProvisaoFerias", "TfrConsultaProvisaoFerias", "KPXF_EMP_TPROVISAOFERIAS", "BDREFPFER", "BDLINHAPFER",
         "BDTOTPFER", 3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tela);
        ASSERT_TRUE(mainWindow->TriggerMenuEntry(c.tela));
        QApplication::processEvents();
        Digita(c.tela, "edReferencia", "032026");
        Cabe(c.tela);
        Foto(c.tela, {&View(c.tela)});
        const auto fim = AnswerNextMessageBox(QStringLiteral("OK"));
        Widget<QToolButton>(c.tela, "spOK")->click();
        QApplication::processEvents();
        ASSERT_TRUE(fim->answered);
        EXPECT_EQ(fim->text, QString::fromUtf8("Processo realizado com sucesso!"));
        const std::string onde = std::string(" from ") + c.tabela + " where BDCODEMP = ? and " + c.referencia + " = 202603";
        const int gravadas = db.QueryValue("select count(*)" + onde, {empresa}).AsInt32();
        const Currency saldos =
            db.QueryValue(std::string("select coalesce(sum(") + c.total + "), 0)" + onde + " and " + c.linha + " = ?",
                          {empresa, c.saldo})
                .AsCurrency();
        ASSERT_GT(gravadas, 0);

        QLineEdit* competencia = Edit(c.tela, "edReferencia");
        ASSERT_NE(competencia, nullptr);
        QTest::mouseClick(competencia, Qt::LeftButton);
        QTest::keyClick(competencia, Qt::Key_F9);
        QApplication::processEvents();
        ASSERT_NE(app->FindOpenForm(c.consulta), nullptr);
        auto* grade = Widget<QTableView>(c.consulta, "grGrid_Padrao_VEK");
        ASSERT_NE(grade, nullptr);
        QAbstractItemModel* celulas = grade->model();
        ASSERT_EQ(celulas->rowCount(), gravadas);
        int tipo = -1, total = -1;
        for (int col = 0; col < celulas->columnCount(); ++col) {
            const QString titulo = celulas->headerData(col, Qt::Horizontal).toString();
            if (titulo == QStringLiteral("Tipo")) tipo = col;
            if (titulo == QStringLiteral("Total")) total = col;
        }
        ASSERT_TRUE(tipo >= 0 && total >= 0);
        Currency somados;
        int negritos = 0;
        for (int row = 0; row < celulas->rowCount(); ++row) {
            if (celulas->data(celulas->index(row, tipo)).toString().trimmed() != QStringLiteral("Saldo")) continue;
            somados += Currency::Parse(celulas->data(celulas->index(row, total)).toString().trimmed().toStdString());
            if (row != grade->currentIndex().row())
                negritos += celulas->data(celulas->index(row, total), Qt::FontRole).value<QFont>().bold() ? 1 : 0;
            EXPECT_TRUE(celulas->data(celulas->index(row, total), Qt::BackgroundRole).isValid()) << "the total's tint";
        }
        EXPECT_EQ(somados, saldos);
        EXPECT_GT(negritos, 0);
        EXPECT_LE(View(c.consulta).sizeHint().height(), kAlturaUtil);
        Foto(c.consulta, {&View(c.tela), &View(c.consulta)});
        Form(c.consulta).Close();
        Form(c.tela).Close();
    }
}

// The vacation's own tabs and the bases tab with its accounting link, each pictured as the clerk
// shows it over the vacation calculated.
TEST_F(DesktopTelasDoMesTest, TheVacationsTabsBesideItsCalculation) {
    const int colaborador = std::stoi(tatiana);
    // an absence of her oldest period, brought from the company she came from, and a worker-credit
    // instalment of March
    db.Insert("KPX_EMP_TFALTAS", {{"BDCODEMP", empresa}, {"BDCODCOL", colaborador}, {"BDREFFAL", 202205}});
    db.Insert("KPX_EMP_TFALTAS_ITENS", {{"BDCODEMP", empresa}, {"BDCODCOL", colaborador}, {"BDREFFAL", 202205},
                                        {"BDDATAFAL", TDateTime_VEK::FromYmd(2022, 5, 10)}, {"BDTIPOFAL", 1},
                                        {"BDTIPOFALTA2", 1}, {"BDCODEMPORIG", 1}, {"BDCODCOLORIG", 15}});
    db.Insert("KPX_EMP_TPARCELAMENTOS", {{"BDCODEMP", empresa}, {"BDCODCOL", colaborador}, {"BDCODPARC", 1},
                                         {"BDCONTRATOPAR", "CT-2026-0042"}, {"BDNOMBAN", "Banco do Brasil S.A."},
                                         {"BDECONSIGNADO", "TRUE"}, {"BDDATAINI", TDateTime_VEK::FromYmd(2026, 1, 10)},
                                         {"BDREFINIPAR", 202602}});
    db.Insert("KPX_EMP_TPARCELAMENTOS_ITENS", {{"BDCODEMP", empresa}, {"BDCODCOL", colaborador}, {"BDCODPARC", 1},
                                               {"BDREFPI", 202603}, {"BDPARCELAPI", 2}, {"BDVALORPI", M("380,00")},
                                               {"BDMAXIMOPAR_FER", M("1200,00")}});
    constexpr const char* kTela = "TfrCalculoIndividualFerias";
    ASSERT_TRUE(mainWindow->TriggerMenuEntry(kTela));
    Digita(kTela, "edCODCOL", tatiana);
    // her oldest period is paid in double: the calculation's notes come first, and are read
    QStringList avisos;
    ++pendingModalSteps;
    QTimer::singleShot(0, [this, &avisos] {
        --pendingModalSteps;
        auto* lista = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(lista, nullptr);
        if (auto* itens = lista->findChild<QTreeWidget*>())
            for (int i = 0; i < itens->topLevelItemCount(); ++i) avisos << itens->topLevelItem(i)->text(0);
        lista->reject();
    });
    screens->Person([this, kTela] { FormDriver(Form(kTela)).Focus("sgVerbas"); });
    QApplication::processEvents();
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos.front().contains(QStringLiteral("pagos em dobro")));
    for (const char* aba : {"tsBases", "tsFaltas", "tseConsignado"}) {
        SCOPED_TRACE(aba);
        screens->Person([this, kTela, aba] { FormDriver(Form(kTela)).SelectTab("pcCalculo", aba); });
        QApplication::processEvents();
        Cabe(kTela);
        Foto(std::string(kTela) + "-" + aba, {&View(kTela)});
    }
    Form(kTela).Close();
}

// The calculation grid's consults and dialog over the payroll they serve, and the advances of the
// salary-advance screen's date.
TEST_F(DesktopTelasDoMesTest, TheCalculationGridsOriginAdjustmentAndSequenceScreens) {
    const int colaborador = std::stoi(tatiana);
    // overtime of the month's entries, a complement paid in April and two stored advances
    db.Insert("KPXF_EMP_TPLANLANC", {{"BDCODEMP", empresa}, {"BDCODCOL", colaborador}, {"BDCODVER", 40},
                                     {"BDDATALANC", TDateTime_VEK::FromYmd(2026, 3, 10)}, {"BDCOMPLANC", 202603},
                                     {"BDREFLANC", M("10,00")}});
    db.Insert("KPXF_EMP_TFOLHACOMP", {{"BDCODEMP", empresa}, {"BDCODCOL", colaborador}, {"BDREFFN", 202602},
                                      {"BDREFFC", 20260410}, {"BDDATAPAGFC", TDateTime_VEK::FromYmd(2026, 4, 10)},
                                      {"BDSEQUENCIALPGTO", 1}});
    for (const auto& [dia, liquido] : {std::pair{TDateTime_VEK::FromYmd(2026, 2, 15), "1750,68"},
                                       std::pair{TDateTime_VEK::FromYmd(2026, 3, 15), "1750,68"}})
        db.Insert("KPXF_EMP_TADSAL", {{"BDCODEMP", empresa}, {"BDCODCOL", colaborador}, {"BDDATAAD", dia},
                                      {"BDREFAD", dia.GetAnoMes()}, {"BDLIQUIDO", M(liquido)}});
    constexpr const char* kTela = "TfrCalculoIndividualFolhaNormal";
    ASSERT_TRUE(mainWindow->TriggerMenuEntry(kTela));
    Digita(kTela, "edCODCOL", tatiana);
    Digita(kTela, "edREFFN", "03/2026");
    for (const auto& [item, tela] : {std::pair{"mmOrigemVerbas", "TfrConsultaOrigemVerbas"},
                                     std::pair{"mmAjusteManual", "TfrAjusteManualCalculo"},
                                     std::pair{"mmConsultaSequencial", "TfrConsultaSequencialCalc"}}) {
        SCOPED_TRACE(tela);
        auto* entrada = dynamic_cast<TMenuItem*>(Form(kTela).FindComponentDeep(item));
        ASSERT_NE(entrada, nullptr);
        screens->Person([entrada] { entrada->UserClick(); });
        QApplication::processEvents();
        ASSERT_NE(app->FindOpenForm(tela), nullptr);
        Cabe(tela);
        Foto(tela, {&View(kTela), &View(tela)});
        Form(tela).Close();
        QApplication::processEvents();
    }
    Form(kTela).Close();

    constexpr const char* kAdiantamento = "TfrCalculoIndividualAdiantamentoSalarial";
    ASSERT_TRUE(mainWindow->TriggerMenuEntry(kAdiantamento));
    Digita(kAdiantamento, "edCODCOL", tatiana);
    QLineEdit* data = Edit(kAdiantamento, "edREFFN");
    ASSERT_NE(data, nullptr);
    QTest::mouseClick(data, Qt::LeftButton);
    QTest::keyClick(data, Qt::Key_F9);
    QApplication::processEvents();
    constexpr const char* kConsulta = "TfrConsultaAdSal";
    ASSERT_NE(app->FindOpenForm(kConsulta), nullptr);
    Cabe(kConsulta);
    Foto(kConsulta, {&View(kAdiantamento), &View(kConsulta)});
    Form(kConsulta).Close();
    Form(kAdiantamento).Close();
}

// The month's invoices, casual work and special-contract periods, opened from the menu: each fits a
// laptop's screen (the acquisition kinds of the rural invoices have long descriptions) and is pictured.
TEST_F(DesktopTelasDoMesTest, TheInvoiceCasualWorkAndContractPeriodScreensFit) {
    for (const char* tela : {"TfrLancamentoNotasFiscais", "TfrLancamentoNFCont", "TfrLancamentoNFCoop",
                             "TfrLancamentoNFProdRural", "TfrLancaTrabAvulsoNaoPortuario",
                             "TfrLancamentoTrabalhoVerdeAmarelo"}) {
        ASSERT_TRUE(mainWindow->TriggerMenuEntry(tela)) << tela;
        Digita(tela, "edCODEMP", std::to_string(empresa));
        Cabe(tela);
        Foto(tela, {&View(tela)});
        Form(tela).Close();
    }
}

// The accrual reports from the menu, the 13th's in its export model too, the PBM proportionality
// of the 13th and the two entries of zeroed accruals (opened here directly; a person reaches them
// from their run): each fits a laptop's screen and is pictured.
TEST_F(DesktopTelasDoMesTest, TheAccrualReportsZeroedAccrualsAndThePbmProportionalityFit) {
    for (const char* tela : {"TfrRelatorioProvisao13", "TfrRelatorioProvisaoFerias", "TfrProporc13PBM"}) {
        ASSERT_TRUE(mainWindow->TriggerMenuEntry(tela)) << tela;
        QApplication::processEvents();
        Digita(tela, "edCODEMP", std::to_string(empresa));
        Cabe(tela);
        Foto(tela, {&View(tela)});
        if (std::string_view(tela) == "TfrRelatorioProvisao13") {
            auto* modelo = View(tela).findChild<QComboBox*>(QStringLiteral("cbModelo"));
            ASSERT_NE(modelo, nullptr);
            // the person moves to the second model with the arrow key
            ASSERT_EQ(modelo->findText(QString::fromUtf8("Provisão de 13º Exportação")), modelo->currentIndex() + 1);
            QTest::keyClick(modelo, Qt::Key_Down);
            QApplication::processEvents();
            EXPECT_FALSE(Widget<QToolButton>(tela, "spExportaPDF")->isVisible()) << "the export model prints nothing";
            Cabe(tela);
            Foto(std::string(tela) + "-exportacao", {&View(tela)});
        }
        Form(tela).Close();
    }
    for (const char* tela : {"TfrProcessoProvisao13Zerado", "TfrProcessoProvisaoFeriasZerado"}) {
        ASSERT_TRUE(mainWindow->OpenClass(tela)) << tela;
        QApplication::processEvents();
        Digita(tela, "edCODEMP", std::to_string(empresa));
        Cabe(tela);
        Foto(tela, {&View(tela)});
        Form(tela).Close();
    }
}

}  // namespace
}  // namespace pm::test
