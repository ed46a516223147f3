// The vacation notice and receipt as a clerk prints them: the vacations the engine stored, their
// notice and return dates past weekends and holidays of the place, their totals to the cent, the
// copies, and the screens that open the receipt.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/dao/TSQLMGR.h"
#include "platform/paycontrols/calculo/TCalculo_Ferias.h"
#include "platform/paycontrols/calculo_Fixture.h"
#include "platform/report/ReportFiles.h"
#include "platform/staff/contract/TListasTrabalhoFolga.h"
#include "platform/staff/contract_Fixture.h"
#include "platform/staff/managers/TFuncoes_TFucMGR.h"
#include "platform/staff/managers/TRH_COLCONMGR.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TCheckListBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TComboReportSelect_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TListaObj.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/TString_Padrao_VEK.h"
#include "reports/RelatoriosUnits.h"
#include "reports/TDatasReciboFerias.h"
#include "reports/TRelEspelhoResumoFolhaMgr.h"
#include "reports/TfrRelatorioEspelhoResumoFolha.h"
#include "reports/TfrRelatorioReciboFerias.h"
#include "platform/veklink/ConfiguracaoSMTP.h"
#include "platform/veklink/TAcessoExclusivo.h"
#include "support/DbScreenTest.h"
#include "support/LocalReportPortal.h"
#include "support/LocalSmtpServer.h"
#include "support/MimeRecebido.h"
#include "support/TestCertificates.h"

namespace pm::test {
namespace local_reports_ReciboFeriasTest {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Reads a date written dd/mm/yyyy, so that the cases below can be checked against a calendar.
TDateTime_VEK D(const char* texto) { return TDateTime_VEK::Parse(texto); }

// Code of the one-third entry among the stored vacation entries;
// AOneThirdAtAnotherRateShowsItsPercentage uses it to change the rate of that entry alone.
constexpr int kTercoFerias = 90402;

// Company 1 in city 100 (state 10); Ana (1), 3.000,00 a month, admitted 03/02/2020; Bruno (2),
// 2.000,00. Vacations are stored by the vacation engine as the individual screen runs it.
class ReciboFerias : public DbScreenTest {
protected:
    static constexpr const char* kTela = "TfrRelatorioReciboFerias";
    // Starts from the seeded database rather than an empty one, because the engine runs for real
    // in these tests. Units and permission come before any test opens the screen.
    ReciboFerias() : DbScreenTest(TestDatabase::Content::Seeded) {
        for (const TPackageUnit& unit : RelatoriosUnits()) classes.RegisterUnit(unit);
        Grant(kTela, TPermissoes::Todas());
    }
    // The order follows the data: the city, the company, the company's link to the city, then the
    // employees of that company. Fixtures derived from this one call it first, because they need
    // the employees and the folder it makes.
    void SetUp() override {
        db.Insert("TCIDADE", {{"BDCODCID", 100}, {"BDNOMCID", "Campinas"}, {"BDCODUF", 10}});
        EmpresaDeTeste(db, 1, "Padaria Pão Quente");
        // Ties the company to city 100 after its row exists. The holiday that DatasReciboFerias
        // registers for city 100 counts for the employees through this link.
        db.Execute("update TEMPRESAS_REF set BDCODCID = 100 where BDCODEMP = 1");
        auto ana = FolhaNormalFixture::Colaborador(1, "3000,00");
        ana.nome = "Ana Souza";
        auto bruno = FolhaNormalFixture::Colaborador(2, "2000,00");
        bruno.nome = "Bruno Lima";
        for (const auto& c : {ana, bruno}) GravaColaborador(db, c);
        pasta = MakeTempFolder();
    }
    void TearDown() override { std::filesystem::remove_all(pasta); }

    // One vacation of the employee calculated and committed by the engine.
    void CalculaFerias(int colaborador, const char* iniAquis, int codigo, const char* inicio, const char* dias,
                       const char* abono = "0", int refAbono = 0, bool coletivas = false) {
        // Runs the engine for one employee in the order its calls need: setup, vacation data,
        // selection of the month, Execute, CommitCalculo. Tests that need a stored vacation go
        // through here, so the receipt is compared with real results and not with rows written by
        // hand.
        TTabelasCalculo tabelas;
        TParCalculo par = FolhaNormalFixture::ParametrosIndividual();
        TInconsistenciasCalc inconsistencias;
        auto motor = TCalculo_Ferias::Create(db.Context(), nullptr, "dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON", 0, 0);
        // Storing during the calculation is turned off; the result is stored by the CommitCalculo
        // that follows Execute.
        motor->pGravaCalculo(false);
        motor->SetInconsistencia(inconsistencias);
        TDadosCalculoFerias d;
        d.iniPerAquis = D(iniAquis);
        // The acquisition period is one year, both ends included: from 03/02/2025 it runs to
        // 02/02/2026.
        d.fimPerAquis = D(iniAquis).AddYears(1).AddDays(-1);
        d.codigo = codigo;
        // An empty start leaves the enjoyment unset, which stands for days sold without any
        // enjoyment; the month then has to come from refAbono.
        if (*inicio) d.iniGozo = D(inicio);
        d.diasGozo = M(dias);
        d.diasAbono = M(abono);
        d.refPagAbono = refAbono;
        d.coletivas = coletivas;
        motor->SetDadosFerias(d);
        // The calculation month is the one the enjoyment begins in, or the month of refAbono when
        // there is none. A start on 16/03/2026 gives 202603, and the engine gets the period from
        // 01/03 to 31/03/2026 even if the enjoyment ends in April.
        const TDateTime_VEK mes = *inicio ? D(inicio) : TReferencia_VEK(refAbono).GetPriDiaToDate();
        const TReferencia_VEK ref(mes.GetAnoMes());
        motor->Select_Calc(TSelecaoCalculo::DoColaborador(ref.GetAnoMesDB(), 1, colaborador)
                               .NoPeriodo(ref.GetPriDiaToDate(), ref.GetUltDiaToDate()),
                           tabelas, par);
        motor->Execute();
        motor->CommitCalculo();
        // Comparing the texts rather than a count makes a failure print what the engine complained
        // about. An ASSERT inside a helper leaves the helper only, so the test that called it goes
        // on.
        ASSERT_EQ(inconsistencias.Textos(), std::vector<std::string>{});
    }
    // The column name is joined to the SQL because a parameter can't stand for a column; the
    // values go as parameters. The acquisition period isn't part of the condition, so an employee
    // must not have the same code in two periods.
    Currency Gravado(int colaborador, const char* coluna, int codigo = 1) {
        return db.QueryValue(std::string("select ") + coluna + " from KPX_EMP_TFERIAS where BDCODEMP = 1 and BDCODCOL = ? and BDCODFE = ?",
                             {colaborador, codigo})
            .AsCurrency();
    }

    FormDriver Abre() { return FormDriver(*Open<TfrRelatorioReciboFerias>()); }
    // A form of another class throws std::bad_cast here.
    TfrRelatorioReciboFerias& Tela(FormDriver& d) { return dynamic_cast<TfrRelatorioReciboFerias&>(d.Form()); }
    // The enjoyment range of the screen's filter "Período de gozo".
    void Gozo(FormDriver& d, const char* de, const char* ate) {
        // The edit named for the acquisition period holds the start of whichever filter is chosen,
        // so it takes the first day of the enjoyment range here. The filter itself isn't picked:
        // the screen opens on "Período de gozo".
        d.Fill("edCODEMP", "1");
        d.Fill("edPeriodoAquisitivo", de).Fill("edPerFinal", ate);
    }
    // Exports with the filters on the screen and returns the text of the PDF, or an empty text
    // unless exactly one file came out. The file stays in the folder until TearDown. After a call,
    // Dados still holds the rows printed, which Datas reads.
    std::string Pdf(FormDriver& d) {
        d.Fill("edDiretorioExportacao", pasta.string());
        dialogs.ExpectStart(TMsgDlgType::mtInformation, "Arquivo gerado: ");
        d.Click("spExportaPDF");
        dialogs.VerifyAllShown();
        const auto& arquivos = Tela(d).ArquivosGerados();
        if (arquivos.size() != 1) return {};
        return PdfText(arquivos.front());
    }
    // A column of the principal rows, as dates "dd/mm/yyyy".
    std::vector<std::string> Datas(FormDriver& d, const char* coluna) {
        // One entry per printed row, in print order, so a vacation printed in two copies appears
        // twice. A null date becomes an empty text and keeps the positions aligned.
        std::vector<std::string> out;
        const DbRows& r = Tela(d).Dados();
        for (size_t i = 0; i < r.rows.size(); ++i) out.push_back(r.At(i, coluna).IsNull() ? "" : r.At(i, coluna).AsDate().ToString());
        return out;
    }
    // Calls a function of the report by name, with the key of one vacation: company 1, employee,
    // start of the acquisition period and code. Leaving the code out of the key would mix
    // vacations that share a period.
    Currency Funcao(FormDriver& d, const char* nome, int colaborador, const char* iniAquis, int codigo = 1) {
        return Tela(d).UserFunction(nome, {1, colaborador, D(iniAquis), codigo})->AsCurrency();
    }

