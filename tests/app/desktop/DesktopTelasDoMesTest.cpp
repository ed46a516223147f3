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
#include <algorithm>
#include <filesystem>
#include <tuple>

#include "DesktopFixture.h"
#include "module/TPayModulePackage.h"
#include "platform/db/EmbeddedMigrations.h"
#include "platform/db/ReferenceData.h"
#include "platform/paycontrols/calculo_Fixture.h"
#include "platform/staff/demo/DemoData.h"
#include "platform/ui/TMenuItem.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/veklink/ConfiguracaoSMTP.h"
#include "support/FormDriver.h"

namespace pm::test {
namespace {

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

    // Every tab of the calculation's page control keeps to the screen once it is opened; the first
    // is shown again after.
    void CabeEmCadaAba(const char* tela) const {
        auto* abas = Widget<QTabWidget>(tela, "pcCalculo");
        ASSERT_NE(abas, nullptr);
        for (int i = 0; i < abas->count(); ++i) {
            SCOPED_TRACE(abas->tabText(i).toStdString());
            abas->setCurrentIndex(i);
            QApplication::processEvents();
            ExpectFitsTheScreen(tela);
        }
        abas->setCurrentIndex(0);
        QApplication::processEvents();
    }
    // The bases consult a click on the screen's panel opens, over the screen, fitted and pictured.
    void ConsultaDoPainel(const char* tela, const char* painel, const char* consulta) {
        SCOPED_TRACE(consulta);
        screens->Person([this, tela, painel] { FormDriver(Form(tela)).SelectTab("pcCalculo", "tsBases").Click(painel); });
        QApplication::processEvents();
        ASSERT_NE(app->FindOpenForm(consulta), nullptr);
        ExpectFitsTheScreen(consulta);
        ScreenPicture(consulta, {&View(tela), &View(consulta)});
        Form(consulta).Close();
        QApplication::processEvents();
    }

    // Contributor 9001 with a service of 10.000,00 on 10/03/2026.
    void AutonomoComServico() {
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
    }

    TPayModulePackage package;
    int empresa = 0;
    std::string tatiana;
};

TEST_F(DesktopTelasDoMesTest, TheWorksheetWithAnEntryTyped) {
    constexpr const char* kTela = "TfrProcessoPlanilhaLancamentos";
    ASSERT_TRUE(mainWindow->TriggerMenuEntry(kTela));
    TypeInto(kTela, "edCODCOL", tatiana);
    TypeInto(kTela, "edDATALANC", "05032026");
    TypeInto(kTela, "edCODVERBA", "40");
    TypeInto(kTela, "edREFLANC", "2,00");
    ExpectFitsTheScreen(kTela);
    ScreenPicture(kTela, {&View(kTela)});
    Form(kTela).Close();
}

TEST_F(DesktopTelasDoMesTest, TheIndividualPayrollOfAnEmployee) {
    constexpr const char* kTela = "TfrCalculoIndividualFolhaNormal";
    ASSERT_TRUE(mainWindow->TriggerMenuEntry(kTela));
    TypeInto(kTela, "edCODCOL", tatiana);
    TypeInto(kTela, "edREFFN", "03/2026");
    auto* grade = Widget<QTableView>(kTela, "sgVerbas");
    ASSERT_NE(grade, nullptr);
    EXPECT_GE(grade->model()->rowCount(), 3) << "the month is calculated";
    EXPECT_GE(grade->minimumHeight(), 10 * grade->verticalHeader()->defaultSectionSize()) << "ten rows at the least";
    ExpectFitsTheScreen(kTela);
    ScreenPicture(kTela, {&View(kTela)});

    // The termination entry the payroll opens, above it.
    Widget<QToolButton>(kTela, "spRescisaoColaborador")->click();
    QApplication::processEvents();
    constexpr const char* kRescisao = "TfrLancaRescisaoCalculo";
    ASSERT_NE(app->FindOpenForm(kRescisao), nullptr);
    TypeInto(kRescisao, "edDATANOTIF", "02032026");
    TypeInto(kRescisao, "edCODPRES", "2");
    ExpectFitsTheScreen(kRescisao);
    EXPECT_GE(View(kRescisao).width(), View(kRescisao).fontMetrics().horizontalAdvance(View(kRescisao).windowTitle()))
        << "the title is not cut";
    ScreenPicture(kRescisao, {&View(kTela), &View(kRescisao)});
    Form(kRescisao).Close();
    Form(kTela).Close();
}

// The values for termination purposes the termination entry opens over a termination stored,
// a base typed: above the entry and the payroll, fitted to the screen and pictured.
TEST_F(DesktopTelasDoMesTest, TheValuesForTerminationPurposesOverTheTerminationEntry) {
    db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", empresa}, {"BDCODCOL", std::stoi(tatiana)}, {"BDCODPRES", 1},
                                    {"BDDATANOTIF", TDateTime_VEK::FromYmd(2026, 3, 2)},
                                    {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2026, 3, 2)}, {"BDREFRESCISAO", 202603},
                                    {"BDDATAPAGRESCISAO", TDateTime_VEK::FromYmd(2026, 3, 12)}, {"BDTIPOAVPREV", 0}});
    constexpr const char* kTela = "TfrCalculoIndividualFolhaNormal";
    ASSERT_TRUE(mainWindow->TriggerMenuEntry(kTela));
    TypeInto(kTela, "edCODCOL", tatiana);
    TypeInto(kTela, "edREFFN", "03/2026");
    Widget<QToolButton>(kTela, "spRescisaoColaborador")->click();
    QApplication::processEvents();
    constexpr const char* kRescisao = "TfrLancaRescisaoCalculo";
    ASSERT_NE(app->FindOpenForm(kRescisao), nullptr);
    auto* botao = Widget<QToolButton>(kRescisao, "spCalcMultaFGTS");
    ASSERT_NE(botao, nullptr);
    ASSERT_TRUE(botao->isEnabled()) << "a termination is stored";
    botao->click();
    QApplication::processEvents();
    constexpr const char* kValores = "TfrCalculoMultaFGTS";
    ASSERT_NE(app->FindOpenForm(kValores), nullptr);
    TypeInto(kValores, "edBaseResc", "1200000");
    ExpectFitsTheScreen(kValores);
    EXPECT_GE(View(kValores).width(), View(kValores).fontMetrics().horizontalAdvance(View(kValores).windowTitle()))
        << "the title is not cut";
    ScreenPicture(kValores, {&View(kTela), &View(kRescisao), &View(kValores)});
    screens->Person([this, kValores] { FormDriver(Form(kValores)).Click("spCancelar"); });
    QApplication::processEvents();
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
    TypeInto(kTela, "edCODCOL", tatiana);
    TypeInto(kTela, "edREFFN", "03/2026");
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
        ExpectFitsTheScreen(consulta);
        ScreenPicture(consulta, {&View(kTela), &View(consulta)});
        Form(consulta).Close();
    }
    screens->Person([this, kTela] { FormDriver(Form(kTela)).Click("pnDescGRRF"); });
    QApplication::processEvents();
    constexpr const char* kBases = "TfrConsultaBasesFolha";
    ASSERT_NE(app->FindOpenForm(kBases), nullptr);
    ExpectFitsTheScreen(kBases);
    ScreenPicture(kBases, {&View(kTela), &View(kBases)});
    Form(kBases).Close();
    Form(kTela).Close();
}