    std::filesystem::path pasta;
};

// 30 days from Monday 16/03/2026 of 3.000,00: vacation 3.000,00 + one-third 1.000,00 = 4.000,00.
// INSS by the month's share (2026 table): March 2.133,33 -> 121,575 + 512,33 x 9 % = 167,6847 =
// 167,68; April 1.866,67 -> 121,575 + 245,67 x 9 % = 143,6853 = 143,69; 311,37 in all. IRRF: the
// legal base 3.688,63 is wholly reduced in 2026. Net 3.688,63. The enjoyment ends on Tuesday
// 14/04: he returns on Wednesday 15/04; 30 days before the start is Saturday 14/02, so the notice
// is dated Friday 13/02.
TEST_F(ReciboFerias, PrintsTheStoredVacationWithItsTotalsAndDatesToTheCent) {
    // The start is in March and the end in April, so the INSS is split between two months while
    // the receipt shows a single deduction.
    CalculaFerias(1, "03/02/2025", 1, "16/03/2026", "30");
    FormDriver d = Abre();
    EXPECT_EQ(d.Form().Caption(), "Recibo de férias");
    EXPECT_EQ(d.Text("cbFiltrarper"), "Período de gozo");
    EXPECT_EQ(Tela(d).lbPeriodoAquisitivo->Caption(), "Período inicial:");
    // The screen opens without a type of receipt, and a run without one is refused, so the tests
    // pick it before exporting.
    d.Pick("cbTipoReciboFerias", "Aviso e recibo");
    Gozo(d, "01032026", "31032026");
    const std::string texto = Pdf(d);
    // The report's functions are asked for in differing letter case, "Proventos", "descontos",
    // "LIQUIDO" and "Liquido", and all must answer. 4.000,00 - 311,37 = 3.688,63.
    EXPECT_EQ(Funcao(d, "Proventos", 1, "03/02/2025"), M("4000,00"));
    EXPECT_EQ(Funcao(d, "descontos", 1, "03/02/2025"), M("311,37"));
    EXPECT_EQ(Funcao(d, "LIQUIDO", 1, "03/02/2025"), M("3688,63"));
    EXPECT_EQ(Funcao(d, "Liquido", 1, "03/02/2025"), Gravado(1, "BDLIQUIDO")) << "the receipt's net is the stored one";
    EXPECT_EQ(Datas(d, "BDDATAAVISO"), std::vector<std::string>{"13/02/2026"});
    EXPECT_EQ(Datas(d, "BDDATARETORNO"), std::vector<std::string>{"15/04/2026"});
    EXPECT_THAT(texto, HasSubstr("AVISO DE FÉRIAS"));
    EXPECT_THAT(texto, HasSubstr("Data do aviso: 13/02/2026"));
    EXPECT_THAT(texto, HasSubstr("Retorno ao trabalho: 15/04/2026"));
    for (const char* total : {"Proventos: 4.000,00", "Descontos: 311,37", "Líquido: 3.688,63"}) EXPECT_THAT(texto, HasSubstr(total));
    EXPECT_THAT(texto, HasSubstr("1/3 constitucional de férias"));
    EXPECT_THAT(texto, HasSubstr("1.000,00"));
    // Company padded to five digits and the month of the range; the extension isn't part of this
    // name.
    EXPECT_THAT(Tela(d).ExportFileName(), "E00001_RECIBOFERIAS_032026");
}

// Two vacations of one employee paid on different dates: each receipt shows its own verbas.
// The period's first 15 days from Monday 02/03/2026, its other 15 from Monday 01/06/2026; each
// 1.500,00 + 500,00 of one-third.
TEST_F(ReciboFerias, TwoCopiesOfTwoVacationsEachWithItsOwnVerbasAndTheSameDates) {
    CalculaFerias(1, "03/02/2025", 1, "02/03/2026", "15");
    CalculaFerias(1, "03/02/2025", 2, "01/06/2026", "15");
    // The premise of the test: if both vacations were paid on one date, a receipt that looked its
    // entries up by payment date would still come out right and prove nothing.
    ASSERT_NE(db.QueryValue("select count(distinct BDDATAPAGFE) from KPX_EMP_TFERIAS").AsInt32(), 1);
    FormDriver d = Abre();
    d.Pick("cbTipoReciboFerias", "Aviso e recibo");
    Gozo(d, "01032026", "30062026");
    // Copies are made as rows: two vacations in two copies give the four rows checked below,
    // numbered in BDVIA.
    d.Fill("edVias", "2");
    Pdf(d);
    const DbRows& r = Tela(d).Dados();
    ASSERT_EQ(r.rows.size(), 4u);
    // The two copies of a vacation must come together, before the next vacation: 1/1, 1/2, 2/1,
    // 2/2 as code and copy.
    std::vector<std::pair<std::string, int>> ordem;
    for (size_t i = 0; i < r.rows.size(); ++i) ordem.emplace_back(r.At(i, "BDCODFE").AsString(), r.At(i, "BDVIA").AsInt32());
    EXPECT_EQ(ordem, (std::vector<std::pair<std::string, int>>{{"1", 1}, {"1", 2}, {"2", 1}, {"2", 2}}));
    const auto avisos = Datas(d, "BDDATAAVISO"), retornos = Datas(d, "BDDATARETORNO");
    // Both copies of a vacation have to carry the same dates, so rows 0 and 1 are compared, and
    // then 2 and 3.
    EXPECT_EQ(avisos[0], avisos[1]);
    EXPECT_EQ(avisos[2], avisos[3]);
    EXPECT_EQ(retornos[0], "17/03/2026") << "15 days from Monday 02/03 end on Monday 16/03";
    EXPECT_EQ(retornos[2], "16/06/2026") << "15 days from Monday 01/06 end on Monday 15/06";
    EXPECT_EQ(avisos[0], "30/01/2026") << "30 days before 02/03 is Saturday 31/01";
    EXPECT_EQ(avisos[2], "30/04/2026") << "30 days before 01/06 is Saturday 02/05, and Friday 01/05 is Labour Day";
    // Both vacations share the acquisition period, so the code alone tells them apart. A total of
    // 4.000,00 here would mean that the two were added together.
    for (int codigo : {1, 2}) {
        EXPECT_EQ(Funcao(d, "Proventos", 1, "03/02/2025", codigo), M("2000,00")) << codigo;
        EXPECT_EQ(Funcao(d, "Liquido", 1, "03/02/2025", codigo), Gravado(1, "BDLIQUIDO", codigo)) << codigo;
    }
}

// One PDF per employee, each with his own receipt only.
TEST_F(ReciboFerias, OnePdfPerEmployee) {
    CalculaFerias(1, "03/02/2025", 1, "16/03/2026", "30");
    CalculaFerias(2, "03/02/2025", 1, "16/03/2026", "20");
    FormDriver d = Abre();
    d.Pick("cbTipoReciboFerias", "Aviso e recibo");
    Gozo(d, "01032026", "31032026");
    d.Fill("edDiretorioExportacao", pasta.string());
    // The name is made of company, month, employee and his name, in that order, which keeps the
    // files of two employees apart in one folder.
    const auto ana = pasta / "1_202603_1_Ana Souza_RECFERIAS.pdf", bruno = pasta / "1_202603_2_Bruno Lima_RECFERIAS.pdf";
    // One box tells both files, a line for each, in the order of the employees.
    dialogs.Expect(TMsgDlgType::mtInformation, "Arquivo gerado: " + ana.string() + "\nArquivo gerado: " + bruno.string());
    d.Click("spExportaPDFColaborador");
    dialogs.VerifyAllShown();
    EXPECT_THAT(PdfText(ana), HasSubstr("Ana Souza"));
    EXPECT_THAT(PdfText(ana), Not(HasSubstr("Bruno Lima")));
    EXPECT_THAT(PdfText(bruno), HasSubstr("Bruno Lima"));
    // 20 days of 2.000,00: 1.333,33 + 444,44.
    EXPECT_THAT(PdfText(bruno), HasSubstr("Proventos: 1.777,77"));
    // Checked first because front() on an empty list is undefined.
    ASSERT_FALSE(Tela(d).ArquivosIndividuais().empty());
    // The two dates are the ends of the acquisition period written year first: 03/02/2025 and
    // 02/02/2026.
    EXPECT_THAT(Tela(d).ArquivosIndividuais().front(), ::testing::EndsWith("_20250203_20260202")) << "named by the period";
}

// Typing the employee fills the dates of his latest vacation, as the filter reads them; the
// filter relabels the start and shows the end only for the enjoyment range.
TEST_F(ReciboFerias, TheEmployeeTypedBringsHisLatestVacation) {
    // Two vacations of one acquisition period, so "latest" has to be decided by the enjoyment and
    // the code, not by the period.
    CalculaFerias(1, "03/02/2025", 1, "02/03/2026", "15");
    CalculaFerias(1, "03/02/2025", 2, "01/06/2026", "15");
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1");
    // The employee is typed before any type of receipt is chosen, and the screen answers with this
    // warning. After the type is picked the same employee is typed again, and only then are the
    // dates expected.
    dialogs.Expect(TMsgDlgType::mtWarning, "Item não selecionado");
    d.Fill("edCODCOLCON", "1");
    dialogs.VerifyAllShown();
    d.Pick("cbTipoReciboFerias", "Aviso e recibo");
    d.Fill("edCODCOLCON", "1");
    // The vacation of code 2 is the latest: 15 days from 01/06/2026 end on 15/06/2026.
    EXPECT_EQ(d.Text("edPeriodoAquisitivo"), "01/06/2026");
    EXPECT_EQ(d.Text("edPerFinal"), "15/06/2026");
    d.Pick("cbFiltrarper", "Período aquisitivo");
    // After the combo is changed and left, the same edit holds the start of the acquisition
    // period, 03/02/2025, where it held 01/06/2026 before. The code 2 is filled too, as the start
    // alone fits both vacations.
    d.Focus("cbFiltrarper").Tab();
    EXPECT_EQ(Tela(d).lbPeriodoAquisitivo->Caption(), "Período aquisitivo:");
    EXPECT_FALSE(d.Visible("edPerFinal"));
    EXPECT_EQ(d.Text("edPeriodoAquisitivo"), "03/02/2025");
    EXPECT_EQ(d.Text("edCodigoFerias"), "2");
    d.Pick("cbFiltrarper", "Férias coletivas");
    EXPECT_EQ(Tela(d).lbPeriodoAquisitivo->Caption(), "Início de gozo:");
    // A collective vacation is searched by its first day, so the code of one employee's vacation
    // must not stay behind in the filter.
    EXPECT_EQ(d.Text("edCodigoFerias"), "");
    // The notice alone has no INSS to show.
    d.Check("ckAliquotaEfetiva", true);
    // Ticked beforehand on purpose: going to the notice alone must clear the tick as well as
    // disable the box, or a hidden choice would remain in force.
    d.Pick("cbTipoReciboFerias", "Somente aviso");
    EXPECT_FALSE(d.Enabled("ckAliquotaEfetiva"));
    EXPECT_FALSE(d.Get<TCheckBox>("ckAliquotaEfetiva").Checked());
}

// Each employee gets his own receipt at his registered address, through a local SMTP server.
class ReciboFeriasEmail : public ReciboFerias {
protected:
    // The base comes first, since the key file goes into its folder and the address into the row
    // of an employee it stored. The server is then started, and the account the screen will read
    // is stored with the same user and password the server accepts.
    void SetUp() override {
        ReciboFerias::SetUp();
        servidor = std::make_unique<LocalSmtpServer>(certificados, LocalSmtpServer::Modo::StartTls);
        servidor->Credenciais("dp@padaria.com.br", "senha-smtp-7");
        // The key file setting is in place before Grava is called, so the account is stored, and
        // later read, with a key from this test's own folder.
        host.SetSetting("secrets.key_file", (pasta / "secrets.key").string());
        host.SetSetting("https.ca_file", certificados.CaFile().string());
        TDadosSMTP conta;
        conta.servidor = "localhost";
        // The port is asked of the running server, so the account can't be stored before the
        // server exists.
        conta.porta = servidor->Porta();
        conta.usuario = "dp@padaria.com.br";
        conta.senha = SecretText("senha-smtp-7");
        conta.remetente = "dp@padaria.com.br";
        ConfiguracaoSMTP::Grava(db.Context(), host, ConfiguracaoSMTP::kSistemaFolha, conta);
        // Ana alone gets an address. Bruno is left without one so that a single run shows both a
        // receipt sent and one that can't be.
        db.Execute("update KPX_EMP_TCOLCON_CAD set BDEMAILCOL = 'ana@padaria.com.br' where BDCODCOL = 1");
    }
    // Declared before the server because members are destroyed in reverse order: the certificates
    // outlive the server created from them.
    TestCertificates certificados;
    std::unique_ptr<LocalSmtpServer> servidor;
};

TEST_F(ReciboFeriasEmail, EachEmployeeGetsHisOwnReceipt) {
    CalculaFerias(1, "03/02/2025", 1, "16/03/2026", "30");
    CalculaFerias(2, "03/02/2025", 1, "16/03/2026", "20");
    FormDriver d = Abre();
    d.Pick("cbTipoReciboFerias", "Aviso e recibo");
    Gozo(d, "01032026", "31032026");
    // The handler confirms the e-mail window as it opens, without editing anything, so the text
    // checked below is the one the screen proposes.
    modals.On("TfrEnvioEmailRelatorio", [](FormDriver& e) { e.Click("btEnviar"); });
    // Bruno's missing address is listed and doesn't stop Ana's message; both outcomes are told
    // after the one click.
    dialogs.ExpectList({"E-mail não enviado: 1_202603_2_Bruno Lima não tem e-mail cadastrado."});
    dialogs.Expect(TMsgDlgType::mtInformation, "E-mail enviado para ana@padaria.com.br.");
    d.Click("spEnviarEmailColaborador");
    dialogs.VerifyAllShown();
    const auto recebidas = servidor->Mensagens();
    // Two receipts were selected and one message must arrive. An ASSERT, since element 0 is read
    // next.
    ASSERT_EQ(recebidas.size(), 1u);
    EXPECT_EQ(recebidas[0].para, std::vector<std::string>{"ana@padaria.com.br"});
    // Only the beginning of the body is compared; it must greet the employee by name, with the
    // line break as mail carries it.
    const std::string corpo = "Prezado(a) Ana Souza.\r\nSegue anexo o seu recibo de férias ";
    EXPECT_EQ(TextoMime(recebidas[0].dados).substr(0, corpo.size()), corpo);
    const auto arquivo = pasta / "recebido.pdf";
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // when PdfText opens it. The attachment is looked up by the name that the PDF per employee
    // also has.
    std::ofstream(arquivo, std::ios::binary) << AnexoMime(recebidas[0].dados, "1_202603_1_Ana Souza_RECFERIAS.pdf");
    EXPECT_THAT(PdfText(arquivo), HasSubstr("Líquido: 3.688,63"));
    EXPECT_THAT(PdfText(arquivo), Not(HasSubstr("Bruno Lima")));
}

// The filter group narrows the vacations by what the employee held when the enjoyment began: his
// union then, and the cost centre of his allocation in force.
TEST_F(ReciboFerias, TheFilterGroupKeepsTheVacationsOfTheUnionAndCostCentreAtTheEnjoyment) {
    db.Insert("KPX_BASE_TSINDTRAB", {{"BDCODSINTRAB", 5}, {"BDDESCSINTRAB", "Padeiros"}});
    db.Insert("KPX_BASE_TSINDTRAB", {{"BDCODSINTRAB", 6}, {"BDDESCSINTRAB", "Comerciários"}});
    // Without a condition on purpose: both employees begin in union 5, and the rows inserted next
    // move them from a given month on.
    db.Execute("update KPX_EMP_TCOL_VINC set BDCODSINTRAB = 5");
    // Bruno joins union 6 in April 2026, after his enjoyment began: still union 5 for this vacation.
    db.Execute("insert into KPX_EMP_TCOL_VINC (BDCODEMP, BDCODCOL, BDREFCOL, BDCODSINTRAB) values (1, 1, 202602, 6)");
    // Ana's change, 202602, comes before the enjoyment of March and counts; Bruno's, 202604, comes
    // after its start and doesn't. Reading the latest row for everyone would put both in union 6.
    db.Execute("insert into KPX_EMP_TCOL_VINC (BDCODEMP, BDCODCOL, BDREFCOL, BDCODSINTRAB) values (1, 2, 202604, 6)");
    db.Insert("TCENTROS", {{"BDCODCENTRO", 1}, {"BDNOME", "Centros da padaria"}});
    db.Insert("CENTROS_TPCC", {{"BDCODCENTRO", 1}, {"BDCODTPCC", 2}, {"BDNOMCTA", "Produção"}});
    // Bruno's allocation has been in force since January, so his vacation belongs to centre 2 when
    // it begins.
    db.Insert("KPXF_EMP_TPREPFN", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDORDEM", 1}, {"BDDATAENTRADA", D("01/01/2026")},
                                   {"BDCODCENTRO", 1}, {"BDCODTPCC", 2}});
    // Ana enters the same centre on 01/04/2026. Her enjoyment starts on 16/03 and lasts until
    // 14/04, so she must be left out: the first day decides, not the last.
    db.Insert("KPXF_EMP_TPREPFN", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDORDEM", 1}, {"BDDATAENTRADA", D("01/04/2026")},
                                   {"BDCODCENTRO", 1}, {"BDCODTPCC", 2}});
    CalculaFerias(1, "03/02/2025", 1, "16/03/2026", "30");
    CalculaFerias(2, "03/02/2025", 1, "16/03/2026", "20");
    FormDriver d = Abre();
    d.Pick("cbTipoReciboFerias", "Aviso e recibo");
    Gozo(d, "01032026", "31032026");
    // Exports with the filters now on the screen and returns the employees of the rows in print
    // order. Calling it again after each change of filter reuses the one screen.
    auto colaboradores = [&] {
        d.Fill("edDiretorioExportacao", pasta.string());
        dialogs.ExpectStart(TMsgDlgType::mtInformation, "Arquivo gerado: ");
        d.Click("spExportaPDF");
        dialogs.VerifyAllShown();
        std::vector<int> c;
        for (size_t i = 0; i < Tela(d).Dados().rows.size(); ++i) c.push_back(Tela(d).Dados().At(i, "BDCODCOL").AsInt32());
        return c;
    };
    d.Fill("edCODSINTRAB", "5");
    EXPECT_EQ(colaboradores(), std::vector<int>{2}) << "Ana was of union 6 in March";
    d.Fill("edCODSINTRAB", "6");
    EXPECT_EQ(colaboradores(), std::vector<int>{1});
    // The union is cleared before the centre is filled, because the filters would otherwise apply
    // together.
    d.Fill("edCODSINTRAB", "");
    d.Fill("edCODTPCC", "2");
    EXPECT_EQ(colaboradores(), std::vector<int>{2}) << "Ana's centre begins after her enjoyment";
    d.Fill("edCODTPCC", "");
    // With both edits empty the two employees come back, so neither filter leaves anything behind.
    EXPECT_EQ(colaboradores(), (std::vector<int>{1, 2}));
}