// The averages report with an employee typed: its models, dates and options keep to the screen.
TEST_F(DesktopTelasDoMesTest, TheAveragesReportOfAnEmployee) {
    constexpr const char* kTela = "TfrRelatorioMedias";
    ASSERT_TRUE(mainWindow->TriggerMenuEntry(kTela));
    TypeInto(kTela, "edCODCOLCON", tatiana);
    QApplication::processEvents();
    ExpectFitsTheScreen(kTela);
    ScreenPicture(kTela, {&View(kTela)});
    Form(kTela).Close();
}

TEST_F(DesktopTelasDoMesTest, TheVacationAndTheSalaryAdvanceOfAnEmployee) {
    for (const char* tela : {"TfrCalculoIndividualFerias", "TfrCalculoIndividualAdiantamentoSalarial"}) {
        SCOPED_TRACE(tela);
        ASSERT_TRUE(mainWindow->TriggerMenuEntry(tela));
        TypeInto(tela, "edCODCOL", tatiana);
        ExpectFitsTheScreen(tela);
        ScreenPicture(tela, {&View(tela)});
        Form(tela).Close();
    }
}

// The bases consults of the 13th salary, its complement and the two advances, each opened from
// its own screen over the calculation shown: each fits the screen with its tabs.
TEST_F(DesktopTelasDoMesTest, TheBasesConsultsOfTheOtherPayrollsFromTheirScreens) {
    // the company decided already how a negative 13th complement is discounted
    db.Execute("update TEMPRESAS set BDPAGTOESTDEC = 2026 where BDCODEMP = ?", {empresa});
    struct Caso {
        const char* tela;
        const char* competencia;
        const char* painel;
        const char* consulta;
    };
    for (const Caso& c : {Caso{"TfrCalculoIndividual13Salario", "122026", "pnBaseINSS13", "TfrConsultaBases13Sal"},
                          Caso{"TfrCalculoIndividualComp13Salario", "2026", "pnBaseINSS13", "TfrConsultaBasesComp13"},
                          Caso{"TfrCalculoIndividualAdiantamentoSalarial", nullptr, "pnBaseIRN", "TfrConsultaBasesAdiantamento"},
                          Caso{"TfrCalculoIndividualAd13Salario", "072026", "pnBaseIRN", "TfrConsultaBasesAd13Salario"}}) {
        SCOPED_TRACE(c.tela);
        ASSERT_TRUE(mainWindow->OpenClass(c.tela));
        QApplication::processEvents();
        TypeInto(c.tela, "edCODCOL", tatiana);
        if (c.competencia != nullptr) TypeInto(c.tela, "edREFFN", c.competencia);
        screens->Person([this, &c] { FormDriver(Form(c.tela)).Focus("sgVerbas"); });
        QApplication::processEvents();
        ConsultaDoPainel(c.tela, c.painel, c.consulta);
        // the 13th saved, then her salary corrected by 300,00: the complement pays the difference
        if (std::string(c.tela) == "TfrCalculoIndividual13Salario") {
            screens->Person([this, &c] { FormDriver(Form(c.tela)).Click("spOK"); });
            QApplication::processEvents();
            db.Execute("update KPX_EMP_TCOLCON_CALCDIA P set P.BDSALBASECOL = P.BDSALBASECOL + 300 where P.BDCODEMP = ? and "
                       "P.BDCODCOL = ? and P.BDDATACOL = (select max(X.BDDATACOL) from KPX_EMP_TCOLCON_CALCDIA X where "
                       "X.BDCODEMP = P.BDCODEMP and X.BDCODCOL = P.BDCODCOL)",
                       {empresa, std::stoi(tatiana)});
        }
        const auto pergunta = AnswerNextMessageBox(QStringLiteral("Fechar sem gravar"));
        Form(c.tela).Close();
        QApplication::processEvents();
    }
}