// The receipt names the function held in the month the enjoyment begins, not a later one.
TEST_F(ReciboFerias, TheFunctionIsTheOneOfTheEnjoymentsMonth) {
    db.Insert("KPX_FUNCOES_TFUC", {{"BDCODPLAFUC", 9}, {"BDCODTFUC", 901}, {"BDDESCTFUC", "Padeira"}});
    db.Insert("KPX_FUNCOES_TFUC", {{"BDCODPLAFUC", 9}, {"BDCODTFUC", 902}, {"BDDESCTFUC", "Confeiteira"}});
    // In force since January, and therefore the function of 03/2026.
    db.Insert("KPX_EMP_TCOL_VINCDIA", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDDATACOL", D("01/01/2026")}, {"BDCODPLAFUC", 9}, {"BDCODTFUC", 901}});
    CalculaFerias(1, "03/02/2025", 1, "16/03/2026", "30");
    // Added after the calculation and dated 01/04/2026, within the enjoyment that runs to 14/04. A
    // receipt that read the function at the end of the vacation, or the latest one, would print
    // "Confeiteira".
    db.Insert("KPX_EMP_TCOL_VINCDIA", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDDATACOL", D("01/04/2026")}, {"BDCODPLAFUC", 9}, {"BDCODTFUC", 902}});
    FormDriver d = Abre();
    d.Pick("cbTipoReciboFerias", "Aviso e recibo");
    Gozo(d, "01032026", "31032026");
    const std::string texto = Pdf(d);
    EXPECT_THAT(texto, HasSubstr("Função: Padeira"));
    EXPECT_THAT(texto, Not(HasSubstr("Confeiteira")));
}

// The notice alone lists the vacations planned and not calculated yet too; a notice date typed on
// the plan is the one printed, also once the vacation is calculated.
TEST_F(ReciboFerias, TheNoticeListsPlannedVacationsAndTheTypedNoticeDate) {
    CalculaFerias(1, "03/02/2025", 1, "16/03/2026", "30");
    // The plan has the key of the calculated vacation: same company, employee, period start and
    // code. The two must give one row, not two, and the typed 10/02/2026 replaces the 13/02/2026
    // that the calendar rule gives.
    db.Insert("KPX_EMP_TFERIAS_PROG", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDINIPERAQUISFE", D("03/02/2025")}, {"BDCODFE", 1},
                                       {"BDINIPERGOZOFE", D("16/03/2026")}, {"BDFIMPERGOZOFE", D("14/04/2026")},
                                       {"BDDATAAVISO", D("10/02/2026")}});
    // Bruno's vacation is planned only: 20 days from Monday 23/03/2026, ending on Saturday 11/04.
    db.Insert("KPX_EMP_TFERIAS_PROG", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDINIPERAQUISFE", D("03/02/2025")}, {"BDCODFE", 1},
                                       {"BDFIMPERAQUISFE", D("02/02/2026")}, {"BDINIPERGOZOFE", D("23/03/2026")},
                                       {"BDFIMPERGOZOFE", D("11/04/2026")}, {"BDQTDGOZOFE", M("20")}});
    FormDriver d = Abre();
    // The notice alone needs the differentiated model; RefusesWhatCannotBePrinted shows the
    // message the standard one gives.
    d.Pick("cbTipoReciboFerias", "Somente aviso").Pick("cbModelo", TfrRelatorioReciboFerias::kModeloDiferenciado);
    Gozo(d, "01032026", "31032026");
    const std::string texto = Pdf(d);
    EXPECT_THAT(texto, HasSubstr("Bruno Lima"));
    // 30 days before Monday 23/03 is Saturday 21/02: the notice is dated Friday 20/02.
    EXPECT_EQ(Datas(d, "BDDATAAVISO"), (std::vector<std::string>{"10/02/2026", "20/02/2026"}));
    // Ana returns on the day after Tuesday 14/04. Bruno's vacation ends on Saturday 11/04, so he
    // returns on Monday 13/04, not on Sunday.
    EXPECT_EQ(Datas(d, "BDDATARETORNO"), (std::vector<std::string>{"15/04/2026", "13/04/2026"}));
    // The same filters with a type that includes the receipt: Bruno's planned vacation drops out,
    // and Ana's row keeps the date typed on her plan.
    d.Pick("cbTipoReciboFerias", "Aviso e recibo");
    Pdf(d);
    EXPECT_EQ(Datas(d, "BDDATAAVISO"), std::vector<std::string>{"10/02/2026"}) << "a receipt needs the calculation";
}

// An unattended run shows nothing: what it would tell a person is the run's message and joins its
// list, and no edit takes the focus.
TEST_F(ReciboFerias, AnUnattendedRunTellsItsTaskInsteadOfShowingBoxes) {
    FormDriver d = Abre();
    // Set directly, as a task would: the form is told to run without dialogs, gets its output
    // folder this way instead of through the edit, and the host is marked as a service.
    Tela(d).FProcessoRoboSemDlg = true;
    Tela(d).FDirProcessoRoboSemDlg = pasta.string();
    host.SetServiceZorel(true);
    d.Pick("cbTipoReciboFerias", "Aviso e recibo");
    // No vacation was calculated in this test, so the range is valid and empty.
    Gozo(d, "01032026", "31032026");
    // The focus is parked on the company so that the last checks can tell whether a refused date
    // moved it.
    d.Focus("edCODEMP");
    d.Click("spExportaPDF");
    // The text a person would see in a box is left on the host for the task to read, and the
    // screen's own list gets one entry for it.
    EXPECT_EQ(host.FMensagemInconsistencia(), "Não há dados a serem impressos!");
    ASSERT_EQ(Tela(d).Inconsistencias_Padrao_Rel->Count(), 1);
    // As a task fills it: no edit is left.
    Tela(d).edPeriodoAquisitivo->SetText("31/02/2026");
    d.Focus("edCODEMP");
    d.Click("spExportaPDF");
    EXPECT_EQ(host.FMensagemInconsistencia(), "Data inválida!");
    EXPECT_EQ(d.FocusedName(), "edCODEMP");
    // Neither run had anything to print, so no file may be left in the folder the task reads.
    EXPECT_TRUE(std::filesystem::is_empty(pasta));
}

// The period button lists the employee's stored vacations, the latest first; the one chosen fills
// the start and the code. It is offered only for the acquisition period of a typed employee.
TEST_F(ReciboFerias, ThePeriodButtonListsTheEmployeesVacationsAndFillsTheChosenOne) {
    CalculaFerias(1, "03/02/2025", 1, "02/03/2026", "15");
    CalculaFerias(1, "03/02/2025", 2, "01/06/2026", "15");
    FormDriver d = Abre();
    // Still off, as the screen opens on the enjoyment filter and no employee is typed.
    EXPECT_FALSE(d.Enabled("sbConsFerias"));
    d.Fill("edCODEMP", "1");
    d.Pick("cbTipoReciboFerias", "Aviso e recibo");
    d.Pick("cbFiltrarper", "Período aquisitivo");
    d.Fill("edCODCOLCON", "1");
    ASSERT_TRUE(d.Enabled("sbConsFerias"));
    // Registered before the click that opens the window. An ASSERT failing inside the handler
    // leaves the handler only, before OK is clicked.
    modals.On("TfrSelecaoCodigos", [](FormDriver& s) {
        auto& lista = s.Get<TCheckListBox>("clCodigos");
        ASSERT_EQ(lista.Items().Count(), 2);
        // Item 0 is code 2, whose enjoyment begins on 01/06/2026. Both items have the same
        // acquisition period, so the code and the enjoyment are what let a person tell them apart.
        EXPECT_EQ(lista.Items()[0], "1 - 03/02/2025 a 02/02/2026, código 2, gozo de 01/06/2026 a 15/06/2026");
        // Item 1, the older vacation, is chosen because the typed employee already brings the
        // latest; picking item 0 could pass without the window doing anything.
        lista.UserToggle(1);
        s.Click("btOK");
    });
    d.Click("sbConsFerias");
    EXPECT_EQ(d.Text("edPeriodoAquisitivo"), "03/02/2025");
    // The code goes to 1 while the start stays at 03/02/2025, shared by both vacations.
    EXPECT_EQ(d.Text("edCodigoFerias"), "1");
    d.Pick("cbFiltrarper", "Período de gozo");
    EXPECT_FALSE(d.Enabled("sbConsFerias"));
}