// An intermittent worker's call of March on its screen and its bases consult; then the call's
// complement, the additional-data dialog it asks first, and its own bases consult on the GRRF tab.
TEST_F(DesktopTelasDoMesTest, TheIntermittentCallItsComplementAndTheirConsults) {
    constexpr int kIntermitente = 9100;
    TColaboradorContrato contrato = FolhaNormalFixture::Colaborador(kIntermitente, "60,00");
    contrato.empresa = empresa;
    contrato.nome = "Joana Prado Sales";
    contrato.tipoSalario = TTipoSalario::Horista;
    contrato.categoriaESocial = 111;
    contrato.horasDiarias = M("8");
    {
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TEmployeeWriter(t).Write(contrato, TReferencia_VEK(202001));
        t.Commit();
    }
    db.Insert("KPX_EMP_TINTERMITENTE", {{"BDCODEMP", empresa}, {"BDCODCOL", kIntermitente}, {"BDCODCONTTI", 1},
                                        {"BDDATAINISERVTI", TDateTime_VEK::FromYmd(2026, 3, 2)},
                                        {"BDDATAFIMSERVTI", TDateTime_VEK::FromYmd(2026, 3, 6)},
                                        {"BDDATAPAGTI", TDateTime_VEK::FromYmd(2026, 3, 10)}, {"BDHORASTI", M("40")},
                                        {"BDCODCONTESOCIAL", "CONV1"}, {"BDLANCSITUACAO", "FALSE"}});
    db.Insert("KPX_EMP_TINTERMITENTE_ACEI", {{"BDCODEMP", empresa}, {"BDCODCOL", kIntermitente}, {"BDCODCONTTI", 1},
                                             {"BDCODACEITETI", 1}, {"BDDATAACEITETI", TDateTime_VEK::FromYmd(2026, 3, 2)}});
    const std::string codigo = std::to_string(kIntermitente);

    constexpr const char* kTela = "TfrCalculoIndividualIntermitente";
    ASSERT_TRUE(mainWindow->OpenClass(kTela));
    QApplication::processEvents();
    TypeInto(kTela, "edCODCOL", codigo);
    TypeInto(kTela, "edREFFN", "032026");
    TypeInto(kTela, "edCODCONTTI", "1");
    // the call's payment date proposed, confirmed forwards into the grid
    TypeInto(kTela, "dtPagto", "10032026");
    auto* grade = Widget<QTableView>(kTela, "sgVerbas");
    ASSERT_NE(grade, nullptr);
    EXPECT_GE(grade->model()->rowCount(), 3) << "the call is calculated";
    ExpectFitsTheScreen(kTela);
    CabeEmCadaAba(kTela);
    ScreenPicture(kTela, {&View(kTela)});
    ConsultaDoPainel(kTela, "pnBaseINSSN", "TfrConsultaBasesFolhaInt");
    screens->Person([this, kTela] { FormDriver(Form(kTela)).Click("spOK"); });
    QApplication::processEvents();
    ASSERT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TFOLHAINT where BDCODCOL = ?", {kIntermitente}).AsInt32(), 1);
    Form(kTela).Close();
    QApplication::processEvents();

    // the hour raised to 66,00 from March by an agreement paid on 10/04/2026, after the call was paid
    db.Insert("KPX_EMP_TACCONV", {{"BDCODEMP", empresa}, {"BDCODACCONV", 1}, {"BDDESCACCONV", "Dissídio 2026"}, {"BDTIPOFC", 3},
                                  {"BDTPACCONV", "A"}, {"BDCODTPACCONV", 1}, {"BDPAGAMENTO", 2},
                                  {"BDDTEFACCONV", TDateTime_VEK::FromYmd(2026, 3, 1)},
                                  {"BDCOMPACCONV", TDateTime_VEK::FromYmd(2026, 4, 10)}});
    contrato.salario = M("66,00");
    contrato.dataAlteracao = TDateTime_VEK::FromYmd(2026, 3, 1);
    {
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TEmployeeWriter(t).Write(contrato, TReferencia_VEK(202603));
        t.Commit();
    }
    constexpr const char* kComp = "TfrCalculoIndFolhaCompInterm";
    constexpr const char* kDialogo = "TfrDadosFolhaComplementarIntermitente";
    ASSERT_TRUE(mainWindow->OpenClass(kComp));
    QApplication::processEvents();
    TypeInto(kComp, "edCODCOL", codigo);
    TypeInto(kComp, "edREFFN", "032026");
    TypeInto(kComp, "edDataPagFolhaComp", "10042026");
    bool viu = false;
    WhenModal([&](TForm& dialogo, TQtFormView& janela) {
        viu = dialogo.ClassName() == kDialogo;
        QApplication::processEvents();
        ExpectFitsTheScreen(janela, kDialogo);
        screens->Person([&dialogo] {
            FormDriver(dialogo).Pick("cbTipoFC", "3 - Acordo/convenção coletiva (dissídio)").Fill("edCODACCONV", "1");
        });
        QApplication::processEvents();
        ScreenPicture(kDialogo, {&View(kComp), &janela});
        qobject_cast<QToolButton*>(janela.WidgetOf(dynamic_cast<TControl*>(dialogo.FindComponent("spConfirmar"))))->click();
    });
    TypeInto(kComp, "edCODCONTTI", "1");
    EXPECT_TRUE(viu) << "a new complement is completed in its dialog first";
    ExpectFitsTheScreen(kComp);
    CabeEmCadaAba(kComp);
    ScreenPicture(kComp, {&View(kComp)});
    ConsultaDoPainel(kComp, "pnDescGRRF", "TfrConsultaBasesFolhaCompInt");
    const auto pergunta = AnswerNextMessageBox(QStringLiteral("Fechar sem gravar"));
    Form(kComp).Close();
}

// A self-employed contributor's service paid on the screen: the RPA in the grid, its bases.
TEST_F(DesktopTelasDoMesTest, TheServiceOfASelfEmployedContributor) {
    AutonomoComServico();
    constexpr const char* kTela = "TfrCalculoIndividualAutonomo";
    ASSERT_TRUE(mainWindow->TriggerMenuEntry(kTela));
    TypeInto(kTela, "edCODCOL", "9001");
    TypeInto(kTela, "edCodServ", "1");
    auto* grade = Widget<QTableView>(kTela, "sgVerbas");
    ASSERT_NE(grade, nullptr);
    EXPECT_GE(grade->model()->rowCount(), 3) << "the service, its INSS and IRRF";
    ExpectFitsTheScreen(kTela);
    ScreenPicture(kTela, {&View(kTela)});
    ConsultaDoPainel(kTela, "pnBaseINSSN", "TfrConsultaBasesAut");
    const auto pergunta = AnswerNextMessageBox(QStringLiteral("Fechar sem gravar"));
    Form(kTela).Close();
}

// The loose payroll with its type and date typed: its edits, grid and bases keep to the screen.
TEST_F(DesktopTelasDoMesTest, TheLoosePayrollOfAnEmployee) {
    constexpr const char* kTela = "TfrCalculoIndividualFolhaAvulsa";
    ASSERT_TRUE(mainWindow->TriggerMenuEntry(kTela));
    TypeInto(kTela, "edCODCOL", tatiana);
    ExpectFitsTheScreen(kTela);
    ScreenPicture(kTela, {&View(kTela)});
    Form(kTela).Close();
}

TEST_F(DesktopTelasDoMesTest, ThePaySlipsAndTheirPreview) {
    for (int col = 1; col <= 4; ++col) CalculaFolhaNormal(db, empresa, col);
    constexpr const char* kTela = "TfrRelatorioReciboFolha";
    ASSERT_TRUE(mainWindow->TriggerMenuEntry(kTela));
    // The window as the person sees it once it has settled on the screen.
    QApplication::processEvents();
    ExpectFitsTheScreen(kTela);
    ScreenPicture(kTela, {&View(kTela)});
    bool viu = false;
    WhenDialog(QStringLiteral("pmPreview"), [&](QDialog& previa) {
        viu = true;
        QApplication::processEvents();
        ScreenPicture(std::string(kTela) + "-previa", {&View(kTela), &previa});
        previa.reject();
    });
    Widget<QToolButton>(kTela, "spPreviaImpressao")->click();
    QApplication::processEvents();
    EXPECT_TRUE(viu);

    // The e-mail of the slips asks to whom, with which text and in which file type, over the screen.
    const std::filesystem::path chaves = MakeTempFolder();
    host.SetSetting("secrets.key_file", (chaves / "secrets.key").string());
    TDadosSMTP conta;
    conta.servidor = "smtp.padaria.com.br";
    conta.porta = 587;
    conta.usuario = "dp@padaria.com.br";
    conta.senha = SecretText("senha-do-smtp");
    conta.remetente = "dp@padaria.com.br";
    ConfiguracaoSMTP::Grava(db.Context(), host, ConfiguracaoSMTP::kSistemaFolha, conta);
    bool perguntou = false;
    WhenModal([&](TForm& envio, TQtFormView& janela) {
        perguntou = true;
        EXPECT_EQ(envio.ClassName(), "TfrEnvioEmailRelatorio");
        EXPECT_EQ(janela.windowTitle(), QStringLiteral("Enviar por e-mail"));
        QApplication::processEvents();
        ExpectFitsTheScreen(janela, "TfrEnvioEmailRelatorio");
        ScreenPicture(std::string(kTela) + "-email", {&View(kTela), &janela});
        janela.close();
    });
    Widget<QToolButton>(kTela, "spEnviarEmail")->click();
    QApplication::processEvents();
    EXPECT_TRUE(perguntou);
    std::filesystem::remove_all(chaves);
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
    TypeInto(kTela, "edCODCOL", tatiana);
    TypeInto(kTela, "edREFFN", "032026");
    bool viu = false;
    WhenModal([&](TForm& dialogo, TQtFormView& janela) {
        viu = dialogo.ClassName() == kDialogo;
        QApplication::processEvents();
        ExpectFitsTheScreen(janela, kDialogo);
        // the eSocial marks of the process fields are drawn as pictures
        auto* marca = janela.findChild<QLabel*>(QStringLiteral("imESOTipoProcesso"));
        ASSERT_NE(marca, nullptr);
        EXPECT_FALSE(marca->pixmap().isNull());
        ScreenPicture(kDialogo, {&View(kTela), &janela});
        qobject_cast<QToolButton*>(janela.WidgetOf(dynamic_cast<TControl*>(dialogo.FindComponent("spConfirmar"))))->click();
    });
    TypeInto(kTela, "edDataPagFolhaComp", "10042026");
    EXPECT_TRUE(viu);
    auto* grade = Widget<QTableView>(kTela, "sgVerbas");
    ASSERT_NE(grade, nullptr);
    EXPECT_GE(grade->model()->rowCount(), 2) << "the complement is calculated";
    ExpectFitsTheScreen(kTela);
    CabeEmCadaAba(kTela);
    ScreenPicture(kTela, {&View(kTela)});
    ConsultaDoPainel(kTela, "pnDescGRRF", "TfrConsultaBasesFolhaComp");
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
    ExpectFitsTheScreen(kCadastro);
    ScreenPicture(kCadastro, {&View(kCadastro)});
    Form(kCadastro).Close();
    constexpr const char* kTela = "TfrCalculoIndividualFolhaComp";
    ASSERT_TRUE(mainWindow->OpenClass(kTela));
    QApplication::processEvents();
    auto* impressoes = Widget<QToolButton>(kTela, "spImpressora");
    ASSERT_NE(impressoes, nullptr);
    EXPECT_EQ(impressoes->text().toStdString(), "Impressões");
    ExpectFitsTheScreen(kTela);
    ScreenPicture(kTela, {&View(kTela)});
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
        TypeInto(c.tela, "edReferencia", "032026");
        ExpectFitsTheScreen(c.tela);
        ScreenPicture(c.tela, {&View(c.tela)});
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

        QLineEdit* competencia = LineEdit(c.tela, "edReferencia");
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
        EXPECT_LE(View(c.consulta).sizeHint().height(), kUsableHeight);
        ScreenPicture(c.consulta, {&View(c.tela), &View(c.consulta)});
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
    TypeInto(kTela, "edCODCOL", tatiana);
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
        ExpectFitsTheScreen(kTela);
        ScreenPicture(std::string(kTela) + "-" + aba, {&View(kTela)});
    }
    ConsultaDoPainel(kTela, "pnBaseINSSFe", "TfrConsultaBasesFerias");
    const auto pergunta = AnswerNextMessageBox(QStringLiteral("Fechar sem gravar"));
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
    TypeInto(kTela, "edCODCOL", tatiana);
    TypeInto(kTela, "edREFFN", "03/2026");
    for (const auto& [item, tela] : {std::pair{"mmOrigemVerbas", "TfrConsultaOrigemVerbas"},
                                     std::pair{"mmAjusteManual", "TfrAjusteManualCalculo"},
                                     std::pair{"mmConsultaSequencial", "TfrConsultaSequencialCalc"}}) {
        SCOPED_TRACE(tela);
        auto* entrada = dynamic_cast<TMenuItem*>(Form(kTela).FindComponentDeep(item));
        ASSERT_NE(entrada, nullptr);
        screens->Person([entrada] { entrada->UserClick(); });
        QApplication::processEvents();
        ASSERT_NE(app->FindOpenForm(tela), nullptr);
        ExpectFitsTheScreen(tela);
        ScreenPicture(tela, {&View(kTela), &View(tela)});
        Form(tela).Close();
        QApplication::processEvents();
    }
    Form(kTela).Close();

    constexpr const char* kAdiantamento = "TfrCalculoIndividualAdiantamentoSalarial";
    ASSERT_TRUE(mainWindow->TriggerMenuEntry(kAdiantamento));
    TypeInto(kAdiantamento, "edCODCOL", tatiana);
    QLineEdit* data = LineEdit(kAdiantamento, "edREFFN");
    ASSERT_NE(data, nullptr);
    QTest::mouseClick(data, Qt::LeftButton);
    QTest::keyClick(data, Qt::Key_F9);
    QApplication::processEvents();
    constexpr const char* kConsulta = "TfrConsultaAdSal";
    ASSERT_NE(app->FindOpenForm(kConsulta), nullptr);
    ExpectFitsTheScreen(kConsulta);
    ScreenPicture(kConsulta, {&View(kAdiantamento), &View(kConsulta)});
    Form(kConsulta).Close();
    Form(kAdiantamento).Close();
}