// The receipts published on the report portal, played by a local HTTPS server that knows the
// installation's user and password.
class ReciboFeriasPortal : public ReciboFerias {
protected:
    // The base makes the folder that Configure receives and the employee whose vacation is
    // calculated last, so the order of these calls matters.
    void SetUp() override {
        ReciboFerias::SetUp();
        host.SetSetting("https.ca_file", certificados.CaFile().string());
        portal.Configure(host, pasta);
        CalculaFerias(1, "03/02/2025", 1, "16/03/2026", "30");
    }
    // The screen with type and range filled, one click away from publishing. The vacation was
    // already calculated in SetUp.
    FormDriver Pronta() {
        FormDriver d = Abre();
        d.Pick("cbTipoReciboFerias", "Aviso e recibo");
        Gozo(d, "01032026", "31032026");
        return d;
    }
    // The name the export gives company 1 for a range within 03/2026; it is expected both in the
    // messages and in what the portal receives.
    static constexpr const char* kArquivo = "E00001_RECIBOFERIAS_032026.pdf";
    // Declared before the portal, whose initialiser takes it: members are built in the order of
    // declaration.
    TestCertificates certificados;
    LocalReportPortal portal{certificados};
};

TEST_F(ReciboFeriasPortal, TheReceiptsArePublishedUnderTheTypeOfReceiptAndThePortalsNoticeIsShown) {
    FormDriver d = Pronta();
    // The second line of the box is the portal's own notice, which comes after the file has been
    // received.
    dialogs.Expect(TMsgDlgType::mtInformation,
                   std::string("Relatório publicado no portal: ") + kArquivo + ".\nRelatórios recebidos: 1");
    d.Click("spPublicar");
    dialogs.VerifyAllShown();
    // The upload is checked as the server received it: file name, type of receipt as its item,
    // company, and then the content read back as a PDF.
    const auto uploads = portal.Uploads();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].arquivo, kArquivo);
    EXPECT_EQ(uploads[0].item, "trfAvisoRecibo");
    EXPECT_EQ(uploads[0].empresa, "1");
    const auto arquivo = pasta / "publicado.pdf";
    std::ofstream(arquivo, std::ios::binary) << uploads[0].conteudo;
    EXPECT_THAT(PdfText(arquivo), HasSubstr("Líquido: 3.688,63"));
    EXPECT_EQ(portal.Notices(), 1);
    EXPECT_EQ(portal.Unauthorised(), 0);
    // The publication holds an exclusive access while it runs. A row left in this table would mean
    // that it was not given back.
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_TACESSO_EXCLUSIVO_DONO").AsInt32(), 0) << "the publication let go";
}

// Each failure is told as one, never as a publication: the portal refusing the file every time it
// is tried, a notice that speaks of an error, another workstation publishing at the time.
TEST_F(ReciboFeriasPortal, WhatWasNotPublishedIsToldAsAFailure) {
    FormDriver d = Pronta();
    // Refused twice and taken at the third attempt.
    portal.ScriptUploads({{500, R"({"mensagem": "Falha temporária"})"}, {200, R"({"mensagem": "ERRO ao gravar"})"}});
    // The second scripted answer has status 200 with an error in its message, and must count as a
    // refusal like the 500 before it. The script then has nothing left, and the third attempt is
    // taken.
    dialogs.Expect(TMsgDlgType::mtInformation,
                   std::string("Relatório publicado no portal: ") + kArquivo + ".\nRelatórios recebidos: 1");
    d.Click("spPublicar");
    dialogs.VerifyAllShown();
    EXPECT_EQ(portal.UploadAttempts(), 3);

    // Three refusals use up the attempts, since two were not enough to stop the run before. The
    // failure shows the portal's message with its status in brackets.
    portal.ScriptUploads({{500, R"({"mensagem": "Falha interna"})"}, {500, R"({"mensagem": "Falha interna"})"},
                          {500, R"({"mensagem": "Falha interna"})"}});
    dialogs.ExpectList({std::string("Relatório não publicado no portal: ") + kArquivo + ": Falha interna (500)"});
    d.Click("spPublicar");
    dialogs.VerifyAllShown();
    // The one notice is that of the first publication; a notice is asked for only after a file has
    // been taken.
    EXPECT_EQ(portal.Notices(), 1) << "no notice of nothing published";

    // The notice is split at its line breaks: the line that speaks of an error goes to the list of
    // failures and the other stays in the box. The file itself was received, so the publication is
    // still told.
    portal.ScriptNotice({200, "Relatórios recebidos: 1<br />ERRO: empresa sem contato para o aviso<br />"});
    dialogs.ExpectList({"ERRO: empresa sem contato para o aviso"});
    dialogs.Expect(TMsgDlgType::mtInformation,
                   std::string("Relatório publicado no portal: ") + kArquivo + ".\nRelatórios recebidos: 1");
    d.Click("spPublicar");
    dialogs.VerifyAllShown();

    // The uploads so far are counted, because the list runs on over the whole test.
    const size_t antes = portal.Uploads().size();
    // A second connection to the same database plays the other workstation.
    DbContext outra(db.Settings());
    TAcessoExclusivo outraEstacao(outra, TfrRelatorio_Padrao_VEK::kAcessoPublicacao, 9, "Carlos");
    // A false result is the successful one here: the access is now held by station 9, and the
    // publication below is refused because of it.
    ASSERT_FALSE(outraEstacao.Adquire());
    // Only the start is compared; what follows names the station that holds the access.
    dialogs.ExpectListStart({"A publicação no portal de relatórios está sendo feita na estação "});
    d.Click("spPublicar");
    dialogs.VerifyAllShown();
    EXPECT_EQ(portal.Uploads().size(), antes) << "nothing published while another publishes";
    EXPECT_EQ(portal.Unauthorised(), 0);
}

TEST_F(ReciboFeriasPortal, APortalNotSetUpOrAPasswordOthersMayReadPublishesNothing) {
    FormDriver d = Pronta();
    const std::filesystem::path senha = host.Setting("vekreport.password_file");
    // The read bits are added to those the file has, so the owner can still read it and only the
    // wider permission can be the cause of the refusal.
    std::filesystem::permissions(senha, std::filesystem::perms::group_read | std::filesystem::perms::others_read,
                                 std::filesystem::perm_options::add);
    dialogs.ExpectListStart({"Relatório não publicado no portal: o arquivo da senha do portal de relatórios " + senha.string() +
                             " (\"vekreport.password_file\") deve ser da conta que executa e legível só por ela (chmod 600)"});
    d.Click("spPublicar");
    dialogs.VerifyAllShown();
    // The file is still readable by others at this point, yet the message is about the address: a
    // portal that isn't set up is told before the password file is looked at.
    host.SetSetting("vekreport.url", "");
    dialogs.Expect(TMsgDlgType::mtWarning,
                   "O portal de relatórios não está configurado: informe \"vekreport.url\" no arquivo de configuração.");
    d.Click("spPublicar");
    dialogs.VerifyAllShown();
    // Neither run may contact the portal, not even for an attempt it would refuse.
    EXPECT_EQ(portal.UploadAttempts(), 0);
}

// The other two filters: the collective vacation enjoyed from a day, and the acquisition period
// (every company's, up to the workstation's month, when no company and no employee are typed).
TEST_F(ReciboFerias, TheCollectiveVacationOfADayAndTheVacationsOfAnAcquisitionPeriod) {
    // The last argument makes Ana's vacation collective; the two before it say that no days are
    // sold. Bruno's begins on the same day without that mark, so the day alone can't separate
    // them.
    CalculaFerias(1, "03/02/2025", 1, "16/03/2026", "30", "0", 0, true);
    CalculaFerias(2, "03/02/2025", 1, "16/03/2026", "20");
    FormDriver d = Abre();
    d.Pick("cbTipoReciboFerias", "Aviso e recibo");
    d.Fill("edCODEMP", "1");
    d.Pick("cbFiltrarper", "Férias coletivas");
    d.Fill("edPeriodoAquisitivo", "16032026");
    EXPECT_THAT(Pdf(d), HasSubstr("Ana Souza"));
    ASSERT_EQ(Tela(d).Dados().rows.size(), 1u) << "Bruno's vacation is no collective one";
    d.Fill("edCODEMP", "");
    d.Pick("cbFiltrarper", "Período aquisitivo");
    // Both acquisition periods begin on 03/02/2025, two days after the date typed. With company
    // and employee empty the date is the lower end of a range, not an exact match.
    d.Fill("edPeriodoAquisitivo", "01022025");
    Pdf(d);
    EXPECT_EQ(Tela(d).Dados().rows.size(), 2u) << "both periods start within 01/02/2025 and the workstation's month";
}