// The month's invoices, casual work and special-contract periods, opened from the menu: each fits a
// laptop's screen (the acquisition kinds of the rural invoices have long descriptions) and is pictured.
// The collective vacation of the company with its start and days typed; the leave entry the
// payroll opens for an employee, with a suspension typed, and the consult of leaves it opens.
TEST_F(DesktopTelasDoMesTest, TheCollectiveVacationAndTheLeaveEntryWithItsConsult) {
    constexpr const char* kColetivas = "TfrCalculoGeralFerias";
    ASSERT_TRUE(mainWindow->TriggerMenuEntry(kColetivas));
    TypeInto(kColetivas, "edCODEMP", std::to_string(empresa));
    TypeInto(kColetivas, "edINIPERGOZOFE", "06072026");
    TypeInto(kColetivas, "edQTDGOZOFE", "20");
    EXPECT_EQ(LineEdit(kColetivas, "edFIMPERGOZOFE")->text(), QStringLiteral("25/07/2026"));
    ExpectFitsTheScreen(kColetivas);
    ScreenPicture(kColetivas, {&View(kColetivas)});
    Form(kColetivas).Close();

    constexpr const char* kTela = "TfrCalculoIndividualFolhaNormal";
    ASSERT_TRUE(mainWindow->TriggerMenuEntry(kTela));
    TypeInto(kTela, "edCODCOL", tatiana);
    TypeInto(kTela, "edREFFN", "03/2026");
    Widget<QToolButton>(kTela, "spSituacao")->click();
    QApplication::processEvents();
    constexpr const char* kSituacao = "TfrLancaSituacaoCalculo";
    ASSERT_NE(app->FindOpenForm(kSituacao), nullptr);
    TypeInto(kSituacao, "edCODSITAUX", "1");
    TypeInto(kSituacao, "edDATAINISEFIP", "02032026");
    TypeInto(kSituacao, "edDIASSIT", "30");
    ExpectFitsTheScreen(kSituacao);
    EXPECT_GE(View(kSituacao).width(), View(kSituacao).fontMetrics().horizontalAdvance(View(kSituacao).windowTitle()))
        << "the title is not cut";
    ScreenPicture(kSituacao, {&View(kTela), &View(kSituacao)});

    Widget<QToolButton>(kSituacao, "spConsulta")->click();
    QApplication::processEvents();
    constexpr const char* kConsulta = "TfrConsultaSituacoesFolha";
    ASSERT_NE(app->FindOpenForm(kConsulta), nullptr);
    // its fifteen columns scroll across a window the screen holds
    EXPECT_LE(View(kConsulta).width(), kUsableWidth);
    EXPECT_LE(View(kConsulta).height(), kUsableHeight);
    ScreenPicture(kConsulta, {&View(kTela), &View(kSituacao), &View(kConsulta)});
    Form(kConsulta).Close();
    Form(kSituacao).Close();
    Form(kTela).Close();
}

TEST_F(DesktopTelasDoMesTest, TheInvoiceCasualWorkAndContractPeriodScreensFit) {
    for (const char* tela : {"TfrLancamentoNotasFiscais", "TfrLancamentoNFCont", "TfrLancamentoNFCoop",
                             "TfrLancamentoNFProdRural", "TfrLancaTrabAvulsoNaoPortuario",
                             "TfrLancamentoTrabalhoVerdeAmarelo"}) {
        ASSERT_TRUE(mainWindow->TriggerMenuEntry(tela)) << tela;
        TypeInto(tela, "edCODEMP", std::to_string(empresa));
        ExpectFitsTheScreen(tela);
        ScreenPicture(tela, {&View(tela)});
        Form(tela).Close();
    }
}

// The rural-producer invoices report opened from the menu with two invoices of the month: its
// filters fit a laptop's screen, and so does the preview of its wide page, both pictured.
TEST_F(DesktopTelasDoMesTest, TheRuralInvoicesReportAndItsPreviewFit) {
    db.Insert("TTERCEIROS", {{"BDCODTER", 9701}, {"BDNOMTER", "João Produtor Rural"}, {"BDCPFCNPJTER", "12345678909"}});
    const struct {
        int chave;
        const char* nota;
        DbValue terceiro;
        const char* valor;
    } notas[] = {{1, "101", 9701, "10000"}, {2, "102", {}, "5000"}};
    for (const auto& n : notas)
        db.Insert("KPXF_EMP_TNFPRODRURAL",
                  {{"BDCODEMP", empresa}, {"BDCHAVE", n.chave}, {"BDREFNF", 202603}, {"BDNOTAFISCAL", n.nota}, {"BDSERIENF", "1"},
                   {"BDCODTER", n.terceiro}, {"BDEMISSAONF", TDateTime_VEK::FromYmd(2026, 3, 5)}, {"BDVALNF", Currency::Parse(n.valor)},
                   {"BDCODAQUIRUR", 1}, {"BDPERCFPASNF", Currency::Parse("1,2")}, {"BDPERCRAT", Currency::Parse("0,1")},
                   {"BDPERCTERC", Currency::Parse("0,2")}, {"BDTIPOLAN", 1}});
    constexpr const char* kTela = "TfrRelatorioNFFunrural";
    ASSERT_TRUE(mainWindow->TriggerMenuEntry(kTela));
    TypeInto(kTela, "edCODEMP", std::to_string(empresa));
    TypeInto(kTela, "edCompIni", "032026");
    ExpectFitsTheScreen(kTela);
    ScreenPicture(kTela, {&View(kTela)});

    bool viu = false;
    WhenDialog(QStringLiteral("pmPreview"), [&](QDialog& janela) {
        viu = true;
        EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Prévia - Relatório de notas Funrural - Período 03/2026 até 03/2026"));
        // The preview takes most of the screen it opens on, whatever its size.
        const QRect area = janela.screen()->availableGeometry();
        EXPECT_LE(janela.width(), std::min(kUsableWidth, area.width()));
        EXPECT_LE(janela.height(), area.height());
        ScreenPicture(std::string(kTela) + "-previa", {&View(kTela), &janela});
        janela.reject();
    });
    auto* previa = Widget<QToolButton>(kTela, "spPreviaImpressao");
    ASSERT_NE(previa, nullptr);
    previa->click();
    QApplication::processEvents();
    EXPECT_TRUE(viu);
    Form(kTela).Close();
}

// The vouchers, the fixed advances, the worksheet report, the mail settings, the apportionment, the
// hours bank and the health plans, opened from the menu with what a clerk types first, and the
// consults under them over a month of entries: each fits the screen and is pictured.
TEST_F(DesktopTelasDoMesTest, TheVouchersAdvancesApportionmentAndHoursBankScreensFit) {
    const int colaborador = std::stoi(tatiana);
    db.Insert("KPXF_EMP_TITINERARIO",
              {{"BDCODEMP", empresa}, {"BDCODITI", 1}, {"BDDESCITI", "Ônibus Centro"}, {"BDVALORTARIFA", Currency::Parse("5,00")}});
    db.Insert("KPXF_EMP_TAPVALTRANS", {{"BDCODEMP", empresa}, {"BDCODCOL", colaborador}, {"BDCODITI", 1},
                                       {"BDCOMPETENCIA", 202603}, {"BDQUANTIDADE", 44}, {"BDTPAPURACAO", 0}});
    const std::string mes = "032026";
    using Campos = std::vector<std::pair<const char*, std::string>>;
    for (const auto& [tela, campos] : std::vector<std::pair<const char*, Campos>>{
             {"TfrProcessoLancValeTransporte", {{"edCompetencia", mes}}},
             {"TfrRelatorioValeTransporte", {{"edCompetencia", mes}}},
             {"TfrProcessoLancValeRefeicao", {{"edCompetencia", mes}}},
             {"TfrRelatorioValeRefeicao", {{"edCompetencia", mes}}},
             {"TfrLancamentoAdSalFixo", {{"edCODCOL", tatiana}, {"edREFADSAL", mes}}},
             {"TfrRelatorioPlanilhaLancamentos", {{"edRefRel", mes}}},
             {"TfrConfiguracaoSMTP", {}},
             {"TfrLancamentoRateio", {{"edCODCOL", tatiana}, {"edREFRTV", mes}}},
             {"TfrLancamentoVerbasHistCol", {{"edCODCOL", tatiana}, {"edREFERENCIA", mes}}},
             {"TfrLancamentoBancoHoras", {{"edCODCOL", tatiana}, {"edREFERENCIA", mes}}},
             {"TfrProcessoPlanoSaude", {{"edCompetenciaInicial", mes}}}}) {
        SCOPED_TRACE(tela);
        // the health plans' process warns of the plans' settings as it opens
        const bool avisa = std::string_view(tela) == "TfrProcessoPlanoSaude";
        const auto aviso = avisa ? AnswerNextMessageBox(QStringLiteral("OK")) : nullptr;
        ASSERT_TRUE(mainWindow->TriggerMenuEntry(tela));
        for (const auto& [campo, texto] : campos) TypeInto(tela, campo, texto);
        if (std::string_view(tela) == "TfrLancamentoVerbasHistCol") {
            // the consult of the month's verbas, from the verba's field
            constexpr const char* kConsulta = "TfrConsultaVerbasHistCol";
            bool consultou = false;
            WhenModal([&, tela = tela](TForm& consulta, TQtFormView& janela) {
                consultou = consulta.ClassName() == kConsulta;
                ExpectFitsTheScreen(kConsulta);
                ScreenPicture(kConsulta, {&View(tela), &janela});
                QTest::keyClick(janela.focusWidget(), Qt::Key_Escape);
            });
            QLineEdit* verba = LineEdit(tela, "edCODVER");
            ASSERT_NE(verba, nullptr);
            QTest::mouseClick(verba, Qt::LeftButton);
            QTest::keyClick(verba, Qt::Key_F9);
            EXPECT_TRUE(consultou);
        }
        // an entry with a key typed asks whether to keep it as it closes: not kept
        const bool pergunta = std::string_view(tela) == "TfrLancamentoRateio";
        const auto descarta = pergunta ? AnswerNextMessageBox(QStringLiteral("Não")) : nullptr;
        ExpectFitsTheScreen(tela);
        ScreenPicture(tela, {&View(tela)});
        Form(tela).Close();
        QApplication::processEvents();
        for (const auto& resposta : {aviso, descarta}) {
            if (resposta) {
                EXPECT_TRUE(resposta->answered);
            }
        }
    }
    for (const char* consulta : {"TfrConsultaProcessoLancValeTransporte", "TfrConsultaLancamentoAdSalFixo",
                                 "TfrConsultaLancamentoRateio", "TfrConsultaLancamentosBancoHoras"}) {
        SCOPED_TRACE(consulta);
        screens->Person([this, consulta] { TPackages_Padrao_VEK::CarregaFormParamsObj(consulta, app.get(), TListaObj()); });
        QApplication::processEvents();
        ASSERT_NE(app->FindOpenForm(consulta), nullptr);
        ExpectFitsTheScreen(consulta);
        ScreenPicture(consulta, {&View(consulta)});
        Form(consulta).Close();
        QApplication::processEvents();
    }
}