// A one-third paid at another rate shows it where the description says "1/3".
TEST_F(ReciboFerias, AOneThirdAtAnotherRateShowsItsPercentage) {
    CalculaFerias(1, "03/02/2025", 1, "16/03/2026", "30");
    // Changed after the calculation, so the amount stays as stored and the new rate can only show
    // in the description.
    db.Execute("update KPXF_EMP_TVERBAFE set BDREFAUXVFE = 50 where BDCODVER = ?", {kTercoFerias});
    FormDriver d = Abre();
    d.Pick("cbTipoReciboFerias", "Aviso e recibo");
    Gozo(d, "01032026", "31032026");
    const std::string texto = Pdf(d);
    // The rate takes the place of "1/3" and the rest of the description is kept.
    EXPECT_THAT(texto, HasSubstr("50,00% constitucional de férias"));
    EXPECT_THAT(texto, Not(HasSubstr("1/3 constitucional")));
}

// The person's mistakes stop the run with the screen's messages.
TEST_F(ReciboFerias, RefusesWhatCannotBePrinted) {
    CalculaFerias(1, "03/02/2025", 1, "16/03/2026", "30");
    FormDriver d = Abre();
    // No type chosen.
    Gozo(d, "01032026", "31032026");
    // The missing type is told before anything is searched: the range on the screen does hold a
    // vacation.
    dialogs.Expect(TMsgDlgType::mtWarning, "Este item não está cadastrado, por favor verifique.");
    d.Click("spPreviaImpressao");
    dialogs.VerifyAllShown();
    d.Pick("cbTipoReciboFerias", "Aviso e recibo");
    // Nothing in the range.
    Gozo(d, "01052026", "31052026");
    // May comes after the whole vacation, which runs from 16/03 to 14/04/2026, so this type of
    // receipt with this range finds nothing.
    dialogs.Expect(TMsgDlgType::mtInformation, "Não há dados a serem impressos!");
    d.Click("spPreviaImpressao");
    dialogs.VerifyAllShown();
    // The notice alone on the standard model.
    Gozo(d, "01032026", "31032026");
    d.Pick("cbTipoReciboFerias", "Somente aviso");
    // Takes the entries of type 1 off the stored vacation, keeping the vacation itself. The
    // message about the model is expected in that state, with the notice alone chosen and the
    // model never changed.
    db.Execute("delete from KPXF_EMP_TVERBAFE V where exists (select 1 from KPX_BASE_TVERBAS B where B.BDCODVER = V.BDCODVER "
               "and B.BDTIPOCODVER = 1)");
    dialogs.Expect(TMsgDlgType::mtInformation, "Para emitir somente o aviso de férias utilize o modelo ^Aviso e recibo diferenciado");
    d.Click("spPreviaImpressao");
    dialogs.VerifyAllShown();
    // A start that is no date: "Data inválida!", not an empty result.
    Tela(d).edPeriodoAquisitivo->SetText("31/02/2026");
    // The date is put into the edit by code and not typed, so the run itself has to refuse it:
    // February has no day 31.
    dialogs.Expect(TMsgDlgType::mtWarning, "Data inválida!");
    d.Click("spPreviaImpressao");
    dialogs.VerifyAllShown();
}

TEST_F(ReciboFerias, TheIntermittentEmployeeCannotHaveTheFullReceipt) {
    // Gives Bruno category 111, the one the message names. Ana keeps hers.
    db.Execute("update KPXF_EMP_TCOLCON_FGTSGPS set BDCATEGORIAESOCIAL = 111 where BDCODCOL = 2");
    FormDriver d = Abre();
    d.Pick("cbTipoReciboFerias", "Aviso, recibo e abono");
    d.Fill("edCODEMP", "1").Fill("edCODCOLCON", "2");
    // The filter and the dates are set on the controls directly, so nothing that typing would
    // bring in changes them.
    Tela(d).cbFiltrarper->SetItemIndex(1);
    Tela(d).edPeriodoAquisitivo->SetText("01/03/2026");
    Tela(d).edPerFinal->SetText("31/03/2026");
    // No vacation was calculated for Bruno, so this message instead of "Não há dados" shows that
    // the category is checked before the search.
    dialogs.Expect(TMsgDlgType::mtWarning,
                   "Não é possível visualizar este tipo de relatório para colaboradores com categoria ^eSocial 111 (^Contrato de "
                   "trabalho ^Intermitente).");
    d.Click("spPreviaImpressao");
    dialogs.VerifyAllShown();
}

// The calculation screens and the notice process open the receipt on their vacation.
TEST_F(ReciboFerias, OpenersHandTheirVacation) {
    // The opener's edits: another receipt screen's serve, of the same kinds.
    FormDriver origem = Abre();
    // The opener's controls are reused by the three cases below, which change only the edits whose
    // meaning differs. Each case opens its own receipt screen.
    auto& o = Tela(origem);
    o.edCODEMP->SetText("1");
    o.edCODCOLCON->SetText("1");
    {
        o.edPeriodoAquisitivo->SetText("03/02/2025");
        o.edCodigoFerias->SetText("1");
        // The first entry is the opener's name, which decides how the rest is read; then come
        // company, employee, start and code, by position.
        TListaObj lista;
        lista.AddString("TfrCalculoIndividualFerias");
        // The base class is named explicitly because a braced list of pointers to different kinds
        // of edit has no common type to be deduced.
        for (TObject* e : std::initializer_list<TObject*>{o.edCODEMP, o.edCODCOLCON, o.edPeriodoAquisitivo, o.edCodigoFerias})
            lista.Add(e);
        FormDriver d(*TPackages_Padrao_VEK::CarregaFormParamsObj(kTela, app.get(), lista));
        EXPECT_EQ(d.Text("edCODCOLCON"), "1");
        // Opened from the individual calculation, the third and fourth entries are the acquisition
        // period and the code, so the screen takes the filter that uses them.
        EXPECT_EQ(d.Text("cbTipoReciboFerias"), "Aviso, recibo e abono");
        EXPECT_EQ(d.Text("cbFiltrarper"), "Período aquisitivo");
        EXPECT_EQ(d.Text("edPeriodoAquisitivo"), "03/02/2025");
        EXPECT_EQ(d.Text("edCodigoFerias"), "1");
    }
    {
        // For the notice process the same two positions mean something else: the start of the
        // enjoyment and a number of days.
        o.edPeriodoAquisitivo->SetText("10/01/2025");
        o.edCodigoFerias->SetText("20");
        TListaObj lista;
        lista.AddString("TfrProcessoAvisoFerias");
        for (TObject* e : std::initializer_list<TObject*>{o.edCODEMP, o.edCODCOLCON, o.edPeriodoAquisitivo, o.edCodigoFerias})
            lista.Add(e);
        FormDriver d(*TPackages_Padrao_VEK::CarregaFormParamsObj(kTela, app.get(), lista));
        EXPECT_EQ(d.Text("cbTipoReciboFerias"), "Somente aviso");
        EXPECT_EQ(d.Text("cbModelo"), TfrRelatorioReciboFerias::kModeloDiferenciado);
        EXPECT_EQ(d.Text("cbFiltrarper"), "Período de gozo");
        EXPECT_EQ(d.Text("edPeriodoAquisitivo"), "10/01/2025");
        // 10/01/2025 plus 20 days gives 30/01/2025 as the end of the range.
        EXPECT_EQ(d.Text("edPerFinal"), "30/01/2025");
    }
    {
        // The general calculation hands over no vacation, just company and employee, and the list
        // may end there.
        TListaObj lista;
        lista.AddString("TfrCalculoGeralFerias");
        lista.Add(o.edCODEMP);
        lista.Add(o.edCODCOLCON);
        FormDriver d(*TPackages_Padrao_VEK::CarregaFormParamsObj(kTela, app.get(), lista));
        EXPECT_EQ(d.Text("cbTipoReciboFerias"), "Aviso, recibo e abono");
    }
}

// The notice and return dates of the cases a clerk meets, each computed by hand on the calendar.
class DatasReciboFerias : public ReciboFerias {};