// The self-employed services' screens with a service of the demo company open, and the
// company-wide runs of the month's other payrolls with their fields and filters: all keep to the
// screen; the complementary run's additional data too.
TEST_F(DesktopTelasDoMesTest, TheSelfEmployedServicesAndTheCompanyWideRunsFit) {
    AutonomoComServico();
    struct Caso {
        const char* tela;
        std::vector<std::pair<const char*, std::string>> campos;
    };
    const Caso casos[] = {
        {"TfrLancamentoServicoTerceiro", {{"edCODEMP", std::to_string(empresa)}, {"edCODTER", "9001"}, {"edCODSERV", "1"}}},
        {"TfrLancamentoServicoTercPeriodo", {{"edCODEMP", std::to_string(empresa)}, {"edCODTER", "9001"}}},
        {"TfrFiltroImportacaoLanServTercCSV", {}},
        {"TfrLancamentoVerbasServ", {{"edCODEMP", std::to_string(empresa)}, {"edCODTER", "9001"}, {"edCODSERV", "1"}}},
        {"TfrLancamentoVerbasContrato", {}},
        {"TfrCalculoGeralAutonomo", {{"edCODEMP", std::to_string(empresa)}, {"edInicioServicos", "01032026"}, {"edFimServicos", "31032026"}}},
        {"TfrCalculoGeralFolhaInt", {{"edCODEMP", std::to_string(empresa)}, {"edReferencia", "032026"}}},
        {"TfrCalculoGeralFolhaAvulsa", {{"edCODEMP", std::to_string(empresa)}}},
        {"TfrCalculoGeralFolhaComp", {{"edCODEMP", std::to_string(empresa)}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tela);
        ASSERT_TRUE(mainWindow->TriggerMenuEntry(c.tela));
        QApplication::processEvents();
        for (const auto& [campo, texto] : c.campos) TypeInto(c.tela, campo, texto);
        ExpectFitsTheScreen(c.tela);
        ScreenPicture(c.tela, {&View(c.tela)});
        if (std::string_view(c.tela) == "TfrCalculoGeralFolhaComp") {
            bool viu = false;
            WhenModal([&](TForm& dialogo, TQtFormView& janela) {
                viu = dialogo.ClassName() == "TfrDadosFolhaComplementarGeral";
                QApplication::processEvents();
                ExpectFitsTheScreen(janela, "TfrDadosFolhaComplementarGeral");
                ScreenPicture("TfrDadosFolhaComplementarGeral", {&View(c.tela), &janela});
                qobject_cast<QToolButton*>(janela.WidgetOf(dynamic_cast<TControl*>(dialogo.FindComponent("spCancelar"))))->click();
            });
            Widget<QToolButton>(c.tela, "spOutDados")->click();
            QApplication::processEvents();
            EXPECT_TRUE(viu) << "the additional data open from their button";
        }
        Form(c.tela).Close();
        QApplication::processEvents();
    }
}

// The accrual reports from the menu, the 13th's in its export model too, the PBM proportionality
// of the 13th and the two entries of zeroed accruals (opened here directly; a person reaches them
// from their run): each fits a laptop's screen and is pictured.
TEST_F(DesktopTelasDoMesTest, TheAccrualReportsZeroedAccrualsAndThePbmProportionalityFit) {
    for (const char* tela : {"TfrRelatorioProvisao13", "TfrRelatorioProvisaoFerias", "TfrProporc13PBM"}) {
        ASSERT_TRUE(mainWindow->TriggerMenuEntry(tela)) << tela;
        QApplication::processEvents();
        TypeInto(tela, "edCODEMP", std::to_string(empresa));
        ExpectFitsTheScreen(tela);
        ScreenPicture(tela, {&View(tela)});
        if (std::string_view(tela) == "TfrRelatorioProvisao13") {
            auto* modelo = View(tela).findChild<QComboBox*>(QStringLiteral("cbModelo"));
            ASSERT_NE(modelo, nullptr);
            // the person moves to the second model with the arrow key
            ASSERT_EQ(modelo->findText(QString::fromUtf8("Provisão de 13º Exportação")), modelo->currentIndex() + 1);
            QTest::keyClick(modelo, Qt::Key_Down);
            QApplication::processEvents();
            EXPECT_FALSE(Widget<QToolButton>(tela, "spExportaPDF")->isVisible()) << "the export model prints nothing";
            ExpectFitsTheScreen(tela);
            ScreenPicture(std::string(tela) + "-exportacao", {&View(tela)});
        }
        Form(tela).Close();
    }
    for (const char* tela : {"TfrProcessoProvisao13Zerado", "TfrProcessoProvisaoFeriasZerado"}) {
        ASSERT_TRUE(mainWindow->OpenClass(tela)) << tela;
        QApplication::processEvents();
        TypeInto(tela, "edCODEMP", std::to_string(empresa));
        ExpectFitsTheScreen(tela);
        ScreenPicture(tela, {&View(tela)});
        Form(tela).Close();
    }
}

// The month of some employees calculated, then its consult opened from the company-wide run's
// screen: the company, one employee and her competence opened in the tree show the verbas and the
// totals, on a 1366x768 screen.
TEST_F(DesktopTelasDoMesTest, TheConsultOfTheMonthBrowsedDownToAnEmployee) {
    for (int col : {1, 2, 3, std::stoi(tatiana)}) CalculaFolhaNormal(db, empresa, col);
    constexpr const char* kTela = "TfrCalculoGeralFolhaNormal";
    ASSERT_TRUE(mainWindow->TriggerMenuEntry(kTela));
    TypeInto(kTela, "edReferencia", "032026");
    auto* consultar = Widget<QToolButton>(kTela, "spConsulta");
    ASSERT_NE(consultar, nullptr);
    ASSERT_TRUE(consultar->isVisible());
    consultar->click();
    QApplication::processEvents();
    constexpr const char* kConsulta = "TfrConsultaFolhaNormal";
    ASSERT_NE(app->FindOpenForm(kConsulta), nullptr);
    auto* arvore = Widget<QTreeWidget>(kConsulta, "tvGrupos");
    ASSERT_NE(arvore, nullptr);
    // each level as a person opens it: the item chosen, then expanded
    auto abre = [&](QTreeWidgetItem* pai, const QString& inicio) -> QTreeWidgetItem* {
        const int n = pai != nullptr ? pai->childCount() : arvore->topLevelItemCount();
        for (int i = 0; i < n; ++i) {
            QTreeWidgetItem* item = pai != nullptr ? pai->child(i) : arvore->topLevelItem(i);
            if (!item->text(0).startsWith(inicio)) continue;
            const QString texto = item->text(0);
            arvore->setCurrentItem(item);
            QApplication::processEvents();
            // the tree is drawn again from the model: the item is found anew by its text
            QTreeWidgetItem* atual = arvore->currentItem();
            if (atual == nullptr || atual->text(0) != texto) return nullptr;
            atual->setExpanded(true);
            QApplication::processEvents();
            return arvore->currentItem();
        }
        return nullptr;
    };
    QTreeWidgetItem* noEmpresa = abre(nullptr, QString::number(empresa) + QStringLiteral(" - "));
    ASSERT_NE(noEmpresa, nullptr);
    QTreeWidgetItem* noColaborador = abre(noEmpresa, QString::fromStdString(tatiana) + QStringLiteral(" - "));
    ASSERT_NE(noColaborador, nullptr);
    QTreeWidgetItem* noMes = abre(noColaborador, QStringLiteral("03/2026"));
    ASSERT_NE(noMes, nullptr);
    auto* grade = Widget<QTableView>(kConsulta, "grGrid");
    ASSERT_NE(grade, nullptr);
    EXPECT_GE(grade->model()->rowCount(), 3) << "her verbas of the month";
    ExpectFitsTheScreen(kConsulta);
    ScreenPicture(kConsulta, {&View(kTela), &View(kConsulta)});
    Form(kConsulta).Close();
    QApplication::processEvents();
    Form(kTela).Close();

    // the other payrolls' consults as the menu opens them keep to the screen too
    for (const char* outra : {"TfrConsultaAd13Salario_Treeview", "TfrConsulta13Salario_Treeview",
                              "TfrconsultaComp13Salario_Treeview", "TfrConsultaAdiantamentoSalario_Treeview",
                              "TfrConsultaFolhaComplementar_Treeview", "TfrConsultaFolhaNormalPrevResc_Treeview",
                              "TfrConsultaCalculosIntermitenteTreeview", "TfrConsultaCalculosAutonomos",
                              "TfrConsultaFolhaAvulsa_Treeview", "TfrConsultaFolhaCompInterm_Treeview",
                              "TfrConsultaFeriasColetivas"}) {
        SCOPED_TRACE(outra);
        ASSERT_TRUE(mainWindow->TriggerMenuEntry(outra));
        QApplication::processEvents();
        ExpectFitsTheScreen(outra);
        ScreenPicture(outra, {&View(outra)});
        Form(outra).Close();
        QApplication::processEvents();
    }
}


// Her IR record browsed in its tree down to the kind of a payment, the entry opened from the tree on
// a row typed by hand and the row's alimony handed to her beneficiary, each pictured on a 1366x768
// screen; the entry and the alimony dialog keep to it.
TEST_F(DesktopTelasDoMesTest, TheIncomeTaxRecordTreeItsEntryAndTheAlimonyOfARowFit) {
    CalculaFolhaNormal(db, empresa, std::stoi(tatiana));
    db.Insert("KPXF_EMP_TFICHAIRRF", {{"BDCODEMP", empresa}, {"BDCODCOL", std::stoi(tatiana)}, {"BDCODFIR", 900},
                                      {"BDTIPOCALCFIR", 9000}, {"BDREFFIR", 202602}, {"BDREFIRFIR", 202603},
                                      {"BDDATAFIR", TDateTime_VEK::FromYmd(2026, 3, 5)}, {"BDBASEIRFIR", Currency::Parse("4000")},
                                      {"BDVALINSSFIR", Currency::Parse("400")}, {"BDVALIRFIR", Currency::Parse("150")},
                                      {"BDPENALIMFIR", Currency::Parse("300")}, {"BDVERCALCRRA", 0}});
    db.Insert("KPX_EMP_TCOLCON_BENEF",
              {{"BDCODEMP", empresa}, {"BDCODCOL", std::stoi(tatiana)}, {"BDCODBENEF", 1}, {"BDNOMEBENEF", "Júlia"}});
    constexpr const char* kArvore = "TfrConsultaFichaIRTreeview";
    ASSERT_TRUE(mainWindow->TriggerMenuEntry(kArvore));
    QApplication::processEvents();
    auto* arvore = Widget<QTreeWidget>(kArvore, "tvGrupos");
    ASSERT_NE(arvore, nullptr);
    // each level as a person opens it: the item chosen, then expanded
    auto abre = [&](QTreeWidgetItem* pai, const QString& inicio) -> QTreeWidgetItem* {
        const int n = pai != nullptr ? pai->childCount() : arvore->topLevelItemCount();
        for (int i = 0; i < n; ++i) {
            QTreeWidgetItem* item = pai != nullptr ? pai->child(i) : arvore->topLevelItem(i);
            if (!item->text(0).startsWith(inicio)) continue;
            const QString texto = item->text(0);
            arvore->setCurrentItem(item);
            QApplication::processEvents();
            QTreeWidgetItem* atual = arvore->currentItem();
            if (atual == nullptr || atual->text(0) != texto) return nullptr;
            atual->setExpanded(true);
            QApplication::processEvents();
            return arvore->currentItem();
        }
        return nullptr;
    };
    QTreeWidgetItem* no = abre(nullptr, QString::number(empresa) + QStringLiteral(" - "));
    ASSERT_NE(no, nullptr);
    no = abre(no, QString::fromStdString(tatiana) + QStringLiteral(" - "));
    ASSERT_NE(no, nullptr);
    no = abre(no, QStringLiteral("03/2026"));
    ASSERT_NE(no, nullptr);
    no = abre(no, QStringLiteral("Folha normal (FF)"));
    ASSERT_NE(no, nullptr);
    auto* grade = Widget<QTableView>(kArvore, "grGrid");
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(grade->model()->rowCount(), 1) << "the row typed by hand";
    ExpectFitsTheScreen(kArvore);
    ScreenPicture(kArvore, {&View(kArvore)});

    Widget<QToolButton>(kArvore, "spEditar")->click();
    QApplication::processEvents();
    constexpr const char* kFicha = "TfrCadFichaIR";
    ASSERT_NE(app->FindOpenForm(kFicha), nullptr);
    TypeInto(kFicha, "edCODFIR", "900");
    EXPECT_EQ(LineEdit(kFicha, "edPENALIMFIR")->text(), QStringLiteral("300,00"));
    ExpectFitsTheScreen(kFicha);
    ScreenPicture(kFicha, {&View(kArvore), &View(kFicha)});
    bool viu = false;
    WhenModal([&](TForm& pensao, TQtFormView& janela) {
        viu = pensao.ClassName() == std::string_view("TfrCadPensaoFichaIR");
        QApplication::processEvents();
        ExpectFitsTheScreen(janela, "TfrCadPensaoFichaIR");
        ScreenPicture("TfrCadPensaoFichaIR", {&View(kFicha), &janela});
        screens->Person([&pensao] { pensao.UserClose(); });
    });
    Widget<QToolButton>(kFicha, "spColaborador")->click();
    QApplication::processEvents();
    EXPECT_TRUE(viu) << "the alimony of the row opens over the entry";
    Form(kFicha).Close();
    QApplication::processEvents();
    Form(kArvore).Close();
}

// The month's guides, the GPS compensation entry and the register and consult of the tax codes as
// the clerk opens them from the menu: each keeps to the screen and is pictured.
TEST_F(DesktopTelasDoMesTest, TheMonthsGuideScreensAndTheCompensationEntryFit) {
    for (const char* tela : {"TfrProcessoGPS", "TfrProcessoGPSFunRural", "TfrProcessoCarneGPS", "TfrProcessoDarfIR",
                             "TfrProcessoDarfPIS", "TfrProcessoGRCS", "TfrProcessoGRCSPatronal", "TfrRelatorioGRCS",
                             "TfrProcessoGPSContratante", "TfrRelatorioAnualRais", "TfrLancamentoCompensacaoGPS",
                             "TfrCadImpostos", "TfrConsultaImpostos"}) {
        SCOPED_TRACE(tela);
        ASSERT_TRUE(mainWindow->TriggerMenuEntry(tela));
        ExpectFitsTheScreen(tela);
        ScreenPicture(tela, {&View(tela)});
        Form(tela).Close();
    }
}

}  // namespace
}  // namespace pm::test