TEST_F(DatasReciboFerias, NoticeAndReturnSkipRestDaysAndTheHolidaysOfThePlace) {
    db.Insert("KPX_BASE_TSINDTRAB", {{"BDCODSINTRAB", 5}, {"BDDESCSINTRAB", "Padeiros"}});
    db.Insert("KPX_BASE_TSINDTRAB", {{"BDCODSINTRAB", 6}, {"BDDESCSINTRAB", "Comerciários"}});
    // Bruno moved from union 5 to union 6 in 01/2025; union 6 keeps Monday 07/04/2025.
    db.Execute("update KPX_EMP_TCOL_VINC set BDCODSINTRAB = 5 where BDCODCOL = 2");
    // From 01/2025 Bruno's union is 6, well before his enjoyment of March. That makes 07/04 a
    // holiday for him, and 28/04 an ordinary Monday.
    db.Execute("insert into KPX_EMP_TCOL_VINC (BDCODEMP, BDCODCOL, BDREFCOL, BDCODSINTRAB) values (1, 2, 202501, 6)");
    // Four holidays, each tied to something different: city 100, the banks, union 6 and union 5.
    // Each is a Monday that follows the end of some case's enjoyment, so whether it counts decides
    // between that Monday and Tuesday.
    InsertHoliday(db, 9001, "Aniversário da cidade", D("14/04/2025"), "", 0, 100);
    InsertHoliday(db, 9002, "Feriado bancário", D("12/05/2025"), "", 0, 0, 0, true);
    InsertHoliday(db, 9003, "Dia do comerciário", D("07/04/2025"), "", 0, 0, 6);
    InsertHoliday(db, 9004, "Dia do padeiro", D("28/04/2025"), "", 0, 0, 5);
    // Carla (3) has Mondays off every other week from Monday 07/04/2025; Davi (4) works one day and
    // rests the next from Tuesday 01/04/2025, whatever the weekday.
    for (int c : {3, 4}) GravaColaborador(db, FolhaNormalFixture::Colaborador(c, "2000,00"));
    // Counting from 07/04/2025 every other week, the Mondays off are 07/04, 21/04, 05/05 and
    // 19/05. So 12/05 is worked, and 31/03 comes before the count begins.
    db.Insert("KPX_BASE_TQH", {{"BDCODPQUA", 1}, {"BDCODQH", 10}, {"BDDESCQH", "Segundas alternadas"}, {"BDFOLGASALTERNADAS", "TRUE"},
                               {"BDALTERAORDEMFOLGA", "FALSE"}, {"BDDTAINICIALFOLGA", D("07/04/2025")}, {"BDSEGUNDAFA", "TRUE"}});
    // One day worked and one day off from 01/04/2025: the odd days of April are worked and the
    // even ones are off, Saturdays and Sundays included.
    db.Insert("KPX_BASE_TQH", {{"BDCODPQUA", 1}, {"BDCODQH", 11}, {"BDDESCQH", "12x36"}, {"BDTIPOESCALA", 1},
                               {"BDESCALADIASTRAB", 1}, {"BDESCALADIASFOLGA", 1}});
    // Carla's count starts from the date in her chart, so her contract row leaves it null; Davi's
    // chart has none and his contract row gives it.
    for (auto [c, qh, inicio] : {std::tuple(3, 10, ""), std::tuple(4, 11, "01/04/2025")})
        db.Insert("KPX_EMP_TCOL_VINCDIA", {{"BDCODEMP", 1}, {"BDCODCOL", c}, {"BDDATACOL", D("01/01/2025")}, {"BDCODPQUA", 1},
                                           {"BDCODQH", qh}, {"BDDTAINICIALFOLGA", *inicio ? DbValue(D(inicio)) : DbValue()}});
    // One object answers all the cases, so whatever it keeps between calls must not carry over
    // from one employee to another.
    TDatasReciboFerias datas(db.Context(), nullptr);
    // Empty dates stand for no enjoyment at all, with refAbono giving the payment month.
    // `tipoEscala` is the type the vacation itself brings; the employee's own chart may still
    // change it.
    struct Caso {
        const char* caso;
        int colaborador;
        const char *inicio, *fim;
        int refAbono, tipoEscala;
        const char *aviso, *retorno;
        const char* escala = nullptr;  // the return the rotating schedule's days off give, when not `retorno`
    } casos[] = {
        {"enjoyment from Monday 03/03/2025: 30 days back is Saturday 01/02", 1, "03/03/2025", "01/04/2025", 0, 0, "31/01/2025",
         "02/04/2025"},
        {"an end on Friday returns on Monday", 1, "03/03/2025", "04/04/2025", 0, 0, "31/01/2025", "07/04/2025"},
        {"that Monday a city holiday: Tuesday", 1, "03/03/2025", "11/04/2025", 0, 0, "31/01/2025", "15/04/2025"},
        {"a bank holiday is worked", 1, "03/03/2025", "09/05/2025", 0, 0, "31/01/2025", "12/05/2025"},
        {"a schedule of type 1 returns the next day whatever it is", 1, "03/03/2025", "04/04/2025", 0, 1, "31/01/2025",
         "05/04/2025"},
        {"abono alone: the first day of its payment month", 1, "", "", 202403, 0, "01/03/2024", "01/03/2024"},
        {"the later union's holiday", 2, "03/03/2025", "04/04/2025", 0, 0, "31/01/2025", "08/04/2025"},
        {"the former union's holiday no longer", 2, "03/03/2025", "25/04/2025", 0, 0, "31/01/2025", "28/04/2025"},
        {"an alternate Monday off: Tuesday", 3, "03/03/2025", "04/04/2025", 0, 0, "31/01/2025", "08/04/2025"},
        {"the Monday of the other week is worked", 3, "03/03/2025", "09/05/2025", 0, 0, "31/01/2025", "12/05/2025"},
        {"the alternation counts from its start only", 3, "03/03/2025", "28/03/2025", 0, 0, "31/01/2025", "31/03/2025"},
        {"a rotating schedule returns the next day, Saturday, a worked day of the cycle", 4, "03/03/2025", "04/04/2025", 0, 0,
         "31/01/2025", "05/04/2025", "05/04/2025"},
        {"a rotating schedule's day off moves the return on", 4, "03/03/2025", "05/04/2025", 0, 0, "31/01/2025", "06/04/2025",
         "07/04/2025"},
    };
    // By reference, since the code below is taken from the element's position in the array.
    for (const Caso& c : casos) {
        TFeriasDatas f;
        f.empresa = 1;
        f.colaborador = c.colaborador;
        f.iniPerAquis = D("03/02/2024");
        // Several cases share the employee and the acquisition period, so the position serves as
        // the code and gives every case a key of its own.
        f.codigo = static_cast<int>(&c - casos);
        if (*c.inicio) f.iniGozo = D(c.inicio);
        if (*c.fim) f.fimGozo = D(c.fim);
        f.refPagAbono = c.refAbono;
        f.tipoEscala = c.tipoEscala;
        // The notice goes back 30 days from the start and then to the day before when it falls on
        // a day of rest: 03/03/2025 gives Saturday 01/02, and so Friday 31/01.
        const TDatasAvisoRetorno r = datas.Datas(f);
        EXPECT_EQ(r.aviso.ToString(), c.aviso) << c.caso;
        EXPECT_EQ(r.retorno.ToString(), c.retorno) << c.caso;
        // Davi's cases pass type 0 and must come back as 1, because his chart is a rotating one.
        // For the others the type comes back as it went in.
        EXPECT_EQ(r.tipoEscala, c.escala ? 1 : c.tipoEscala) << c.caso;
        // The second step, for rotating schedules: it moves the return past the cycle's days off.
        // An end on 05/04 returns on 06/04, an even day and so off, and becomes 07/04; 05/04 is
        // worked and stays. For ordinary schedules the date must not change.
        EXPECT_EQ(datas.fValidaDataRetornoEscala(f, r.retorno).ToString(), c.escala ? c.escala : c.retorno) << c.caso;
    }
}

// A run reads the schedules, rest days and functions of the whole company at once: each employee
// gets from them what his own reads give, before his first contract day, between two and after.
TEST_F(DatasReciboFerias, TheCompanysReadsAnswerAsEachEmployeesOwn) {
    // Employees 1 and 2 come from the base fixture. Like 5, they get no contract day in this test,
    // so the bulk reads also have to answer for employees without one.
    for (int c : {3, 4, 5}) GravaColaborador(db, FolhaNormalFixture::Colaborador(c, "2000,00"));
    db.Insert("KPX_BASE_TQH", {{"BDCODPQUA", 1}, {"BDCODQH", 10}, {"BDDESCQH", "Segundas alternadas"}, {"BDFOLGASALTERNADAS", "TRUE"},
                               {"BDALTERAORDEMFOLGA", "FALSE"}, {"BDDTAINICIALFOLGA", D("07/04/2025")}, {"BDSEGUNDAFA", "TRUE"}});
    db.Insert("KPX_BASE_TQH", {{"BDCODPQUA", 1}, {"BDCODQH", 11}, {"BDDESCQH", "12x36"}, {"BDTIPOESCALA", 1},
                               {"BDESCALADIASTRAB", 1}, {"BDESCALADIASFOLGA", 1}});
    // Chart 10 rests on Sunday and has no timetable on Saturday; chart 11 rests on Wednesday.
    for (auto [qh, dia, horario, dsr] : {std::tuple(10, 1, DbValue(1), true), std::tuple(10, 7, DbValue(), false),
                                         std::tuple(10, 2, DbValue(1), false), std::tuple(11, 4, DbValue(1), true)})
        db.Insert("KPX_BASE_TQH_DIAS", {{"BDCODPQUA", 1}, {"BDCODQH", qh}, {"BDDIASEMQH", dia}, {"BDCODQHH", horario}, {"BDDSR", dsr}});
    db.Insert("KPX_FUNCOES_TFUC", {{"BDCODPLAFUC", 9}, {"BDCODTFUC", 901}, {"BDDESCTFUC", "Padeira"}});
    db.Insert("KPX_FUNCOES_TFUC", {{"BDCODPLAFUC", 9}, {"BDCODTFUC", 902}, {"BDDESCTFUC", "Confeiteira"}});
    // Employee 3 moves from chart 10 to chart 11 and from one function to the other; 4 has chart 11
    // from March; 5 has no contract day of his own.
    for (auto [c, data, qh, funcao] : {std::tuple(3, "01/01/2025", 10, 901), std::tuple(3, "01/04/2025", 11, 902),
                                       std::tuple(4, "01/03/2025", 11, 901)})
        db.Insert("KPX_EMP_TCOL_VINCDIA", {{"BDCODEMP", 1}, {"BDCODCOL", c}, {"BDDATACOL", D(data)}, {"BDCODPQUA", 1}, {"BDCODQH", qh},
                                           {"BDCODPLAFUC", 9}, {"BDCODTFUC", funcao}});
    // The contracts' manager gives both the company-wide and the single reads of rest days. Charts
    // and functions are read once for company 1, before the loop, and then asked for every
    // employee and month.
    TRH_COLCONMGR contratos(db.Context(), nullptr, false);
    const TListasTrabalhoFolga::TQuadrosEmpresa quadros = TListasTrabalhoFolga::CarregaQuadros(db.Context(), 1);
    TFuncoes_TFucMGR carregadas(db.Context(), nullptr, false);
    carregadas.CarregaFuncoesEmpresa(1, false);
    // The months surround the changes: 202412 is before any contract day, 202502 has employee 3 on
    // his first chart, 202503 brings the first day of employee 4, 202504 the change of employee 3,
    // and 202506 comes after all of them.
    for (int competencia : {202412, 202502, 202503, 202504, 202506}) {
        const std::map<int, TDiasDescanso> descanso = contratos.GetDiasDeDescancoEmpresa(1, competencia);
        // The last day of the month, so a contract day that begins within the month already counts
        // for it.
        const TDateTime_VEK dia = TReferencia_VEK(competencia).GetUltDiaToDate();
        for (int c = 1; c <= 5; ++c) {
            const std::string caso = "employee " + std::to_string(c) + " in " + std::to_string(competencia);
            const TDiasDescanso proprio = contratos.GetDiasDeDescanco(1, c, competencia);
            const auto lido = descanso.find(c);
            // The company's map has no entry for an employee without a timetable, where the single
            // read returns a result marked semHorario. The two ways of saying it have to agree.
            EXPECT_EQ(lido == descanso.end(), proprio.semHorario) << caso;
            EXPECT_EQ(lido == descanso.end() ? std::vector<int>() : lido->second.dias, proprio.dias) << caso;
            // One query for the employee on this side and the charts already loaded on the next
            // line, over the same 120 days, so a change of chart within the window is compared
            // too.
            const TListasTrabalhoFolga a = TListasTrabalhoFolga::Carrega(db.Context(), 1, c, dia, dia.AddDays(120));
            const TListasTrabalhoFolga b = TListasTrabalhoFolga::DoQuadro(quadros, c, dia, dia.AddDays(120));
            EXPECT_EQ(a.EscalaRevezamento(), b.EscalaRevezamento()) << caso;
            EXPECT_EQ(a.FolgasAlternadas(), b.FolgasAlternadas()) << caso;
            EXPECT_EQ(a.DiasFolga(), b.DiasFolga()) << caso;
            EXPECT_EQ(a.DiasTrabalhados(), b.DiasTrabalhados()) << caso;
            // A manager made just for this call has nothing loaded and reads the employee's
            // function itself; `carregadas` answers from what it read for the company.
            EXPECT_EQ(carregadas.GetDescricaoFuncao(1, c, competencia, false),
                      TFuncoes_TFucMGR(db.Context(), nullptr, false).GetDescricaoFuncao(1, c, competencia, false))
                << caso;
        }
    }
    // The reads differ where the company's charts do.
    EXPECT_TRUE(TListasTrabalhoFolga::DoQuadro(quadros, 3, D("30/04/2025"), D("30/05/2025")).EscalaRevezamento());
    // The window reaches past the change of 01/04/2025, yet its first day still has chart 10: the
    // chart in force when the window begins decides. These fixed answers also keep the comparison
    // above from passing with both sides equally empty.
    EXPECT_FALSE(TListasTrabalhoFolga::DoQuadro(quadros, 3, D("31/03/2025"), D("30/05/2025")).EscalaRevezamento());
    // Employee 3 changes function on 01/04/2025, so April has the new one and February the old.
    EXPECT_EQ(carregadas.GetDescricaoFuncao(1, 3, 202504, false), "Confeiteira");
    EXPECT_EQ(carregadas.GetDescricaoFuncao(1, 3, 202502, false), "Padeira");
}

// The vacation kind of the payroll mirror: each vacation paid in the month, with the verbas and
// the net its engine stored; the summary adds them up.
TEST_F(ReciboFerias, ThePayrollMirrorOfVacationsShowsTheVacationsPaidInTheMonth) {
    // The fixture grants the receipt screen alone; the payroll mirror is another screen with a
    // permission of its own.
    Grant("TfrRelatorioEspelhoResumoFolha", TPermissoes::Todas());
    CalculaFerias(1, "03/02/2025", 1, "16/03/2026", "30");
    CalculaFerias(2, "03/02/2025", 1, "16/03/2026", "20");
    // The premise: the mirror selects by payment month, so both vacations must have been paid in
    // 03/2026.
    ASSERT_EQ(db.QueryValue("select count(*) from KPX_EMP_TFERIAS where BDREFPAGFE = 202603").AsInt32(), 2);
    auto* tela = Open<TfrRelatorioEspelhoResumoFolha>();
    FormDriver d(*tela);
    d.Pick("cbTipoFolha", "Férias").Fill("edCODEMP", "1").Fill("edREFFN", "032026").Fill("edDiretorioExportacao", pasta.string());
    // This screen's file name is fixed, without company or month, so it can be expected in full.
    const auto arquivo = pasta / "Espelho e resumo da folha.pdf";
    dialogs.Expect(TMsgDlgType::mtInformation, "Arquivo gerado: " + arquivo.string());
    d.Click("spExportaPDF");
    dialogs.VerifyAllShown();
    const std::string texto = PdfText(arquivo);
    EXPECT_THAT(texto, HasSubstr("Espelho e resumo de férias referente ao mês de MARÇO/2026"));
    for (int col : {1, 2}) {
        SCOPED_TRACE(col);
        // Each employee's block begins with code and name. The npos check comes first because
        // substr would throw for a position past the end.
        const size_t bloco = texto.find(col == 1 ? "1 - Ana Souza" : "2 - Bruno Lima");
        ASSERT_NE(bloco, std::string::npos) << texto;
        // The block runs from the name to 60 bytes past the next "Líquido:", enough to take in the
        // amount after the label. Searching inside it keeps the other employee's entries from
        // satisfying the checks.
        const std::string doBloco = texto.substr(bloco, texto.find("Líquido:", bloco) + 60 - bloco);
        TSQLMGR q(db.Context());
        // The expected entries are read from what the engine stored, with their descriptions, so
        // the check follows the engine and holds no amounts of its own.
        q.CommandText("select TV.BDDESCVER, V.BDVALVFE from KPXF_EMP_TVERBAFE V join KPX_BASE_TVERBAS TV on TV.BDCODVER = "
                      "V.BDCODVER where V.BDCODEMP = 1 and V.BDCODCOL = ?",
                      CommandMode::Open, {col});
        int verbas = 0;
        for (q.First(); !q.Eof(); q.Next(), ++verbas) {
            const std::string descricao = q.FN("BDDESCVER").AsString();
            const size_t onde = doBloco.find(descricao);
            ASSERT_NE(onde, std::string::npos) << descricao << "\n" << doBloco;
            // The amount has to be on the printed line of its own description, from there to the
            // line break; an equal amount elsewhere in the block doesn't count.
            EXPECT_THAT(doBloco.substr(onde, doBloco.find('\n', onde) - onde), HasSubstr(q.FN("BDVALVFE").AsCurrency().ToString(2)));
        }
        // Without this a query that returned no rows would skip the loop and pass. More than two
        // means that there is something besides salary and one-third.
        EXPECT_GT(verbas, 2);
        EXPECT_THAT(doBloco.substr(doBloco.find("Líquido:")), HasSubstr(Gravado(col, "BDLIQUIDO").ToString(2)));
    }
    // The summary is read from the report's dataset and not from the PDF, one row for the company,
    // and its net must be the exact sum of the two stored ones.
    const DbRows& totais = tela->Dados().Dataset("DadosFiltroResumoGeralEmpresa");
    ASSERT_EQ(totais.rows.size(), 1u);
    EXPECT_EQ(totais.At(0, "Total_Liquido").AsCurrency(), Gravado(1, "BDLIQUIDO") + Gravado(2, "BDLIQUIDO"));
    EXPECT_EQ(totais.At(0, "Qtd_Colaboradores").AsInt32(), 2);
}

}  // namespace
}  // namespace
}  // namespace pm::test
