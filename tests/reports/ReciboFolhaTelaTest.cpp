// The pay slip screen driven as a clerk drives it, over a month the engine calculated: company,
// competence, the folder, then the PDF, read back as a person reads it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include <set>
#include <tuple>

#include "platform/core/CpfCnpj.h"
#include "platform/core/Texts.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TCheckListBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TMenuItem.h"
#include "platform/ui/TNumeroVias_Padrao_VEK.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/TComboReportSelect_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TPackageUnit.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekmodule/TUnattendedRun.h"
#include "reports/RelatoriosUnits.h"
#include "reports/TViasReciboFolha.h"
#include "platform/dao/TSQLMGR.h"
#include "platform/paycontrols/calculo_Fixture.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportFiles.h"
#include "reports/TfrRelatorioReciboFolha.h"
#include "platform/veklink/ConfiguracaoSMTP.h"
#include "support/DbScreenTest.h"
#include "support/LocalReportPortal.h"
#include "support/LocalSmtpServer.h"
#include "support/MimeRecebido.h"
#include "support/TestCertificates.h"

namespace pm::test {
namespace {

// Drives the pay slip screen over a seeded database and reads back what it produces: PDF text and
// ink, preview pages, rows, spreadsheets, portal uploads and e-mails. The fixture stores one
// company, two employees and their calculated month of March 2026; a test adds its own rows, opens
// the screen, fills the fields and clicks. Expected amounts come from the stored calculation
// through `Linhas` and `Cabecalho`, so they follow the engine. An expected dialog is queued before
// the click that raises it and checked with `VerifyAllShown` afterwards. Files go to the temporary
// folder `pasta`, and a derived fixture adds a local mail server and the payroll's account.
class ReciboFolhaTela : public DbScreenTest {
protected:
    // The same name keys the rights granted to the user and opens the screen in an unattended run,
    // so it has to match the class name the screen is registered under.
    static constexpr const char* kTela = "TfrRelatorioReciboFolha";
    // All rights are granted before any screen opens. The test of the print right grants again
    // under the same name, and the later grant takes the place of this one.
    ReciboFolhaTela() : DbScreenTest(TestDatabase::Content::Seeded) { Grant(kTela, TPermissoes::Todas()); }
    void SetUp() override {
        // The company's name lives in a row dated by competence. The row of 202001 is the one in
        // force in March 2026 as long as a test adds no later one up to that month; the footer
        // test does exactly that.
        db.Execute("insert into TEMPRESAS (BDCODEMP, BDCNPJEMP) values (1, '11222333000181')");
        db.Insert("TEMPRESAS_REF", {{"BDCODEMP", 1}, {"BDREFEMP", 202001}, {"BDNOMEMP", "Padaria Pão Quente"}});
        // Ana carries what the optional lines of the slip need: an account with its digit, and
        // cost centre 2 of plan 1. Both are stored from the start but print only when their option
        // is ticked.
        auto ana = FolhaNormalFixture::Colaborador(1, "3000,00");
        ana.nome = "Ana Souza";
        ana.banco = 341;
        ana.agencia = 1234;
        ana.conta = "98765";
        ana.digitoConta = "4";
        ana.planoCentro = 1;
        ana.centroCusto = 2;
        // The plan and the centre are the ones Ana's record points to by code. Together they give
        // the text "2 - Produção" that the cost centre option prints.
        db.Insert("TCENTROS", {{"BDCODCENTRO", 1}, {"BDNOME", "Centros da padaria"}});
        db.Insert("CENTROS_TPCC", {{"BDCODCENTRO", 1}, {"BDCODTPCC", 2}, {"BDNOMCTA", "Produção"}});
        // The branch digit is kept here and not with the employee: the slip joins the code 1234
        // and the digit 5 as "1234-5".
        db.Insert("TBANCOS_AG", {{"BDCODBAN", 341}, {"BDCODAG", 1234}, {"BDCODAGBAN", "1234"}, {"BDCODAGBANDV", "5"}});
        // Bruno differs from Ana on purpose: another salary, two children and a union. The union
        // is what the filter tests use to tell him from her, since Ana is not given one here.
        auto bruno = FolhaNormalFixture::Colaborador(2, "7800,00");
        bruno.nome = "Bruno Lima";
        bruno.sindicato = 5;
        db.Insert("KPX_BASE_TSINDTRAB", {{"BDCODSINTRAB", 5}, {"BDDESCSINTRAB", "Sindicato dos padeiros"}});
        FolhaNormalFixture::Filhos(bruno, 2, 0);
        // Each employee is committed in a transaction of his own before the calculation below
        // runs. The registration is dated 202001, well before the month, so neither counts as
        // admitted in March.
        for (const auto& c : {ana, bruno}) {
            Transaction t(db.Context().Connection(), db.Context().WriteOptions());
            TEmployeeWriter(t).Write(c, TReferencia_VEK(202001));
            t.Commit();
        }
        // An overtime entry of 10,00 for Bruno in March. It has to be stored before the
        // calculation, which turns the month's entries into the lines the slip prints.
        db.Insert("KPXF_EMP_TPLANLANC", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDCODVER", verba::kHorasExtras50},
                                         {"BDDATALANC", TDateTime_VEK::FromYmd(2026, 3, 10)}, {"BDCOMPLANC", 202603},
                                         {"BDREFLANC", M("10,00")}});
        // Runs last, once the company, the employees and the entry are there. What it stores is
        // both what the screen prints and what `Linhas` and `Cabecalho` compare with; rows added
        // later reach the verbas only through another calculation, as the consigned loan test
        // does.
        for (int col : {1, 2}) CalculaFolhaNormal(db, 1, col);
        pasta = MakeTempFolder();
    }
    // Removes the folder with whatever the test left in it, including received attachments, debug
    // files and the mail key.
    void TearDown() override { std::filesystem::remove_all(pasta); }

    // Each stored line of an employee as the slip prints it: description and amount.
    std::vector<std::pair<std::string, std::string>> Linhas(int colaborador) {
        // Reads the stored verbas of company 1 in 202603 with their descriptions from the chart.
        // The query gives no order, so callers look each description up in the text or use the
        // number of lines, and do not rely on positions.
        TSQLMGR q(db.Context());
        q.CommandText("select TV.BDDESCVER, V.BDVALVFN from KPXF_EMP_TVERBAFN V join KPX_BASE_TVERBAS TV on "
                      "TV.BDCODVER = V.BDCODVER where V.BDCODEMP = 1 and V.BDCODCOL = ? and V.BDREFFN = 202603",
                      CommandMode::Open, {colaborador});
        std::vector<std::pair<std::string, std::string>> out;
        for (q.First(); !q.Eof(); q.Next()) out.emplace_back(q.FN("BDDESCVER").AsString(), q.FN("BDVALVFN").AsCurrency().ToString(2));
        return out;
    }
    // Reads one amount of the month's header row as text with two decimals. The column name is
    // joined into the statement because a column cannot be a parameter, so callers pass literal
    // column names; the employee goes as a parameter.
    std::string Cabecalho(int colaborador, const char* coluna) {
        return db.QueryValue(std::string("select ") + coluna + " from KPXF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDCODCOL = ? "
                                                                 "and BDREFFN = 202603",
                             {colaborador})
            .AsCurrency()
            .ToString(2);
    }
    // A freshly opened screen starts with the login competence and the choices this user saved
    // when he last closed it. A test therefore sets the fields it depends on.
    FormDriver Abre() { return FormDriver(*Open<TfrRelatorioReciboFolha>()); }
    // The company's payroll parameters from January 2026 protect its PDFs, or not.
    void ProtegePdfs(bool protege) {
        // Matching on company and competence makes repeated calls rewrite one row, so a test can
        // switch protection on and off. January 2026 is in force in March, whereas a row dated
        // April is not yet.
        db.Execute("update or insert into KPXF_BASE_TEMPPAR (BDCODEMP, BDREFEMP, BDSENHAARQEMP) values (1, 202601, ?) "
                   "matching (BDCODEMP, BDREFEMP)",
                   {protege ? 1 : 0});
    }
    // The month's slips exported as one PDF, as the clerk clicks it, into the folder typed.
    std::filesystem::path ExportaPdf(FormDriver& d) {
        // The name is built from the company in five digits, the kind of payroll and the month:
        // company 1 in 03/2026 gives "E00001_RECIBOFOLHANORMAL_032026.pdf". It holds for that
        // company, kind and month only, and a second export in the same test writes over the
        // first, so read the text before exporting again if both are needed.
        const auto arquivo = pasta / "E00001_RECIBOFOLHANORMAL_032026.pdf";
        // Queued before the click, because the dialog appears while the click is being handled.
        // The path in the message also proves that the typed folder was used.
        dialogs.Expect(TMsgDlgType::mtInformation, "Arquivo gerado: " + arquivo.string());
        d.Click("spExportaPDF");
        dialogs.VerifyAllShown();
        return arquivo;
    }

    std::filesystem::path pasta;
};

TEST_F(ReciboFolhaTela, TheMonthsSlipsAsOnePdfShowEachEmployeesLinesBasesAndNetPay) {
    FormDriver d = Abre();
    // One copy is asked for explicitly, which makes the page count below depend on the employees
    // alone.
    d.Fill("edCODEMP", "1").Fill("edREFFN", "032026").Fill("edVias", "1").Fill("edDiretorioExportacao", pasta.string());
    const auto arquivo = ExportaPdf(d);
    ASSERT_TRUE(std::filesystem::exists(arquivo));
    // Two employees, one copy and no more than one sheet of lines for each: 2 x 1 x 1 = 2 pages.
    EXPECT_EQ(PdfPages(arquivo), 2) << "one sheet per employee";
    const struct {
        int codigo;
        const char* nome;
    } colaboradores[] = {{1, "Ana Souza"}, {2, "Bruno Lima"}};
    // Pages are counted from 1 and the array from 0. The slips come in the order of the employee
    // codes, so page 1 is Ana's and page 2 Bruno's.
    for (int pagina = 1; pagina <= 2; ++pagina) {
        const auto& c = colaboradores[pagina - 1];
        SCOPED_TRACE(c.nome);
        const std::string texto = PdfText(arquivo, pagina);
        EXPECT_NE(texto.find("Padaria Pão Quente"), std::string::npos) << texto;
        EXPECT_NE(texto.find("Recibo de pagamento de salário"), std::string::npos);
        EXPECT_NE(texto.find("Competência: 03/2026"), std::string::npos);
        EXPECT_NE(texto.find(c.nome), std::string::npos);
        // The database holds digits without punctuation and the slip shows them masked: the
        // company's 11222333000181 is read as 11.222.333/0001-81.
        EXPECT_NE(texto.find("CPF: " + MaskCpf(FolhaNormalFixture::Cpf(c.codigo))), std::string::npos) << texto;
        EXPECT_NE(texto.find("CNPJ: 11.222.333/0001-81"), std::string::npos);
        const auto linhas = Linhas(c.codigo);
        // Without this floor an empty calculation would make the loop below check nothing and
        // pass.
        ASSERT_GE(linhas.size(), 3u);
        for (const auto& [descricao, valor] : linhas) {
            const size_t onde = texto.find(descricao);
            ASSERT_NE(onde, std::string::npos) << descricao << "\n" << texto;
            // Cuts the text from the description to the end of its line, so that the amount must
            // stand beside its own description and not somewhere else on the page. On a last line
            // without a line break the length becomes very large and `substr` stops at the end of
            // the text.
            const std::string linha = texto.substr(onde, texto.find('\n', onde) - onde);
            EXPECT_NE(linha.find(valor), std::string::npos) << linha;
        }
        EXPECT_NE(texto.find("R$ " + Cabecalho(c.codigo, "BDLIQUIDO")), std::string::npos) << texto;
        // The five bases come from the header row of the same employee. Since the page is read
        // alone, an amount that had slipped onto the other employee's sheet would be missed here.
        for (const char* base : {"BDSALBASEFN", "BDBINSSFN", "BDBFGTSFN", "BDFGTSFN", "BDBIRRFFN"})
            EXPECT_NE(texto.find(Cabecalho(c.codigo, base)), std::string::npos) << base;
        EXPECT_NE(texto.find("Via 1 de 1 - folha 1"), std::string::npos);
    }
}

// The first half checks copies of one employee in one file, the second the split into a file per
// employee. The same open screen serves both, so the fields left from the first half have to be
// reset in between.
TEST_F(ReciboFolhaTela, TwoCopiesOfOneEmployeeAndOnePdfPerEmployee) {
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edCODCOLCON", "2").Fill("edREFFN", "032026").Fill("edVias", "2");
    d.Fill("edDiretorioExportacao", pasta.string());
    const auto arquivo = ExportaPdf(d);
    // One employee in two copies on one sheet each gives two pages, numbered "1 de 2" and "2 de 2"
    // in that order.
    ASSERT_EQ(PdfPages(arquivo), 2);
    EXPECT_NE(PdfText(arquivo, 1).find("Via 1 de 2"), std::string::npos);
    EXPECT_NE(PdfText(arquivo, 2).find("Via 2 de 2"), std::string::npos);
    // Without a page number the whole file is read, so Ana is proved absent from both pages.
    EXPECT_EQ(PdfText(arquivo).find("Ana Souza"), std::string::npos) << "only the employee typed";

    // An empty employee field means everyone again. Each individual name holds company, month,
    // employee code, employee name and a suffix: "1_032026_2_Bruno Lima_RECSAL.pdf" is employee 2
    // of company 1 in March.
    d.Fill("edCODCOLCON", "").Fill("edVias", "1");
    const auto ana = pasta / "1_032026_1_Ana Souza_RECSAL.pdf", bruno = pasta / "1_032026_2_Bruno Lima_RECSAL.pdf";
    // The run reports all its files in one dialog, one line each, in the order of the slips, and
    // not in a dialog per file.
    dialogs.Expect(TMsgDlgType::mtInformation, "Arquivo gerado: " + ana.string() + "\nArquivo gerado: " + bruno.string());
    d.Click("spExportaPDFColaborador");
    dialogs.VerifyAllShown();
    EXPECT_NE(PdfText(ana).find("Ana Souza"), std::string::npos);
    EXPECT_EQ(PdfText(ana).find("Bruno Lima"), std::string::npos);
    EXPECT_NE(PdfText(bruno).find("Bruno Lima"), std::string::npos);
}

// A task presses the per-employee PDF, nobody watching: one whole slip per employee of the month in
// the task's folder, under the names the screen gives, every one listed as the run's files.
TEST_F(ReciboFolhaTela, PressedUnattendedThePerEmployeePdfWritesAndListsEachEmployeesSlip) {
    // The unattended run opens the screen by its class name, which works once the report units are
    // registered.
    for (const TPackageUnit& unit : RelatoriosUnits()) classes.RegisterUnit(unit);
    // The task's parameters use its own field names and the stored form of the competence, 202603,
    // where a clerk types 032026. No number of copies is given, so the single page checked below
    // also relies on the screen starting with one copy.
    const nlohmann::ordered_json valores = {{"cod_empresa", 1}, {"referencia", 202603}, {"diretorio_rel", pasta.string()}};
    TUnattendedRun execucao(*app, valores);
    execucao.Open(kTela);
    // The parameters reach the fields here, after the screen is open and before the button is
    // pressed; the button then works on the fields as it would for a clerk.
    execucao.Fill();
    const TUnattendedOutcome saida = execucao.Press("spExportaPDFColaborador");
    const auto ana = pasta / "1_032026_1_Ana Souza_RECSAL.pdf", bruno = pasta / "1_032026_2_Bruno Lima_RECSAL.pdf";
    EXPECT_TRUE(saida.concluded);
    // The list is compared whole and in order, so a missing, repeated or extra file fails.
    EXPECT_EQ(saida.arquivos, (std::vector<std::string>{ana.string(), bruno.string()}));
    // Each tuple pairs a file with the employee it must name and the one it must not, so swapped
    // contents are caught as well as mixed ones.
    for (const auto& [arquivo, nome, outro] : {std::tuple(ana, "Ana Souza", "Bruno Lima"), std::tuple(bruno, "Bruno Lima", "Ana Souza")}) {
        SCOPED_TRACE(nome);
        ASSERT_TRUE(std::filesystem::exists(arquivo));
        EXPECT_EQ(PdfPages(arquivo), 1);
        const std::string texto = PdfText(arquivo);
        EXPECT_NE(texto.find(nome), std::string::npos);
        EXPECT_EQ(texto.find(outro), std::string::npos);
        EXPECT_NE(texto.find("Competência: 03/2026"), std::string::npos);
    }
    // Counts what is really on disk: two entries mean that nothing besides the two slips, such as
    // a temporary file, stays in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pasta), std::filesystem::directory_iterator()), 2);
}

// Carla is registered but not calculated: her month is written by hand below, which fixes the
// number of lines and the total. With 13 lines and 12 to a sheet, the first sheet takes 12 and the
// second the last one.
TEST_F(ReciboFolhaTela, ALongSlipGoesOnToASecondSheetWithItsTotalsAtTheEnd) {
    auto carla = FolhaNormalFixture::Colaborador(3, "2000,00");
    carla.nome = "Carla Dias";
    {
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TEmployeeWriter(t).Write(carla, TReferencia_VEK(202001));
        t.Commit();
    }
    // A stored month of 13 earnings of 10,00: the model holds 12 lines a sheet.
    db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 3}, {"BDREFFN", 202603}, {"BDLIQUIDO", M("130,00")},
                                        {"BDSALBASEFN", M("2000,00")}});
    // Takes the first 13 codes of type 0 below 90000 in the seeded chart. Real codes are needed
    // because the stored lines get their descriptions from the chart.
    TSQLMGR verbas(db.Context());
    verbas.CommandText("select first 13 BDCODVER from KPX_BASE_TVERBAS where BDCODVER < 90000 and BDTIPOCODVER = 0 "
                       "order by BDCODVER",
                       CommandMode::Open);
    // One stored line of 10,00 for each code: 13 x 10,00 = 130,00, the net pay already put in the
    // header above. The two are written separately, so a change to the number of lines must change
    // the header too.
    for (verbas.First(); !verbas.Eof(); verbas.Next())
        db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", 1}, {"BDCODCOL", 3}, {"BDREFFN", 202603},
                                        {"BDCODVER", verbas.FN("BDCODVER").AsInteger()}, {"BDVALVFN", M("10,00")},
                                        {"BDTIPOCODVFN", 0}});
    // Fewer than 13 codes in the chart would leave the slip on one sheet, or with another total,
    // and the checks below would fail for the wrong reason.
    ASSERT_EQ(verbas.RecordCount(), 13);
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edCODCOLCON", "3").Fill("edREFFN", "032026").Fill("edDiretorioExportacao", pasta.string());
    const auto arquivo = ExportaPdf(d);
    ASSERT_EQ(PdfPages(arquivo), 2);
    const std::string primeira = PdfText(arquivo, 1), segunda = PdfText(arquivo, 2);
    // Both sheets belong to the same copy, so the copy stays "1 de 1" while the sheet number goes
    // from 1 to 2.
    EXPECT_NE(primeira.find("Via 1 de 1 - folha 1"), std::string::npos);
    EXPECT_NE(primeira.find("Continua na próxima folha"), std::string::npos);
    // The net pay caption must be missing on the first sheet: a total there could be taken for the
    // whole slip while lines still follow.
    EXPECT_EQ(primeira.find("Líquido a receber"), std::string::npos);
    EXPECT_NE(segunda.find("Via 1 de 1 - folha 2"), std::string::npos);
    EXPECT_NE(segunda.find("Carla Dias"), std::string::npos) << "every sheet says whose slip it is";
    EXPECT_NE(segunda.find("R$ 130,00"), std::string::npos) << "the totals of both sheets, once, at the end\n" << segunda;
    EXPECT_EQ(segunda.find("Continua na próxima folha"), std::string::npos);
}

// The two formats go through the same button and differ by the choice in the combo. The base name
// is the PDF's, and the format decides the extension.
TEST_F(ReciboFolhaTela, TheSlipsExportedAsASpreadsheetAndAsTextUnderTheExportName) {
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edREFFN", "032026").Fill("edDiretorioExportacao", pasta.string());
    const auto planilha = pasta / "E00001_RECIBOFOLHANORMAL_032026.xlsx";
    dialogs.Expect(TMsgDlgType::mtInformation, "Arquivo gerado: " + planilha.string());
    d.Pick("cbFormatoExportacao", "Planilha (XLSX)").Click("spExportar");
    dialogs.VerifyAllShown();
    bool temBruno = false;
    // A cell must equal the name exactly. The position is left open, so a change of the sheet's
    // layout does not break the test.
    for (const auto& [celula, texto] : XlsxCells(planilha)) temBruno = temBruno || texto == "Bruno Lima";
    EXPECT_TRUE(temBruno);
    const auto texto = pasta / "E00001_RECIBOFOLHANORMAL_032026.csv";
    dialogs.Expect(TMsgDlgType::mtInformation, "Arquivo gerado: " + texto.string());
    d.Pick("cbFormatoExportacao", "Texto separado por ponto e vírgula (CSV)").Click("spExportar");
    dialogs.VerifyAllShown();
    EXPECT_NE(ReadFile(texto).find("Ana Souza"), std::string::npos);
    // The net pay is compared as stored, with the currency sign before it, which shows that the
    // text export carries the slip's printed values.
    EXPECT_NE(ReadFile(texto).find("R$ " + Cabecalho(1, "BDLIQUIDO")), std::string::npos) << ReadFile(texto);
}

// Three ways to have nothing: no competence, a month without calculation, and a kind of payroll
// without calculation. The first is a mistake in a field and a warning; the other two are plain
// information. In none of them may a file be created.
TEST_F(ReciboFolhaTela, WhatTheClerkIsToldWhenThereIsNothingToPrint) {
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edREFFN", "").Fill("edDiretorioExportacao", pasta.string());
    dialogs.Expect(TMsgDlgType::mtWarning, "Competência não pode ficar vazia!");
    d.Click("spExportaPDF");
    dialogs.VerifyAllShown();
    // The focus goes back to the field to correct, so the clerk can type the competence at once.
    EXPECT_EQ(d.FocusedName(), "edREFFN");

    // The fixture calculates March only, so April is a valid competence with no rows.
    d.Fill("edREFFN", "042026");
    dialogs.Expect(TMsgDlgType::mtInformation, "Não há dados a serem impressos!");
    d.Click("spExportaPDF");
    dialogs.VerifyAllShown();
    EXPECT_TRUE(std::filesystem::is_empty(pasta));

    // A kind the month has no calculation of.
    d.Fill("edREFFN", "032026").Pick("cbTipoFolha", "Folha complementar");
    // The competence is valid again, so what leaves the run empty this time is the kind chosen
    // just above.
    dialogs.Expect(TMsgDlgType::mtInformation, "Não há dados a serem impressos!");
    d.Click("spExportaPDF");
    dialogs.VerifyAllShown();
    EXPECT_TRUE(std::filesystem::is_empty(pasta));

    // The two buttons are checked by visibility alone here; what they send is covered by the
    // portal and e-mail tests.
    EXPECT_TRUE(d.Visible("spEnviarEmail")) << "the e-mail is offered";
    EXPECT_TRUE(d.Visible("spPublicar")) << "and the report portal";
}

// The slips published on the report portal (a local server): the pay slip tries each file once, so
// one refusal is a failure told as such.
TEST_F(ReciboFolhaTela, TheMonthsSlipsArePublishedOnThePortalTriedOnce) {
    // The certificates are declared before the portal that uses them, and so outlive it.
    TestCertificates certificados;
    LocalReportPortal portal(certificados);
    // The portal is served with the test's own certificate; naming its authority in the settings
    // lets the connection be verified.
    host.SetSetting("https.ca_file", certificados.CaFile().string());
    portal.Configure(host, pasta);
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edREFFN", "032026").Fill("edVias", "1");
    // Scripts a single answer: the first upload gets a 503 whose body carries a message. The clerk
    // sees that message followed by the status, "Portal em manutenção (503)".
    portal.ScriptUploads({{503, R"({"mensagem": "Portal em manutenção"})"}});
    dialogs.ExpectList({"Relatório não publicado no portal: E00001_RECIBOFOLHANORMAL_032026.pdf: Portal em manutenção (503)"});
    d.Click("spPublicar");
    dialogs.VerifyAllShown();
    // One attempt after the refusal proves that the screen did not try again by itself. A retry
    // would have met the next, unscripted answer and hidden the failure.
    EXPECT_EQ(portal.UploadAttempts(), 1);
    // The script is used up, so the second click is accepted. The count of 1 in the message leaves
    // out the refused upload.
    dialogs.Expect(TMsgDlgType::mtInformation,
                   "Relatório publicado no portal: E00001_RECIBOFOLHANORMAL_032026.pdf.\nRelatórios recebidos: 1");
    d.Click("spPublicar");
    dialogs.VerifyAllShown();
    const auto uploads = portal.Uploads();
    ASSERT_EQ(uploads.size(), 1u);
    // The portal receives the competence as year and month, 202603, although the screen and the
    // file name show it as 03/2026 and 032026.
    EXPECT_EQ(uploads[0].referencia, "202603");
    const auto arquivo = pasta / "publicado.pdf";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // when the next line reads it. Binary mode keeps the bytes of the PDF unchanged.
    std::ofstream(arquivo, std::ios::binary) << uploads[0].conteudo;
    EXPECT_THAT(PdfText(arquivo), ::testing::HasSubstr("Bruno Lima"));
}

// An automated run of the slips that finds nothing says so among its occurrences, shows no dialog
// and takes its own row out of the checking centre; the rows of other tasks and months stay.
TEST_F(ReciboFolhaTela, AnUnattendedRunWithNothingToPrintLeavesNoRowInTheCheckingCentre) {
    // Three rows that differ in one part of the key at a time: the run's own month and task, the
    // same month with another task, and the same task in another month. A delete that ignored
    // either part would take a second row with it.
    for (const auto& [referencia, tarefa] : {std::pair(202604, 4), std::pair(202604, 1), std::pair(202603, 4)})
        db.Insert("KQX_EMP_TCONFERENCIA_FOLHA", {{"BDCODEMP", 1}, {"BDCODCOL", 0}, {"BDREFPROC", referencia},
                                                  {"BDCODAUTOTHREAD", tarefa}, {"BDSTATUS", 0}});
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edREFFN", "042026").Fill("edDiretorioExportacao", pasta.string());
    auto& tela = dynamic_cast<TfrRelatorioReciboFolha&>(d.Form());
    // Set after the fields are filled and before the click. From here on the screen must not open
    // a dialog, so its messages are collected in the list read below.
    tela.FProcessoRoboSemDlg = true;
    d.Click("spExportaPDF");
    EXPECT_THAT(tela.Inconsistencias_Padrao_Rel->Textos(), ::testing::ElementsAre("Não há dados a serem impressos!"));
    EXPECT_TRUE(std::filesystem::is_empty(pasta));
    TSQLMGR q(db.Context());
    // Joins month and task into one text so that the rows left can be compared at a glance.
    // Sorted, "202603/4" comes before "202604/1"; the row 202604/4 is the one the run removed.
    q.CommandText("select BDREFPROC || '/' || BDCODAUTOTHREAD as CHAVE from KQX_EMP_TCONFERENCIA_FOLHA order by 1",
                  CommandMode::Open);
    std::vector<std::string> ficaram;
    for (q.First(); !q.Eof(); q.Next()) ficaram.push_back(q.FN("CHAVE").AsString());
    EXPECT_THAT(ficaram, ::testing::ElementsAre("202603/4", "202604/1"));
}

// The support's project-debug switch keeps the run's slip rows in "rec.xml" of its folder, for an
// administrator only, and never the CPF that opens the employees' PDFs.
TEST_F(ReciboFolhaTela, TheProjectDebugSwitchKeepsTheSlipRowsWithoutTheCpf) {
    // The folder is not created by the test, so the run of the administrator has to create it as
    // well as the file.
    const auto depuracao = pasta / "depuracao";
    host.SetSetting("debug.projeto", "TRUE");
    host.SetSetting("debug.pasta", depuracao.string());
    // The ordinary user goes first. Both passes share the folder, and a file left by the
    // administrator would make the other check fail.
    for (const bool administrador : {false, true}) {
        SCOPED_TRACE(administrador ? "administrador" : "usuário");
        // The user is copied, changed and handed back to the host before the screen opens, so the
        // new screen already works with that user.
        TUsuario usuario = host.Usuario();
        usuario.administrador = administrador;
        host.SetUsuario(usuario);
        FormDriver d = Abre();
        d.Fill("edCODEMP", "1").Fill("edCODCOLCON", "1").Fill("edREFFN", "032026").Fill("edDiretorioExportacao", pasta.string());
        ExportaPdf(d);
        const auto arquivo = depuracao / "rec.xml";
        ASSERT_EQ(std::filesystem::exists(arquivo), administrador);
        if (!administrador) continue;
        const std::string xml = ReadFile(arquivo);
        // Finding the name first proves that the rows were written; without it the absence of the
        // CPF below would also hold for an empty file.
        EXPECT_NE(xml.find("NOME_COLABORADOR=\"Ana Souza\""), std::string::npos) << xml;
        EXPECT_NE(xml.find("<FIELD attrname=\"CODIGO_COLABORADOR\"/>"), std::string::npos);
        // The field name is searched in upper case so that no spelling of it gets by. The two
        // searches that follow look for the value itself, as bare digits and with its punctuation.
        EXPECT_EQ(ToUpper(xml).find("CPF_COLABORADOR"), std::string::npos);
        EXPECT_EQ(xml.find(FolhaNormalFixture::Cpf(1)), std::string::npos);
        EXPECT_EQ(xml.find(MaskCpf(FolhaNormalFixture::Cpf(1))), std::string::npos);
    }
}

// "Prévia" shows the slips' pages in the viewer, as the engine laid them out: four sheets, drawn,
// and nothing written. The competence starts at the one the person logged in to.
TEST_F(ReciboFolhaTela, ThePreviewShowsTheSlipPagesAndHoldsTheRowsHandedToTheEngine) {
    FormDriver d = Abre();
    EXPECT_EQ(d.Text("edREFFN"), "03/2026") << "the login competence";
    // No folder is filled in, because a preview needs none.
    d.Fill("edCODEMP", "1").Fill("edVias", "2");
    d.Click("spPreviaImpressao");
    // With nothing queued, this checks that the preview raised no message.
    dialogs.VerifyAllShown();
    ASSERT_EQ(dialogs.Previews().size(), 1u);
    const auto& previa = dialogs.Previews().front();
    EXPECT_EQ(previa.caption, "Prévia - Recibo de salário");
    // Two employees in two copies of one sheet each: 2 x 2 x 1 = 4 pages.
    ASSERT_EQ(previa.pages.size(), 4u);
    EXPECT_DOUBLE_EQ(previa.pages.front().widthMm, 210);
    EXPECT_DOUBLE_EQ(previa.pages.front().heightMm, 297);
    // The page is an A4 sheet in millimetres, and the image has two pixels for each: 210 x 2 = 420
    // wide and 297 x 2 = 594 high.
    EXPECT_EQ(previa.first.width, 420) << "2 pixels a millimetre";
    EXPECT_EQ(previa.first.height, 594);
    // A blank page would have the right size too, so the drawn pixels are counted. The limit is
    // far from exact, and only tells a drawn slip from an empty sheet.
    EXPECT_GT(previa.inked, 1000u) << "the first slip is drawn";
    auto& tela = dynamic_cast<TfrRelatorioReciboFolha&>(d.Form());
    const DbRows& dados = tela.LinhasRecibo();
    const size_t verbas = Linhas(1).size() + Linhas(2).size();
    // The rows handed to the engine repeat every verba for each copy, hence twice the stored
    // lines.
    ASSERT_EQ(dados.rows.size(), 2 * verbas);
    // `i` runs through all the rows while `n` starts again at each copy. The nesting of the loops
    // states the order the rows must have: employee, then copy, then line.
    size_t i = 0;
    for (int col : {1, 2})
        for (int via : {1, 2})
            for (size_t n = 0; n < Linhas(col).size(); ++n, ++i) {
                EXPECT_EQ(dados.At(i, "Codigo_Colaborador").AsInt32(), col);
                EXPECT_EQ(dados.At(i, "VIA").AsInt32(), via);
                EXPECT_EQ(dados.At(i, "VIA_FOLHA").AsInt32(), 1);
                // The flag must be set on the last line of each copy and on no other. For a slip
                // of 5 lines that is n = 4, where n + 1 equals the size.
                EXPECT_EQ(dados.At(i, "ULTIMA_VERBA").AsFlag(), n + 1 == Linhas(col).size());
            }
    // One run gives one prepared report that holds the pages of all the slips, not a report per
    // employee.
    ASSERT_EQ(tela.Previa().size(), 1u);
    EXPECT_EQ(tela.Previa().front().pages.size(), 4u) << "two copies of two slips";
    EXPECT_TRUE(tela.ArquivosGerados().empty()) << "a preview writes no file";
}

// Where the net pay goes and the employee's cost centre, each printed when its option asks.
TEST_F(ReciboFolhaTela, TheBankLinesAndTheCostCentreArePrintedWhenAsked) {
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edCODCOLCON", "1").Fill("edREFFN", "032026").Fill("edDiretorioExportacao", pasta.string());
    const auto arquivo = ExportaPdf(d);
    // Ana has her bank data stored from the start, so their absence here is due to the option and
    // not to missing data.
    EXPECT_EQ(PdfText(arquivo).find("Banco:"), std::string::npos) << "not without the option";

    d.Check("ckDadosBanco", true);
    // Writes over the same file, so the text is read again after each export and never kept from
    // the one before.
    ExportaPdf(d);
    // Each line's two parts side by side, whatever else prints on the line.
    const std::string texto = PdfText(arquivo, 1);
    for (const auto& [antes, depois] : {std::pair{"Depósito em conta", "Banco: Itaú Unibanco S.A."},
                                        std::pair{"Agência: 1234-5", "Conta: 98765-4"}}) {
        // Both parts must be on one printed line: the text is cut from the first part to the
        // line's end and the second is looked for in that piece. The branch and the account come
        // out with their digits joined, 1234-5 and 98765-4.
        const size_t onde = texto.find(antes);
        ASSERT_NE(onde, std::string::npos) << antes << "\n" << texto;
        EXPECT_NE(texto.substr(onde, texto.find('\n', onde) - onde).find(depois), std::string::npos) << depois << "\n" << texto;
    }
    EXPECT_EQ(texto.find("Centro de custo:"), std::string::npos) << "not without its option";

    // The bank option stays ticked, which shows that the two options do not exclude each other.
    d.Check("ckImprimirCC", true);
    ExportaPdf(d);
    EXPECT_NE(PdfText(arquivo).find("Centro de custo: 2 - Produção"), std::string::npos) << PdfText(arquivo);
}

// What the save stored beside the verbas reaches the slip: the day the pay is due and, for a
// consigned instalment the month's deduction did not cover, the notice under the slip.
TEST_F(ReciboFolhaTela, TheSlipTellsThePaymentDateAndAConsignedInstalmentNotCovered) {
    constexpr int kConsignado = 61;  // the seeded chart's consigned loan
    // Contract 777 has 24 instalments in all. The flag marks it as consigned, and it hangs on
    // Ana's code through the company, employee and instalment plan keys.
    db.Insert("KPX_EMP_TPARCELAMENTOS", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODPARC", 1}, {"BDCONTRATOPAR", "777"},
                                         {"BDECONSIGNADO", "TRUE"}, {"BDTOTALPAR", 24}});
    // The instalment due in March is number 3, of 380,00. This is the amount the month's deduction
    // is measured against.
    db.Insert("KPX_EMP_TPARCELAMENTOS_ITENS", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODPARC", 1}, {"BDREFPI", 202603},
                                               {"BDPARCELAPI", 3}, {"BDVALORPI", M("380,00")}});
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edCODCOLCON", "1").Fill("edREFFN", "032026").Fill("edDiretorioExportacao", pasta.string());
    const auto arquivo = pasta / "E00001_RECIBOFOLHANORMAL_032026.pdf";
    // A deduction of 380,00 covers the instalment in full and gives no notice; one of 200,00
    // leaves 180,00 uncovered and the notice must appear.
    const struct {
        const char* lancado;
        bool aviso;
    } casos[] = {{"380,00", false}, {"200,00", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.lancado);
        // Clears the entry of the previous case. Two entries in the month would otherwise add up
        // to more than either case means to test.
        db.Execute("delete from KPXF_EMP_TPLANLANC where BDCODCOL = 1");
        db.Insert("KPXF_EMP_TPLANLANC", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODVER", kConsignado},
                                         {"BDDATALANC", TDateTime_VEK::FromYmd(2026, 3, 10)}, {"BDCOMPLANC", 202603},
                                         {"BDVALLANC", M(c.lancado)}});
        // The month is calculated again so that the stored lines take the new entry. The empty
        // result means that the calculation had no complaint, which the rest of the case depends
        // on.
        ASSERT_TRUE(CalculaFolhaNormal(db, 1, 1).empty());
        ExportaPdf(d);
        // For the payment date checked next, the working days counted in April 2026 are 1, 2, 4, 6
        // and 7, so the fifth is 07/04/2026.
        const std::string texto = PdfText(arquivo);
        // No payment rule of the company: by the fifth working day of April, Good Friday 03 off and
        // Saturday 04 counted.
        EXPECT_NE(texto.find("Data de pagamento: 07/04/2026"), std::string::npos) << texto;
        // The description is built from the verba's name, the contract and the instalment out of
        // the total: 777, 3 of 24. The amount on that line is what was deducted, not what was due.
        const size_t linha = texto.find("Empréstimo consignado-777-3/24");
        ASSERT_NE(linha, std::string::npos) << "the contract and the instalment\n" << texto;
        EXPECT_NE(texto.substr(linha, texto.find('\n', linha) - linha).find(c.lancado), std::string::npos);
        // Comparing the two truth values checks both directions at once: the notice is there when
        // expected and absent when not. Its second printed line is checked the same way below.
        EXPECT_EQ(texto.find("* Neste mês não foi possível descontar") != std::string::npos, c.aviso) << texto;
        EXPECT_EQ(texto.find("integralmente a parcela desse contrato,") != std::string::npos, c.aviso);
    }
}

// The bank of hours of the month, in hours and minutes summed over every month up to it; an
// employee without entries in the bank shows zeros. The entries are read as the company keeps its
// hours: first in hours and minutes, then in decimal hours.
TEST_F(ReciboFolhaTela, TheBankOfHoursLineWhenAsked) {
    // This setting says how the hours are kept: with TRUE the entry 1,45 is one hour and 45
    // minutes, with FALSE it is 1.45 hours. The entries themselves do not change in this test.
    db.Insert("KPXF_BASE_TEMPCALC", {{"BDCODEMP", 1}, {"BDREFEMP", 202001}, {"BDREFHOREMP", "TRUE"}});
    // January and February make the balance before the month and March the month's own credit and
    // debit. April's 9,00 lies after the competence and must not be counted.
    const struct {
        int colaborador, referencia;
        const char *credito, *debito;
    } lancamentos[] = {{1, 202601, "1,45", "0"}, {1, 202602, "0,30", "0,20"}, {1, 202603, "2,30", "0,45"},
                       {1, 202604, "9,00", "0"}};
    for (const auto& l : lancamentos)
        db.Insert("KPXF_EMP_TLANBANCOHORAS", {{"BDCODEMP", 1}, {"BDCODCOL", l.colaborador}, {"BDREFERENCIA", l.referencia},
                                              {"BDCREDITO", M(l.credito)}, {"BDDEBITO", M(l.debito)}});
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edREFFN", "032026").Fill("edDiretorioExportacao", pasta.string());
    const auto arquivo = ExportaPdf(d);
    EXPECT_EQ(PdfText(arquivo).find("Banco de horas"), std::string::npos) << "not without the option";

    d.Check("ckImpBancoHoras", true);
    ExportaPdf(d);
    // Before March 1h45 + 0h30 - 0h20; in March + 2h30 - 0h45.
    EXPECT_NE(PdfText(arquivo, 1).find("Banco de horas: 01:55 + 02:30 - 00:45 = 03:40"), std::string::npos)
        << PdfText(arquivo, 1);
    // Bruno has no entries at all; his line is still printed, with zeros in every place.
    EXPECT_NE(PdfText(arquivo, 2).find("Banco de horas: 00:00 + 00:00 - 00:00 = 00:00"), std::string::npos)
        << PdfText(arquivo, 2);

    // In decimals 1,45 is 1h27: before March 87 + 18 - 12 minutes, in March + 2h18 - 0h27.
    db.Execute("update KPXF_BASE_TEMPCALC set BDREFHOREMP = 'FALSE'");
    // Exports again with the same entries, read another way. The minutes are 93 before the month,
    // then 93 + 138 - 27 = 204, which is 03:24.
    ExportaPdf(d);
    EXPECT_NE(PdfText(arquivo, 1).find("Banco de horas: 01:33 + 02:18 - 00:27 = 03:24"), std::string::npos)
        << PdfText(arquivo, 1);
}

// "Zebrado" shades every other verba line, the first one shaded, across the slips of the run.
TEST_F(ReciboFolhaTela, ZebraShadingAlternatesTheLines) {
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edREFFN", "032026");
    auto& tela = dynamic_cast<TfrRelatorioReciboFolha&>(d.Form());
    // Walks the prepared pages and gives one value per data band, which is one verba line: true
    // when the band has a shaded item without text, the background of the line. It asks for the
    // preview at every call, so it can be used again after each click.
    auto sombreadas = [&] {
        std::vector<bool> linhas;
        for (const auto& pagina : tela.Previa().front().pages)
            for (const auto& banda : pagina.bands) {
                if (banda.kind != report::PreparedReport::BandKind::Data) continue;
                bool sombra = false;
                for (const auto& item : banda.items) sombra = sombra || (item.definition->shaded && item.text.empty());
                linhas.push_back(sombra);
            }
        return linhas;
    };
    d.Click("spPreviaImpressao");
    const size_t verbas = Linhas(1).size() + Linhas(2).size();
    // Comparing whole vectors also proves that there is one data band for each stored line, none
    // lost or repeated between slips.
    ASSERT_EQ(sombreadas(), std::vector<bool>(verbas, false)) << "not without the option";
    d.Check("ckZebrado", true).Click("spPreviaImpressao");
    std::vector<bool> esperadas;
    // The index runs on from Ana's lines to Bruno's: if she has an odd number of lines, his first
    // one is not shaded. An alternation that started again at each slip would fail there.
    for (size_t i = 0; i < verbas; ++i) esperadas.push_back(i % 2 == 0);
    EXPECT_EQ(sombreadas(), esperadas);
    // The same preview again, with nothing changed. If the alternation went on from the last run,
    // an odd number of lines would turn the shading round.
    d.Click("spPreviaImpressao");
    EXPECT_EQ(sombreadas(), esperadas) << "every run starts shaded";
    dialogs.VerifyAllShown();
}

// Grouped by cost centre, the slips come in the order of the centre each employee is allocated
// to at the month's end, then by employee.
TEST_F(ReciboFolhaTela, GroupedByCostCentreTheSlipsFollowTheCentres) {
    // Adds centre 1, which sorts before Ana's centre 2. With Bruno placed in it, grouping puts him
    // first although his code is the higher one.
    db.Insert("CENTROS_TPCC", {{"BDCODCENTRO", 1}, {"BDCODTPCC", 1}, {"BDNOMCTA", "Administração"}});
    // Bruno's allocation starts on 1 January 2026 and has no successor, so it is still the one in
    // force at the end of March.
    db.Insert("KPXF_EMP_TPREPFN", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDORDEM", 0},
                                   {"BDDATAENTRADA", TDateTime_VEK::FromYmd(2026, 1, 1)}, {"BDHORAENTRADA", DbValue::FromTime(DbTime{})},
                                   {"BDCODCENTRO", 1}, {"BDCODTPCC", 1}, {"BDCODTIPO", 1}});
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edREFFN", "032026").Fill("edDiretorioExportacao", pasta.string());
    const auto arquivo = pasta / "E00001_RECIBOFOLHANORMAL_032026.pdf";
    // The same data is printed without and with the option, so the change of order can come from
    // nothing but the grouping.
    for (bool agrupa : {false, true}) {
        SCOPED_TRACE(agrupa ? "grouped" : "by code");
        d.Check("ckAgruparCC", agrupa);
        ExportaPdf(d);
        ASSERT_EQ(PdfPages(arquivo), 2);
        EXPECT_NE(PdfText(arquivo, 1).find(agrupa ? "Bruno Lima" : "Ana Souza"), std::string::npos);
        EXPECT_NE(PdfText(arquivo, 2).find(agrupa ? "Ana Souza" : "Bruno Lima"), std::string::npos);
    }
}

// Under the totals, each employee's messages of the month and of the kind of slip, then his
// company's.
TEST_F(ReciboFolhaTela, TheEmployeesAndTheCompanysMessagesOfTheMonth) {
    // Each message exists to be accepted or left out for one reason. Number 2 has no text of its
    // own, so its description is what the check below looks for.
    const struct {
        int codigo;
        const char *descricao, *texto;
    } mensagens[] = {{1, "Parabéns", "Feliz aniversário, Ana!"}, {2, "Férias coletivas", nullptr},
                     {3, "Vacinação", "Campanha de vacinação no dia 20."}, {4, "Décimo terceiro", "Só no 13º."}};
    for (const auto& m : mensagens)
        db.Insert("KPX_BASE_TMENSAGENS", {{"BDCODMEN", m.codigo}, {"BDDESCMEN", m.descricao},
                                          {"BDTXTMEN", m.texto ? DbValue(m.texto) : DbValue()}});
    // Of Ana's three entries only the first fits: the second belongs to February and the third to
    // another kind of slip.
    const struct {
        int colaborador, referencia, tipo, mensagem;
    } doColaborador[] = {{1, 202603, 0, 1}, {1, 202602, 0, 2}, {1, 202603, 3, 4}};
    for (const auto& m : doColaborador)
        db.Insert("KPXF_EMP_TLANMENSAGENS", {{"BDCODEMP", 1}, {"BDCODCOL", m.colaborador}, {"BDREFMEN", m.referencia},
                                             {"BDTIPOMEN", m.tipo}, {"BDCODMEN", m.mensagem}});
    // Company messages carry no employee and so reach both slips. The entry of April is there to
    // be left out.
    db.Insert("KPXF_EMP_TLANMENSAGENS_EMP", {{"BDCODEMP", 1}, {"BDREFMEN", 202603}, {"BDCODMEN", 3}});
    db.Insert("KPXF_EMP_TLANMENSAGENS_EMP", {{"BDCODEMP", 1}, {"BDREFMEN", 202604}, {"BDCODMEN", 2}});
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edREFFN", "032026").Fill("edDiretorioExportacao", pasta.string());
    const auto arquivo = ExportaPdf(d);
    const std::string ana = PdfText(arquivo, 1), bruno = PdfText(arquivo, 2);
    // The places in the text stand for the order on the page: the net pay, then her own message,
    // then the company's.
    const size_t dela = ana.find("Feliz aniversário, Ana!"), daEmpresa = ana.find("Campanha de vacinação no dia 20.");
    ASSERT_NE(dela, std::string::npos) << ana;
    EXPECT_LT(dela, daEmpresa) << "hers first, then the company's";
    EXPECT_LT(ana.find("Líquido a receber"), dela) << "under the totals";
    // The message of the other month and the one of the other kind must both be missing, each for
    // its own reason.
    for (const char* outra : {"Férias coletivas", "Só no 13º."}) EXPECT_EQ(ana.find(outra), std::string::npos) << outra;
    EXPECT_NE(bruno.find("Campanha de vacinação no dia 20."), std::string::npos) << bruno;
    // Bruno gets the company's message but not Ana's, which shows that personal messages are tied
    // to the employee's code.
    EXPECT_EQ(bruno.find("Feliz aniversário"), std::string::npos);
}

// The dated model opens the print date on today's date and prints it on the slip's date line;
// another model closes and clears it.
TEST_F(ReciboFolhaTela, TheDatedModelPrintsThePrintDate) {
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edCODCOLCON", "1").Fill("edREFFN", "032026").Fill("edDiretorioExportacao", pasta.string());
    auto& tela = dynamic_cast<TfrRelatorioReciboFolha&>(d.Form());
    // The model the screen opens with has no print date, so the field starts closed.
    EXPECT_FALSE(tela.edDataImpressao->Enabled());
    d.Pick("cbModelo", "RECIBO VERDE COMPRIMIDO COM DATA");
    ASSERT_TRUE(tela.edDataImpressao->Enabled());
    // Today's date is taken from the screen's host, the same source the screen uses, and not from
    // the machine's clock.
    EXPECT_EQ(tela.edDataImpressao->GetData(), tela.Host().DataAtual());
    // A date other than today's makes sure that the slip prints what is in the field and not the
    // current day.
    d.Fill("edDataImpressao", "15042026");
    const auto arquivo = ExportaPdf(d);
    const std::string texto = PdfText(arquivo);
    const size_t data = texto.find("15/04/2026");
    ASSERT_NE(data, std::string::npos) << texto;
    // The order in the text tells where the date was printed: ahead of the caption under the
    // signature.
    EXPECT_LT(data, texto.find("Assinatura do colaborador"));

    d.Pick("cbModelo", "RECIBO FOLHA");
    EXPECT_FALSE(tela.edDataImpressao->Enabled());
    // Clearing matters as much as closing: a date left in a closed field could still reach the
    // slip. The export that follows checks that it does not.
    EXPECT_TRUE(tela.edDataImpressao->IsEmpty());
    ExportaPdf(d);
    EXPECT_EQ(PdfText(arquivo).find("15/04/2026"), std::string::npos);
}

// A laser sheet prints no footer of the company's; a continuous form prints the line the company
// keeps for its reports, as it stood at the slip's competence.
TEST_F(ReciboFolhaTela, AContinuousFormPrintsTheCompanysOwnFooterLine) {
    // Must run before the two inserts below. It filters by company alone, so later it would
    // overwrite their lines as well.
    db.Execute("update TEMPRESAS_REF set BDPERSONALIZACAO = 'Antiga linha' where BDCODEMP = 1");
    // Of the three dated rows this is the one in force in March 2026: 202001 is older and 202605
    // comes after the competence.
    db.Insert("TEMPRESAS_REF", {{"BDCODEMP", 1}, {"BDREFEMP", 202602}, {"BDNOMEMP", "Padaria Pão Quente"},
                                {"BDPERSONALIZACAO", "Escritório Contábil Alfa - (11) 5555-0000"}});
    db.Insert("TEMPRESAS_REF", {{"BDCODEMP", 1}, {"BDREFEMP", 202605}, {"BDNOMEMP", "Padaria Pão Quente"},
                                {"BDPERSONALIZACAO", "Linha de maio"}});
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edCODCOLCON", "1").Fill("edREFFN", "032026").Fill("edDiretorioExportacao", pasta.string());
    d.Pick("cbModelo", "RECIBO FOLHA");
    std::string texto = PdfText(ExportaPdf(d));
    // The line is stored and in force, so it is the laser model that leaves it out.
    EXPECT_EQ(texto.find("Escritório Contábil Alfa"), std::string::npos) << texto;

    d.Pick("cbModelo", "RECIBO VERDE COMPRIMIDO");
    texto = PdfText(ExportaPdf(d));
    EXPECT_NE(texto.find("Escritório Contábil Alfa - (11) 5555-0000"), std::string::npos) << texto;
    // Neither the older line nor the later one may be printed, which pins the choice to the latest
    // row not after the competence.
    EXPECT_EQ(texto.find("Antiga linha"), std::string::npos);
    EXPECT_EQ(texto.find("Linha de maio"), std::string::npos);
}

// A report sequence hands its period over: the competence follows it when its month differs.
TEST_F(ReciboFolhaTela, AReportSequenceBringsItsCompetence) {
    // The screen starts on February on purpose, so the sequence has something to change.
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edCODCOLCON", "1").Fill("edREFFN", "022026").Fill("edDiretorioExportacao", pasta.string());
    auto& tela = dynamic_cast<TfrRelatorioReciboFolha&>(d.Form());
    // The name carries March: a file for the month typed, 022026, would not match it.
    const auto arquivo = pasta / "E00001_RECIBOFOLHANORMAL_032026.pdf";
    dialogs.Expect(TMsgDlgType::mtInformation, "Arquivo gerado: " + arquivo.string());
    // The start of the period brings the month; the end is passed empty. The export runs from this
    // call, without a click.
    tela.ExportarSequencia(TDateTime_VEK::FromYmd(2026, 3, 1), TDateTime_VEK());
    dialogs.VerifyAllShown();
    EXPECT_EQ(tela.edREFFN->GetData_AnoMesBD(), 202603);
    ASSERT_TRUE(std::filesystem::exists(arquivo));
    EXPECT_NE(PdfText(arquivo).find("Ana Souza"), std::string::npos);
}

// "Imagem:" prints the company's logo at the top left of every sheet and the employee's photo at
// the top right; a photo that is no picture is left out, and the clerk is told whose it is.
TEST_F(ReciboFolhaTela, TheLogoAndThePhotoAskedArePrintedAboveTheSlip) {
    // The pictures are read from the source tree. Without the variable the path starts at the
    // current directory, so the test then has to run from the root of the sources.
    const char* fonte = std::getenv("PM_SOURCE_DIR");
    const auto fixtures = std::filesystem::path(fonte ? fonte : ".") / "tests/fixtures/report";
    // The logo belongs to the company and is stored as the bytes of the file; each photo belongs
    // to an employee.
    db.Execute("update TEMPRESAS set BDLOGOEMP = ? where BDCODEMP = 1", {ReadFile(fixtures / "logotipo.png")});
    db.Insert("KPX_EMP_TCOLCON_IMG", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDFOTOCOL_IMG", ReadFile(fixtures / "retrato.png")}});
    // Bruno's photo holds a file name where the picture's bytes should be, so there is something
    // stored but nothing that can be drawn.
    db.Insert("KPX_EMP_TCOLCON_IMG", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDFOTOCOL_IMG", std::string("foto.jpg")}});
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edREFFN", "032026").Fill("edDiretorioExportacao", pasta.string());
    // In millimetres from the page's top left: the logo's box and the photo's.
    const struct {
        double x1, y1, x2, y2;
    } logotipo{11, 11, 69, 22}, foto{191, 11, 199, 22};
    // Measures the ink inside one box of a page. The pictures have no text to search for, so their
    // presence is judged by whether anything was drawn where they belong.
    auto tinta = [&](const std::filesystem::path& pdf, int pagina, const auto& r) {
        return PdfInk(pdf, pagina, r.x1, r.y1, r.x2, r.y2);
    };
    d.Click("spPreviaImpressao");
    // Counts the image items over all the bands of the preview. With no picture asked for there
    // must be none, although the logo and the photos are stored.
    size_t imagens = 0;
    for (const auto& pagina : dynamic_cast<TfrRelatorioReciboFolha&>(d.Form()).Previa().front().pages)
        for (const auto& banda : pagina.bands)
            for (const auto& item : banda.items) imagens += item.definition->kind == report::ReportItem::Kind::Image;
    EXPECT_EQ(imagens, 0u) << "\"Nenhuma\" prints none";

    d.Pick("cbImagem", "Logotipo da empresa + foto do colaborador");
    const auto arquivo = pasta / "E00001_RECIBOFOLHANORMAL_032026.pdf";
    // The warnings of the data come before the slips are drawn; the files written, after.
    dialogs.ExpectList({"A foto do colaborador 2 da empresa 1 não é uma imagem PNG e não foi impressa no recibo."});
    dialogs.Expect(TMsgDlgType::mtInformation, "Arquivo gerado: " + arquivo.string());
    d.Click("spExportaPDF");
    dialogs.VerifyAllShown();
    // Still one page per employee: the pictures share the sheet with the slip and do not push it
    // on to another.
    ASSERT_EQ(PdfPages(arquivo), 2) << "the pictures take no sheet of their own";
    EXPECT_GT(tinta(arquivo, 1, logotipo), 0);
    EXPECT_GT(tinta(arquivo, 1, foto), 0);
    EXPECT_NE(PdfText(arquivo, 1).find("Ana Souza"), std::string::npos);
    EXPECT_GT(tinta(arquivo, 2, logotipo), 0) << "every employee's slip has the company's logo";
    // The box stays blank on Bruno's page: the rejected photo leaves no mark, and the rest of his
    // slip is printed as usual.
    EXPECT_EQ(tinta(arquivo, 2, foto), 0);

    // The choice without the logo shows that the two pictures are decided apart. The warning about
    // the photo returns, because the data is read again at each run.
    d.Pick("cbImagem", "Foto do colaborador");
    dialogs.ExpectList({"A foto do colaborador 2 da empresa 1 não é uma imagem PNG e não foi impressa no recibo."});
    dialogs.Expect(TMsgDlgType::mtInformation, "Arquivo gerado: " + arquivo.string());
    d.Click("spExportaPDF");
    dialogs.VerifyAllShown();
    EXPECT_EQ(tinta(arquivo, 1, logotipo), 0);
    EXPECT_GT(tinta(arquivo, 1, foto), 0);
}

// The filter group narrows the slips as a clerk sets it; a filter that keeps nobody prints nothing.
TEST_F(ReciboFolhaTela, TheFiltersOfTheScreenNarrowTheSlips) {
    FormDriver d = Abre();
    // Union 5 is Bruno's, and Ana is not given one, so a single employee should pass.
    d.Fill("edCODEMP", "1").Fill("edREFFN", "032026").Fill("edCODSINTRAB", "5");
    d.Click("spPreviaImpressao");
    dialogs.VerifyAllShown();
    auto& tela = dynamic_cast<TfrRelatorioReciboFolha&>(d.Form());
    // Guards the loop below, which would check nothing if the filter had removed everyone.
    ASSERT_FALSE(tela.LinhasRecibo().rows.empty());
    for (size_t i = 0; i < tela.LinhasRecibo().rows.size(); ++i)
        EXPECT_EQ(tela.LinhasRecibo().At(i, "Codigo_Colaborador").AsInt32(), 2) << "only the union's member";

    // The union filter is emptied first, so that the result comes from the situation alone. Both
    // employees were registered long before March, so nobody is left.
    d.Fill("edCODSINTRAB", "").Pick("cbSitFunc", "Somente admitidos no mês");
    dialogs.Expect(TMsgDlgType::mtInformation, "Não há dados a serem impressos!");
    d.Click("spPreviaImpressao");
    dialogs.VerifyAllShown();
}

// The INSS line shows the stored rate as a reference, or the effective rate when asked.
TEST_F(ReciboFolhaTela, TheInssLineShowsTheEffectiveRateOnlyWhenAsked) {
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edCODCOLCON", "1").Fill("edREFFN", "032026").Fill("edDiretorioExportacao", pasta.string());
    const auto arquivo = pasta / "E00001_RECIBOFOLHANORMAL_032026.pdf";
    // Takes the rate from the stored INSS line, so the expected text follows the calculation and
    // is not tied to a table of rates.
    const Currency taxa = db.QueryValue("select BDREFVFN from KPXF_EMP_TVERBAFN where BDCODEMP = 1 and BDCODCOL = 1 and "
                                        "BDREFFN = 202603 and BDCODVER = ?",
                                        {verba::kInss})
                              .AsCurrency();
    // A rate of zero would make the searches below mean little, so the test stops here if the
    // calculation stored none.
    ASSERT_GT(taxa, Currency());
    // Finds the printed line that starts with the verba's code: the line break before it and the
    // space after it keep the same digits inside another number from matching. The result begins
    // after the break. When the line is not found the whole text is returned, so that a failure
    // shows it.
    auto linhaInss = [&] {
        const std::string texto = PdfText(arquivo);
        const size_t onde = texto.find("\n" + std::to_string(verba::kInss) + " ");
        return onde == std::string::npos ? texto : texto.substr(onde + 1, texto.find('\n', onde + 1) - onde - 1);
    };
    for (bool efetiva : {false, true}) {
        SCOPED_TRACE(efetiva ? "effective rate" : "stored rate");
        d.Check("ckAliquotaEfetiva", efetiva);
        ExportaPdf(d);
        const std::string linha = linhaInss();
        // The same stored rate is expected both ways: with four decimals and a percent sign when
        // the effective rate is asked for, with two decimals and no sign otherwise.
        EXPECT_NE(linha.find(efetiva ? taxa.ToString(4) + "%" : taxa.ToString(2)), std::string::npos) << linha;
        EXPECT_EQ(linha.find('%') != std::string::npos, efetiva) << linha;
    }
}

// Nothing is loaded, shown, written or exported without the right to print on the slip: the consult
// right alone is not it.
TEST_F(ReciboFolhaTela, EachOutputAsksForThePrintRight) {
    const auto ana = pasta / "1_032026_1_Ana Souza_RECSAL.pdf", bruno = pasta / "1_032026_2_Bruno Lima_RECSAL.pdf";
    const auto mes = pasta / "E00001_RECIBOFOLHANORMAL_032026.pdf";
    // One output of the screen: the button that starts it and the files it must leave. An empty
    // list marks the preview, which announces no file.
    struct Saida {
        const char* botao;
        std::vector<std::filesystem::path> arquivos;  // none: the preview
    };
    // The general export button is expected to give the PDF here, because no other format is
    // picked on the screen.
    const Saida saidas[] = {{"spPreviaImpressao", {}}, {"spExportaPDF", {mes}}, {"spExportaPDFColaborador", {ana, bruno}},
                            {"spExportar", {mes}}};
    struct Direito {
        const char* nome;
        TPermissoes permissoes;
        bool imprime;
    };
    // Consult alone and no right at all must both be refused. The middle case adds the print right
    // to consult and is the only one that may print.
    const Direito direitos[] = {{"consult only", TPermissoes{TPrivilegio::Consulta}, false},
                                {"print", TPermissoes{TPrivilegio::Consulta, TPrivilegio::Impressao}, true},
                                {"none", TPermissoes::Nenhuma(), false}};
    for (const Direito& direito : direitos) {
        // Granted before the screens of this round are opened, so each one is judged by these
        // rights.
        Grant(kTela, direito.permissoes);
        for (const Saida& saida : saidas) {
            SCOPED_TRACE(std::string(direito.nome) + ", " + saida.botao);
            FormDriver d = Abre();
            d.Fill("edCODEMP", "1").Fill("edREFFN", "032026").Fill("edDiretorioExportacao", pasta.string());
            // A refusal shows one warning whatever the button. When printing is allowed the files
            // are announced in one dialog, and the preview announces none.
            if (!direito.imprime) {
                dialogs.Expect(TMsgDlgType::mtWarning, "Usuário sem permissão para imprimir nesta tela!");
            } else if (!saida.arquivos.empty()) {
                std::string gerados;
                // Puts a line break before every file but the first, which gives the same text as
                // the screen's message for one file or for several.
                for (const auto& a : saida.arquivos) gerados += (gerados.empty() ? "" : "\n") + ("Arquivo gerado: " + a.string());
                dialogs.Expect(TMsgDlgType::mtInformation, gerados);
            }
            d.Click(saida.botao);
            dialogs.VerifyAllShown();
            auto& tela = dynamic_cast<TfrRelatorioReciboFolha&>(d.Form());
            // The rows and the prepared pages are checked as well as the files: a refused run must
            // not even have loaded the salaries.
            EXPECT_EQ(tela.LinhasRecibo().rows.empty(), !direito.imprime) << "the data loaded only to print";
            EXPECT_EQ(tela.Previa().empty(), !direito.imprime);
            for (const auto& a : saida.arquivos) EXPECT_EQ(std::filesystem::exists(a), direito.imprime) << a;
            if (!direito.imprime) {
                EXPECT_TRUE(std::filesystem::is_empty(pasta));
            }
            // Closes this round's screen, so the next pass opens a new one. Neither `tela` nor the
            // driver may be used after this line.
            app->DestroyComponent(&tela);
            // Empties the folder between rounds by creating it anew. A file of an allowed round
            // would otherwise be found by a refused one.
            std::filesystem::remove_all(pasta);
            std::filesystem::create_directories(pasta);
        }
    }
}

// Names as an import may bring them (line breaks, tabs, 150 emoji, a path) give each employee his
// own readable file inside the folder.
TEST_F(ReciboFolhaTela, EmployeeNamesFromDataGiveFilesInsideTheFolder) {
    // The emoji takes four bytes in UTF-8, so 150 of them make 600 bytes, far more than the 255 a
    // file name may have.
    std::string emojis;
    for (int i = 0; i < 150; ++i) emojis += "\xF0\x9F\x98\x80";
    // Each name is trouble for a file name in its own way: a line break, a tab, too many bytes,
    // and separators that would lead out of the folder.
    const std::vector<std::pair<int, std::string>> nomes = {
        {3, "Carla\nDias"}, {4, "Davi\tReis"}, {5, emojis}, {6, "../../Eva Prado"}};
    // These employees are registered and calculated like the two of the fixture, so the whole run
    // has six slips.
    for (const auto& [codigo, nome] : nomes) {
        auto c = FolhaNormalFixture::Colaborador(codigo, "2500,00");
        c.nome = nome;
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TEmployeeWriter(t).Write(c, TReferencia_VEK(202001));
        t.Commit();
        CalculaFolhaNormal(db, 1, codigo);
    }
    // "1_032026_5_" with the emoji that fit in 255 bytes with ".pdf", the slip's suffix cut with them.
    std::string cortado = "1_032026_5_";
    while (cortado.size() + 4 <= 255 - 4) cortado += "\xF0\x9F\x98\x80";
    // Line breaks, tabs and slashes become underscores while spaces and dots stay, so "../../Eva
    // Prado" turns into one plain name. For the emoji, the 11 bytes of the prefix and 60 emoji of
    // 4 make 251, and ".pdf" brings it to exactly 255 without cutting a character in two.
    const std::vector<std::string> esperados = {"1_032026_1_Ana Souza_RECSAL.pdf", "1_032026_2_Bruno Lima_RECSAL.pdf",
                                                "1_032026_3_Carla_Dias_RECSAL.pdf", "1_032026_4_Davi_Reis_RECSAL.pdf",
                                                cortado + ".pdf", "1_032026_6_.._.._Eva Prado_RECSAL.pdf"};
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edREFFN", "032026").Fill("edDiretorioExportacao", pasta.string());
    std::string gerados;
    // The message lists the files in the order of the employee codes, which is the order of
    // `esperados`.
    for (const std::string& nome : esperados)
        gerados += (gerados.empty() ? "" : "\n") + ("Arquivo gerado: " + (pasta / nome).string());
    dialogs.Expect(TMsgDlgType::mtInformation, gerados);
    d.Click("spExportaPDFColaborador");
    dialogs.VerifyAllShown();
    std::vector<std::string> achados;
    // Walks the folder to any depth, so a name that had been taken as a path would show up as a
    // directory and fail the check inside.
    for (const auto& entrada : std::filesystem::recursive_directory_iterator(pasta)) {
        EXPECT_TRUE(entrada.is_regular_file()) << entrada.path();
        achados.push_back(entrada.path().filename().string());
    }
    // A directory gives its entries in no fixed order, so both lists are sorted before they are
    // compared.
    std::sort(achados.begin(), achados.end());
    std::vector<std::string> ordenados = esperados;
    std::sort(ordenados.begin(), ordenados.end());
    EXPECT_EQ(achados, ordenados);
    for (size_t i = 0; i < esperados.size(); ++i) {
        SCOPED_TRACE(esperados[i]);
        // Opens each file by its expected name, which also proves that the longest one can be read
        // back.
        const std::string texto = PdfText(pasta / esperados[i]);
        EXPECT_NE(texto.find("Recibo de pagamento de salário"), std::string::npos) << texto;
    }
}

}  // namespace
}  // namespace pm::test

namespace pm::test {
namespace {

// Every model prints the stored slip: the company, the employee, each stored line with its
// amount and the net pay; the copies and sheets of its capacity; the captions and the receipt
// where the model has them. Ana is a contributor, so that the partners' models print her too.
TEST_F(ReciboFolhaTela, EveryModelPrintsTheStoredSlipInItsCopiesAndSheets) {
    // The flag is set without calculating again: it decides whether a model takes her, and does
    // not touch the stored lines.
    db.Execute("update KPX_EMP_TCOL_ADM set BDCONTRCOL = 1 where BDCODCOL = 1");
    const size_t linhas = Linhas(1).size();
    // What one model must show. The captions follow the title: a model without one is printed on
    // ready-made stationery and is expected to print no captions either.
    struct Caso {
        const char* modelo;
        int vias;
        const char* titulo;     // nothing: the stationery carries it
        bool fgts;               // the FGTS bases among the slip's bases
        bool recibo;             // the declaration and the signature
        const char* dataImpressao = nullptr;
    };
    const Caso casos[] = {
        {"RECIBO PRÉ IMPRESSO 2", 1, nullptr, true, false},
        {"RECIBO VERDE COMPRIMIDO", 2, "Recibo de pagamento de salário", true, true},
        {"RECIBO VERDE COMPRIMIDO CONTÍNUO", 1, "Recibo de pagamento de salário", true, true},
        {"RECIBO VERDE COMPRIMIDO COM DATA", 1, "Recibo de pagamento de salário", true, true, "20/04/2026"},
        {"RECIBO FOLHA", 3, "Recibo de pagamento de salário", true, true},
        {"RECIBO FOLHA RFA HORISTA ESPECIAL", 1, "Recibo de pagamento de salário", true, true},
        {"RECIBO FOLHA ENVELOPE", 1, "Recibo de pagamento de salário", true, false},
        {"RECIBO FOLHA ENVELOPE RFA HORISTA ESPECIAL", 1, "Recibo de pagamento de salário", true, false},
        {"RECIBO ENVELOPE OCULTO", 2, "Recibo de pagamento de salário", true, false},
        {"PRO LABORE MEIA PÁGINA", 1, "PRO LABORE", false, true},
        {"RECIBO DE PRO LABORE", 1, "Recibo de pagamento de pró-labore", false, true},
    };
    // One screen serves all the cases, so every pass sets its model and its copies again.
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edCODCOLCON", "1").Fill("edREFFN", "032026").Fill("edDiretorioExportacao", pasta.string());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        d.Pick("cbModelo", c.modelo).Fill("edVias", std::to_string(c.vias));
        // Filled after the model is picked, since picking a dated model is what opens the field.
        // The digits go in without the separators: "20/04/2026" is typed as 20042026.
        if (c.dataImpressao) d.Fill("edDataImpressao", OnlyDigits(c.dataImpressao));
        const auto arquivo = ExportaPdf(d);
        // Rounds the division up: 13 lines at 12 a sheet give (13 + 11) / 12 = 2 sheets, and 12
        // lines give (12 + 11) / 12 = 1. The capacity comes from the same function the program
        // uses for the model.
        const int folhas = static_cast<int>((linhas + TViasReciboFolha::LinhasPorFolha(c.modelo) - 1) /
                                            TViasReciboFolha::LinhasPorFolha(c.modelo));
        ASSERT_EQ(PdfPages(arquivo), c.vias * folhas);
        for (int via = 1; via <= c.vias; ++via) {
            // Finds the first sheet of each copy, since the sheets of a copy come together. With 2
            // sheets a copy, copy 2 starts on page (2 - 1) x 2 + 1 = 3.
            const std::string texto = PdfText(arquivo, (via - 1) * folhas + 1);
            EXPECT_NE(texto.find("Ana Souza"), std::string::npos) << texto;
            EXPECT_NE(texto.find("Via " + std::to_string(via) + " de " + std::to_string(c.vias)), std::string::npos);
        }
        // From here the whole file is read: a line or a total may stand on any sheet when the
        // model holds few lines.
        const std::string texto = PdfText(arquivo);
        for (const auto& [descricao, valor] : Linhas(1)) {
            const size_t onde = texto.find(descricao);
            ASSERT_NE(onde, std::string::npos) << descricao << "\n" << texto;
            EXPECT_NE(texto.substr(onde, texto.find('\n', onde) - onde).find(valor), std::string::npos) << descricao;
        }
        EXPECT_NE(texto.find("R$ " + Cabecalho(1, "BDLIQUIDO")), std::string::npos) << texto;
        EXPECT_NE(texto.find("Padaria Pão Quente"), std::string::npos);
        if (c.titulo) {
            EXPECT_NE(texto.find(c.titulo), std::string::npos) << texto;
        }
        EXPECT_EQ(texto.find("Líquido a receber") != std::string::npos, c.titulo != nullptr) << "captions";
        // The FGTS caption needs both a model that prints its captions and one that shows that
        // base; the partners' models have the first and not the second.
        EXPECT_EQ(texto.find("Base de cálculo FGTS") != std::string::npos, c.fgts && c.titulo != nullptr);
        EXPECT_EQ(texto.find("Assinatura do colaborador") != std::string::npos, c.recibo);
        EXPECT_EQ(texto.find("20/04/2026") != std::string::npos, c.dataImpressao != nullptr);
        // A laser sheet, a dot-matrix form and the half page, drawn for a person to look at.
        if (const std::string m = c.modelo; m == "RECIBO FOLHA" || m == "RECIBO VERDE COMPRIMIDO" || m == "PRO LABORE MEIA PÁGINA") {
            // With the variable set the pictures go to a "screenshots" folder that outlives the
            // test; without it they go to the temporary folder and vanish with it.
            const char* binario = std::getenv("PM_BINARY_DIR");
            std::string nome = "TfrRelatorioReciboFolha-modelo-" + m + ".png";
            // Model names have spaces, which are replaced to keep the picture's file name in one
            // piece.
            std::replace(nome.begin(), nome.end(), ' ', '_');
            const auto png = (binario != nullptr ? std::filesystem::path(binario) / "screenshots" : pasta) / nome;
            PdfPagePng(arquivo, 1, png);
            EXPECT_GT(std::filesystem::file_size(png), 0u);
        }
    }
    // The half page of the partners' pay tells the minimum wage in force, and the partner's address
    // without the separators of the parts not registered.
    db.Execute("update KPX_EMP_TCOLCON_CAD set BDLOGRCOL = 'Rua', BDENDCOL = 'das Flores', BDNUMCOL = '12', BDCOMPLCOL = null, "
               "BDBAICOL = null, BDCODCID = null, BDCEPCOL = '01001-000' where BDCODCOL = 1");
    // The address was stored with three empty parts just above. No new calculation is needed,
    // since the address is read from the registration when the slip is printed.
    d.Pick("cbModelo", "PRO LABORE MEIA PÁGINA");
    const std::string meiaPagina = PdfText(ExportaPdf(d));
    EXPECT_NE(meiaPagina.find("Salário mínimo: 1.621,00"), std::string::npos);
    // The comma and the dash appear only between parts that exist: after the number comes the
    // postal code, with nothing left over from the missing complement, district and city.
    EXPECT_NE(meiaPagina.find("Endereço: Rua das Flores, 12 - CEP 01001-000 "), std::string::npos) << meiaPagina;
    // The export model: one line per verba that says whose slip it is, no sheet per slip.
    d.Pick("cbModelo", "RECIBO EXPORTACAO").Fill("edVias", "1").Fill("edCODCOLCON", "");
    // One copy and no employee, so the export covers both employees of the month.
    const std::string exportado = PdfText(ExportaPdf(d));
    EXPECT_NE(exportado.find("Recibos de pagamento de salário - exportação"), std::string::npos);
    std::vector<std::string> linhasExportadas;
    // Splits the text into lines. When no line break is left, `find` gives its largest value and
    // `min` turns it into the size of the text; the last piece is then taken and the next start
    // lies past the end, which stops the loop.
    for (size_t inicio = 0; inicio < exportado.size();) {
        const size_t fim = std::min(exportado.find('\n', inicio), exportado.size());
        linhasExportadas.push_back(exportado.substr(inicio, fim - inicio));
        inicio = fim + 1;
    }
    for (const auto& [descricao, valor] : Linhas(2)) {
        // The name, the description and the amount must be found on one and the same line. Found
        // apart they would not prove that each exported line says whose it is.
        const bool achou = std::any_of(linhasExportadas.begin(), linhasExportadas.end(), [&](const std::string& l) {
            return l.find("Bruno Lima") != std::string::npos && l.find(descricao) != std::string::npos &&
                   l.find(valor) != std::string::npos;
        });
        EXPECT_TRUE(achou) << descricao << " " << valor << "\n" << exportado;
    }
}

// The partners' models print only contributors and contracts of class 3; another kind of payroll
// on the plain pro-labore model prints everyone.
TEST_F(ReciboFolhaTela, ThePartnersModelsPrintOnlyContributors) {
    // This time Bruno is the contributor and Ana is not, so a model that filters must show him
    // alone.
    db.Execute("update KPX_EMP_TCOL_ADM set BDCONTRCOL = 1 where BDCODCOL = 2");
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edREFFN", "032026");
    auto& tela = dynamic_cast<TfrRelatorioReciboFolha&>(d.Form());
    // Collects the employee codes from the rows of the last run. A set is used because each
    // employee has a row for every verba.
    auto colaboradores = [&] {
        std::set<int> quem;
        for (size_t i = 0; i < tela.LinhasRecibo().rows.size(); ++i) quem.insert(tela.LinhasRecibo().At(i, "Codigo_Colaborador").AsInt32());
        return quem;
    };
    // The ordinary model comes last and brings both employees back, which shows that the partners'
    // filter goes away with its model.
    for (const auto& [modelo, esperado] : {std::pair{"RECIBO DE PRO LABORE", std::set<int>{2}}, std::pair{"PRO LABORE MEIA PÁGINA", std::set<int>{2}},
                                           std::pair{"RECIBO FOLHA", std::set<int>{1, 2}}}) {
        SCOPED_TRACE(modelo);
        d.Pick("cbModelo", modelo).Click("spPreviaImpressao");
        EXPECT_EQ(colaboradores(), esperado);
    }
    dialogs.VerifyAllShown();
}

// The kind relabels the period's fields and enables what belongs to it; the grouped
// complementary payroll is of everyone and gives the situation back when left.
TEST_F(ReciboFolhaTela, TheKindOfPayrollSetsThePeriodFieldsAndTheFilters) {
    FormDriver d = Abre();
    auto& tela = dynamic_cast<TfrRelatorioReciboFolha&>(d.Form());
    // The state for the normal payroll, checked first: one competence, with the second period
    // field and the loose type closed.
    EXPECT_EQ(tela.lbReferencia->Caption(), "Competência:");
    EXPECT_FALSE(tela.edRefPagamento->Enabled());
    EXPECT_FALSE(tela.edCODTCA->Enabled());

    // The loose payroll works over a range of dates, so the labels change with the kind and its
    // type can be chosen.
    d.Pick("cbTipoFolha", "Folha avulsa");
    EXPECT_TRUE(tela.edCODTCA->Enabled());
    EXPECT_EQ(tela.lbReferencia->Caption(), "Data inicial:");
    EXPECT_EQ(tela.lbRefPagamento->Caption(), "Data final:");
    // Filled in so that the change of kind has something to clear. A value left in a closed field
    // would go on filtering unseen.
    tela.edCODTCA->SetText("2");
    d.Pick("cbTipoFolha", "Adiantamento salarial");
    EXPECT_FALSE(tela.edCODTCA->Enabled());
    EXPECT_EQ(tela.edCODTCA->Text(), "") << "another kind clears the loose type";
    // The month 03/2026 is spread into dates: its first day goes into one field and its last into
    // the other.
    EXPECT_EQ(d.Text("edREFFN"), "01/03/2026") << "the workstation's competence";
    EXPECT_EQ(d.Text("edRefPagamento"), "31/03/2026");
    EXPECT_FALSE(tela.ckVerbasFerias->Enabled()) << "no vacation verbas in an advance";

    // Chosen before the change to the grouped payroll, which has to remember it and give it back
    // at the end.
    d.Pick("cbSitFunc", "Afastados o mês inteiro");
    d.Pick("cbTipoFolha", "Folha complementar (valores agrupados)");
    // The grouped payroll is found by its payment date alone, so the competence is emptied and
    // closed and the second field becomes the one to fill in.
    EXPECT_FALSE(tela.edREFFN->Enabled());
    EXPECT_EQ(tela.edREFFN->Text(), "");
    EXPECT_EQ(tela.lbRefPagamento->Caption(), "Data de pagamento:");
    EXPECT_TRUE(tela.edRefPagamento->Enabled());
    EXPECT_EQ(tela.cbSitFunc->Text(), "Todos");
    EXPECT_FALSE(tela.cbSitFunc->Enabled());
    EXPECT_TRUE(tela.ckVerbasFerias->Enabled());
    // The payment date was left empty and is required by this kind. The run stops at the warning.
    dialogs.Expect(TMsgDlgType::mtWarning, "Data não informada!");
    d.Click("spPreviaImpressao");
    dialogs.VerifyAllShown();

    // Coming back must undo the grouped payroll completely: the label, the closed fields and the
    // situation the clerk had chosen.
    d.Pick("cbTipoFolha", "Folha normal");
    EXPECT_EQ(tela.cbSitFunc->Text(), "Afastados o mês inteiro") << "the situation chosen before";
    EXPECT_TRUE(tela.cbSitFunc->Enabled());
    EXPECT_EQ(tela.lbReferencia->Caption(), "Competência:");
    EXPECT_FALSE(tela.edRefPagamento->Enabled());
    EXPECT_EQ(tela.cbTipoFolha->Hint(), "") << "every kind has its slip: none is said to be missing";
}

// The models decide which options mean something on them.
TEST_F(ReciboFolhaTela, TheModelEnablesItsOptions) {
    FormDriver d = Abre();
    auto& tela = dynamic_cast<TfrRelatorioReciboFolha&>(d.Form());
    // Everything is ticked first under a model that allows it. Only then can the next model be
    // seen to clear an option and not merely close it.
    d.Check("ckImprimirCC", true).Check("ckImpBancoHoras", true).Check("ckAliquotaEfetiva", true).Check("ckZebrado", true);
    d.Pick("cbImagem", "Logotipo da empresa");
    d.Pick("cbModelo", "PRO LABORE MEIA PÁGINA");
    // The list is given its type because the controls are of different classes and meet only in
    // their common base.
    for (TControl* c : std::initializer_list<TControl*>{tela.cbImagem, tela.ckImprimirCC, tela.ckAgruparCC, tela.ckImpBancoHoras,
                                                        tela.ckVerbasFerias, tela.ckAliquotaEfetiva})
        EXPECT_FALSE(c->Enabled()) << c->Name();
    // A closed option must also lose its value, or a choice the clerk can no longer see would
    // still reach the print.
    EXPECT_EQ(tela.cbImagem->Text(), "Nenhuma");
    EXPECT_FALSE(tela.ckImprimirCC->Checked());
    EXPECT_FALSE(tela.ckAliquotaEfetiva->Checked());
    EXPECT_TRUE(tela.ckZebrado->Enabled()) << "a laser model shades";
    // This model shares some options with the laser one and loses others: the pictures and the
    // shading close while the cost centre opens again.
    d.Pick("cbModelo", "RECIBO VERDE COMPRIMIDO");
    EXPECT_FALSE(tela.ckZebrado->Enabled()) << "a dot-matrix form does not";
    EXPECT_FALSE(tela.ckZebrado->Checked());
    EXPECT_FALSE(tela.cbImagem->Enabled());
    EXPECT_TRUE(tela.ckImprimirCC->Enabled());
    EXPECT_TRUE(tela.ckVerbasFerias->Enabled());
    // The fields open again when the model allows them. Their values are not checked, since
    // clearing them was the previous model's doing.
    d.Pick("cbModelo", "RECIBO FOLHA");
    for (TControl* c : std::initializer_list<TControl*>{tela.cbImagem, tela.ckZebrado, tela.ckImprimirCC, tela.ckAgruparCC,
                                                        tela.ckImpBancoHoras, tela.ckAliquotaEfetiva})
        EXPECT_TRUE(c->Enabled()) << c->Name();
}

// What the clerk types is checked: the copies, and an end of the period before its start.
TEST_F(ReciboFolhaTela, CopiesAndAPeriodThatEndsBeforeItStartsAreRefused) {
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edREFFN", "032026").Fill("edDiretorioExportacao", pasta.string());
    // Zero, blank and 1000 are all refused with the same message, which is taken from the field's
    // own constant.
    for (const char* vias : {"0", "", "1000"}) {
        SCOPED_TRACE(vias);
        dialogs.Expect(TMsgDlgType::mtWarning, TNumeroVias_Padrao_VEK::kRecusa);
        // The field is checked when it is left, so the value is typed and Tab pressed. The focus
        // staying put shows that the clerk cannot move on with a bad number.
        d.Type("edVias", vias).Key(VK_TAB);
        dialogs.VerifyAllShown();
        EXPECT_EQ(d.FocusedName(), "edVias");
    }
    // Set by a program, the copies are still refused by the run: nothing is written.
    auto& tela = dynamic_cast<TfrRelatorioReciboFolha&>(d.Form());
    // Setting the text directly skips the check made on leaving the field, so the run has to make
    // its own before writing.
    tela.edVias->SetText("0");
    dialogs.Expect(TMsgDlgType::mtWarning, TNumeroVias_Padrao_VEK::kRecusa);
    d.Click("spExportaPDF");
    dialogs.VerifyAllShown();
    EXPECT_TRUE(std::filesystem::is_empty(pasta));
    // A valid number is put back, so the checks of the period below are not stopped by the copies.
    tela.edVias->SetText("1");

    // This kind takes whole dates. The period would run from 15/03 to 10/03, and the end is
    // refused when its field is left.
    d.Pick("cbTipoFolha", "Adiantamento salarial").Fill("edREFFN", "15032026");
    dialogs.Expect(TMsgDlgType::mtInformation, "A data final não pode ser menor que a data inicial");
    d.Type("edRefPagamento", "10032026").Key(VK_TAB);
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.FocusedName(), "edRefPagamento");
    // After the refusal a correct end, 31/03, has to be accepted with no message and let the focus
    // go on.
    d.Type("edRefPagamento", "31032026").Key(VK_TAB);
    dialogs.VerifyAllShown();
    EXPECT_NE(d.FocusedName(), "edRefPagamento") << "a period in order is taken";
    // The complementary payroll takes months and not dates, so the same rule is told in other
    // words: February cannot close a period that starts in March.
    d.Pick("cbTipoFolha", "Folha complementar").Fill("edREFFN", "032026");
    dialogs.Expect(TMsgDlgType::mtInformation, "A referência final não pode ser menor que a referência inicial");
    d.Type("edRefPagamento", "022026").Key(VK_TAB);
    dialogs.VerifyAllShown();
}

// Stands for the intermittent worker's slip screen, which the installation may not have.
class TfrRelatorioReciboIntermitente : public TfrSimples_VEK {
public:
    explicit TfrRelatorioReciboIntermitente(TComponent* owner) : TfrSimples_VEK(owner) { SetCaption("Recibo de intermitente"); }
    // Runs when the screen that opens this one hands over its objects, so it tells that an opening
    // took place and by whom. The base class is called first and the record made after.
    void SetListaObj(const TListaObj& lista) override {
        TfrSimples_VEK::SetListaObj(lista);
        donos.push_back(Owner());
    }
    // Static, because the test never holds the instances: they are created by the screen under
    // test. It keeps its contents as long as the program runs.
    static inline std::vector<TComponent*> donos;  // who opened each one
};

// An intermittent worker has a slip of his own, which this one leaves out. Where the installation
// has that slip the clerk is asked whether to open it ("Não" runs nothing); where it has not he is
// only told why his worker is not here.
TEST_F(ReciboFolhaTela, AnIntermittentWorkerIsAskedAbout) {
    // These two columns mark Bruno as an intermittent worker, and the test asks for him by his
    // code, so the month has no other employee to print.
    db.Execute("update KPXF_EMP_TCOLCON_FGTSGPS set BDCATEGORIAESOCIAL = 111, BDCATEGORIACOL = 4 where BDCODCOL = 2");
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edCODCOLCON", "2").Fill("edREFFN", "032026");
    auto& tela = dynamic_cast<TfrRelatorioReciboFolha&>(d.Form());
    const std::string aviso = "Na competência 03/2026, o colaborador possui contrato intermitente...";
    // The class is not registered yet, so the clerk gets the explanation alone, followed by the
    // message of an empty run. The two are queued in the order they appear.
    dialogs.Expect(TMsgDlgType::mtInformation, aviso);
    dialogs.Expect(TMsgDlgType::mtInformation, "Não há dados a serem impressos!");
    d.Click("spPreviaImpressao");
    dialogs.VerifyAllShown();

    classes.RegisterUnit(ClassUnit<TfrRelatorioReciboIntermitente>("uRelatorioReciboIntermitente", TClassKind::Report,
                                                                   "Recibo de intermitente"));
    const std::string pergunta = aviso + "\rVocê deseja abrir a tela de recibo de intermitente?";
    // The third argument is the answer given. After a no the screen stops before loading, and so
    // the message about nothing to print is not expected.
    dialogs.Expect(TMsgDlgType::mtConfirmation, pergunta, mrNo);
    d.Click("spPreviaImpressao");
    dialogs.VerifyAllShown();
    EXPECT_TRUE(tela.Previa().empty()) << "nothing ran";
    EXPECT_TRUE(TfrRelatorioReciboIntermitente::donos.empty());
    // "Sim" opens the intermittent slip by its name and runs this one, which leaves the worker out.
    dialogs.Expect(TMsgDlgType::mtConfirmation, pergunta, mrYes);
    dialogs.Expect(TMsgDlgType::mtInformation, "Não há dados a serem impressos!");
    d.Click("spPreviaImpressao");
    dialogs.VerifyAllShown();
    // One owner in the list means one opening, from the yes and not from the earlier no, and the
    // owner is this very screen.
    EXPECT_EQ(TfrRelatorioReciboIntermitente::donos, std::vector<TComponent*>{&tela}) << "opened by the slip screen";
    // With an ordinary employee the same installation asks no question: with nothing queued, any
    // dialog would fail the check below.
    d.Fill("edCODCOLCON", "1");
    d.Click("spPreviaImpressao");
    dialogs.VerifyAllShown();
    EXPECT_FALSE(tela.LinhasRecibo().rows.empty()) << "Ana is asked nothing";
}

// "Descrição da função detalhada" prints the function told in full, its name when it has none.
TEST_F(ReciboFolhaTela, TheDetailedFunctionIsPrintedWhenAsked) {
    db.Insert("KPX_BASE_TFUNCOES", {{"BDCODPLAFUC", 1}, {"BDNOMPLAFUC", "Funções da padaria"}});
    // Function 3 has a detailed text and function 4 only blanks in its place. Blanks must count as
    // no detail, or Bruno's slip would show an empty function.
    db.Insert("KPX_FUNCOES_TFUC", {{"BDCODPLAFUC", 1}, {"BDCODTFUC", 3}, {"BDDESCTFUC", "Padeiro"},
                                   {"BDDESCFUNCDET", "Padeiro de massas finas"}});
    db.Insert("KPX_FUNCOES_TFUC", {{"BDCODPLAFUC", 1}, {"BDCODTFUC", 4}, {"BDDESCTFUC", "Caixa"}, {"BDDESCFUNCDET", "  "}});
    // Ties each employee to one of the two functions directly in the registration, which the slip
    // reads when it is printed, so no new calculation is needed.
    db.Execute("update KPX_EMP_TCOL_VINCDIA set BDCODPLAFUC = 1, BDCODTFUC = 3 where BDCODCOL = 1");
    db.Execute("update KPX_EMP_TCOL_VINCDIA set BDCODPLAFUC = 1, BDCODTFUC = 4 where BDCODCOL = 2");
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edREFFN", "032026").Fill("edDiretorioExportacao", pasta.string());
    for (bool detalhada : {false, true}) {
        SCOPED_TRACE(detalhada ? "detailed" : "name");
        d.Check("ckFucDetalhada", detalhada);
        const auto arquivo = ExportaPdf(d);
        // Compares presence with the option, so both the text that must appear and the one that
        // must not are covered.
        EXPECT_EQ(PdfText(arquivo, 1).find("Padeiro de massas finas") != std::string::npos, detalhada);
        EXPECT_NE(PdfText(arquivo, 1).find("Padeiro"), std::string::npos);
        EXPECT_NE(PdfText(arquivo, 2).find("Caixa"), std::string::npos) << "no detail: the name";
    }
}

// The clerk's own choices come back when he opens the screen again; a company's default is
// saved, put on with the default button (holding its options) and copied to another company.
TEST_F(ReciboFolhaTela, SavedSettingsComeBackAndTheCompanysDefaultIsReplicated) {
    // A second company is needed to receive the copy of the default. It has no employees, since
    // only its settings are looked at.
    db.Execute("insert into TEMPRESAS (BDCODEMP, BDCNPJEMP) values (2, '11444777000161')");
    db.Insert("TEMPRESAS_REF", {{"BDCODEMP", 2}, {"BDREFEMP", 202001}, {"BDNOMEMP", "Confeitaria Doce"}});
    {
        FormDriver d = Abre();
        d.Pick("cbModelo", "RECIBO VERDE COMPRIMIDO").Fill("edVias", "3").Check("ckDadosBanco", true);
        d.Pick("cbOrdemImpressao", "Alfabética");
        // Closing the screen is what saves the clerk's choices; the block below opens a new one
        // and must find them.
        d.Form().Close();
    }
    {
        FormDriver d = Abre();
        EXPECT_EQ(d.Text("cbModelo"), "RECIBO VERDE COMPRIMIDO");
        EXPECT_EQ(d.Text("edVias"), "3");
        EXPECT_EQ(d.Text("cbOrdemImpressao"), "Alfabética");
        auto& tela = dynamic_cast<TfrRelatorioReciboFolha&>(d.Form());
        EXPECT_TRUE(tela.ckDadosBanco->Checked());

        // The employee is typed to prove that he is not kept: a default belongs to the company and
        // serves every run.
        d.Fill("edCODEMP", "1").Pick("cbModelo", "RECIBO FOLHA").Check("ckImpBancoHoras", true).Fill("edCODCOLCON", "2");
        dialogs.Expect(TMsgDlgType::mtInformation, "Configuração padrão salva para a empresa 1.");
        tela.mmSalvarConfig->Click();
        dialogs.VerifyAllShown();
        EXPECT_EQ(d.Text("edCODCOLCON"), "") << "a default holds no employee";
        // The e-mail's file type is saved with the default although the e-mail dialog was not
        // opened here; it then takes the first type, 0.
        EXPECT_EQ(db.QueryValue("select BDCOMPVALUE from TEMPRESA_ITENSREL_CONFIG where BDCODEMP = 1 and BDTELA = "
                                "'frRelatorioReciboFolha' and BDCOMPNAME = 'cbTipoArq'")
                      .AsString(),
                  "0");

        // Another choice, then the default put back on and held.
        d.Pick("cbModelo", "RECIBO FOLHA ENVELOPE").Check("ckImpBancoHoras", false);
        // Pressing the button puts the stored values back over the clerk's and closes the fields
        // that hold them. The company, the period and the kind of payroll stay free, because they
        // change from run to run.
        d.Click("spConfigPadraoRel");
        EXPECT_TRUE(tela.spConfigPadraoRel->Down());
        EXPECT_EQ(d.Text("cbModelo"), "RECIBO FOLHA");
        EXPECT_TRUE(tela.ckImpBancoHoras->Checked());
        EXPECT_FALSE(tela.cbModelo->Enabled()) << "held by the default";
        EXPECT_TRUE(tela.edREFFN->Enabled()) << "the run's context stays free";
        EXPECT_TRUE(tela.cbTipoFolha->Enabled());
        EXPECT_FALSE(tela.mmSalvarConfig->Enabled());
        // The same button releases the fields when it is pressed again.
        d.Click("spConfigPadraoRel");
        EXPECT_TRUE(tela.cbModelo->Enabled());

        // The range 2-9 names eight codes, but only company 2 exists, so the message counts one
        // company.
        modals.On("TfrReplicarConfiguracao", [](FormDriver& r) { r.Fill("edEmpresas", "2-9").Click("btOK"); });
        dialogs.Expect(TMsgDlgType::mtInformation, "Configuração padrão da empresa 1 replicada para 1 empresa.");
        tela.mmReplicarConfig->Click();
        dialogs.VerifyAllShown();
        EXPECT_EQ(modals.Runs("TfrReplicarConfiguracao"), 1);
    }
    // Turns a company's whole default into one text to compare. The inner query sorts by
    // component, so equal settings give equal texts, and an empty value is made a blank so that
    // joining it does not lose the entry.
    const auto configuracao = [&](int empresa) {
        return db.QueryValue("select list(BDCOMPNAME || '=' || coalesce(BDCOMPVALUE, ''), ';') from (select * from "
                             "TEMPRESA_ITENSREL_CONFIG where BDCODEMP = ? and BDTELA = 'frRelatorioReciboFolha' order by "
                             "BDCOMPNAME)",
                             {empresa})
            .AsString();
    };
    // The copies are compared whole first; the single entries below then show that they are not
    // equal merely for being empty.
    EXPECT_EQ(configuracao(2), configuracao(1));
    EXPECT_NE(configuracao(2).find("cbTipoArq=0"), std::string::npos);
    EXPECT_NE(configuracao(2).find("ckImpBancoHoras=TRUE"), std::string::npos);
    EXPECT_EQ(configuracao(2).find("edCODTPCC"), std::string::npos) << "never kept";
}

// A company whose payroll parameters of the competence protect its employees' PDFs: each file
// opens only with the employee's CPF. Parameters that protect from a later competence on leave
// the month's files open.
TEST_F(ReciboFolhaTela, PerEmployeePdfsOpenOnlyWithTheEmployeesCpf) {
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edREFFN", "032026").Fill("edDiretorioExportacao", pasta.string());
    const auto ana = pasta / "1_032026_1_Ana Souza_RECSAL.pdf", bruno = pasta / "1_032026_2_Bruno Lima_RECSAL.pdf";
    // Protects from April on. In the first pass January's row says no and the month is March, so
    // taking this later one would close files that must be open.
    db.Insert("KPXF_BASE_TEMPPAR", {{"BDCODEMP", 1}, {"BDREFEMP", 202604}, {"BDSENHAARQEMP", 1}});
    // The open run comes first and the protected one writes over the same two files, so a file
    // left without its password would be noticed.
    for (bool protege : {false, true}) {
        SCOPED_TRACE(protege ? "protected" : "open");
        ProtegePdfs(protege);
        dialogs.Expect(TMsgDlgType::mtInformation, "Arquivo gerado: " + ana.string() + "\nArquivo gerado: " + bruno.string());
        d.Click("spExportaPDFColaborador");
        dialogs.VerifyAllShown();
        for (const auto& [arquivo, codigo, nome] : {std::tuple{ana, 1, "Ana Souza"}, std::tuple{bruno, 2, "Bruno Lima"}}) {
            // The result is empty when the password does not open the file. An empty password
            // works exactly when the company does not protect.
            const auto semSenha = PdfTextComSenha(arquivo, "");
            EXPECT_EQ(semSenha.has_value(), !protege);
            // `3 - codigo` gives the other of the two employees: 2 for 1 and 1 for 2. The check
            // counts only for a protected file, as an open one may be read whatever password is
            // given.
            EXPECT_FALSE(protege && PdfTextComSenha(arquivo, FolhaNormalFixture::Cpf(3 - codigo)).has_value())
                << "another employee's CPF";
            // The employee's own CPF must work in both passes, because a file without a password
            // opens with it too.
            const auto comSenha = PdfTextComSenha(arquivo, FolhaNormalFixture::Cpf(codigo));
            ASSERT_TRUE(comSenha.has_value());
            EXPECT_NE(comSenha->find(nome), std::string::npos);
        }
    }
    // The whole run in one file is the company's own: no password.
    EXPECT_TRUE(PdfTextComSenha(ExportaPdf(d), "").has_value());
}

// A protected run in which one employee's file cannot be written, or cannot have its password:
// that file is told and left out, and every other file still opens only with its own employee's CPF.
TEST_F(ReciboFolhaTela, AFileLeftOutOfAProtectedRunLeavesTheOthersWithTheirOwnPasswords) {
    ProtegePdfs(true);
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edREFFN", "032026").Fill("edDiretorioExportacao", pasta.string());
    const auto ana = pasta / "1_032026_1_Ana Souza_RECSAL.pdf", bruno = pasta / "1_032026_2_Bruno Lima_RECSAL.pdf";
    // Checks one file from three sides: closed without a password, closed to the other employee's
    // CPF and open to its own. The middle one would catch passwords that moved up by one place
    // when a file was left out.
    const auto abreSoComOCpf = [&](const std::filesystem::path& arquivo, int codigo, const char* nome) {
        EXPECT_FALSE(PdfTextComSenha(arquivo, "").has_value()) << arquivo;
        EXPECT_FALSE(PdfTextComSenha(arquivo, FolhaNormalFixture::Cpf(3 - codigo)).has_value()) << "another employee's CPF";
        const auto texto = PdfTextComSenha(arquivo, FolhaNormalFixture::Cpf(codigo));
        ASSERT_TRUE(texto.has_value()) << arquivo;
        EXPECT_NE(texto->find(nome), std::string::npos);
    };

    // The first employee's name is taken by a folder: his file is not written.
    std::filesystem::create_directory(ana);
    // The file that failed goes into the list of problems and the one written into the usual
    // message, so the clerk sees both results of one run.
    dialogs.ExpectList({"Não foi possível gravar o arquivo " + ana.string() + ": Is a directory."});
    dialogs.Expect(TMsgDlgType::mtInformation, "Arquivo gerado: " + bruno.string());
    d.Click("spExportaPDFColaborador");
    dialogs.VerifyAllShown();
    abreSoComOCpf(bruno, 2, "Bruno Lima");
    // Clears both names before the second half. A file of Bruno's left from the first run could
    // otherwise hide that the second wrote none.
    std::filesystem::remove(ana);
    std::filesystem::remove(bruno);

    // The first employee has no CPF to open his file with: it is not left behind unprotected.
    db.Execute("update KPX_EMP_TCOLCON set BDCPFCOL = '' where BDCODCOL = 1");
    // With an empty CPF there is no password to give. The file is refused by name, and the run
    // goes on to the next employee.
    dialogs.ExpectList({"O arquivo protegido por senha não foi gerado: sem senha para o arquivo " + ana.filename().string()});
    dialogs.Expect(TMsgDlgType::mtInformation, "Arquivo gerado: " + bruno.string());
    d.Click("spExportaPDFColaborador");
    dialogs.VerifyAllShown();
    EXPECT_FALSE(std::filesystem::exists(ana));
    abreSoComOCpf(bruno, 2, "Bruno Lima");
}

// Companies and filters take several codes and ranges.
TEST_F(ReciboFolhaTela, CompaniesAndFiltersTakeSeveralCodes) {
    // The filter accepts only registered codes, so union 6 has to exist before it can be typed,
    // even though nobody belongs to it.
    db.Insert("KPX_BASE_TSINDTRAB", {{"BDCODSINTRAB", 6}, {"BDDESCSINTRAB", "Sindicato dos confeiteiros"}});
    db.Execute("update KPX_EMP_TCOLCON_DOCREF set BDPISCOL = '12045678901' where BDCODCOL = 2");
    FormDriver d = Abre();
    // A range for the companies and a list for the unions. Only company 1 exists, so the range
    // finds one, and union 5 leaves Bruno alone.
    d.Fill("edCODEMP", "1-3").Fill("edREFFN", "032026").Fill("edCODSINTRAB", "5;6");
    d.Click("spPreviaImpressao");
    dialogs.VerifyAllShown();
    auto& tela = dynamic_cast<TfrRelatorioReciboFolha&>(d.Form());
    ASSERT_FALSE(tela.LinhasRecibo().rows.empty());
    for (size_t i = 0; i < tela.LinhasRecibo().rows.size(); ++i)
        EXPECT_EQ(tela.LinhasRecibo().At(i, "Codigo_Colaborador").AsInt32(), 2) << "only the unions' member";
    // Each slip's own file is named by its company, also in a run of several.
    EXPECT_EQ(tela.ArquivosIndividuais(), std::vector<std::string>{"ReciboFolha_Padaria Pão Quente_12045678901_0_202603"});
    // In a list of codes the message names the one that is wrong, 7, and not the whole text typed.
    dialogs.Expect(TMsgDlgType::mtWarning, "Código 7 não cadastrado!");
    d.Type("edCODSINTRAB", "5;7").Key(VK_TAB);
    dialogs.VerifyAllShown();
    // F11 lists the stored codes, the selected ones ticked.
    modals.On("TfrSelecaoCodigos", [](FormDriver& s) {
        auto& lista = dynamic_cast<TCheckListBox&>(*s.Form().FindComponent("clCodigos"));
        // Two unions are registered. The one already in the field comes ticked, and the handler
        // ticks the other as the clerk would.
        ASSERT_EQ(lista.Items().Count(), 2);
        EXPECT_TRUE(lista.Checked(0));
        lista.UserToggle(1);
        s.Click("btOK");
    });
    d.Fill("edCODSINTRAB", "5");
    d.Focus("edCODSINTRAB").Key(VK_F11);
    // Neighbouring codes come back written as a range: 5 and 6 become "5-6".
    EXPECT_EQ(d.Text("edCODSINTRAB"), "5-6");
}

// The slips mailed through a local SMTP server: the payroll's account kept with its password
// encrypted, the server trusted through the test's own authority.
class ReciboFolhaEmail : public ReciboFolhaTela {
protected:
    // The base setup comes first, because the folder for the key and the company and employee rows
    // are used below. The key file is named before the account is saved, as saving encrypts the
    // password.
    void SetUp() override {
        ReciboFolhaTela::SetUp();
        servidor = std::make_unique<LocalSmtpServer>(certificados, LocalSmtpServer::Modo::StartTls);
        servidor->Credenciais("dp@padaria.com.br", "senha-smtp-7");
        host.SetSetting("secrets.key_file", (pasta / "secrets.key").string());
        host.SetSetting("https.ca_file", certificados.CaFile().string());
        TDadosSMTP conta;
        conta.servidor = "localhost";
        // The port is asked of the running server, so the account can only be filled in after the
        // server has been created.
        conta.porta = servidor->Porta();
        conta.usuario = "dp@padaria.com.br";
        conta.senha = SecretText("senha-smtp-7");
        conta.remetente = "dp@padaria.com.br";
        ConfiguracaoSMTP::Grava(db.Context(), host, ConfiguracaoSMTP::kSistemaFolha, conta);
        // Only Ana gets an address. Bruno stays without one and is the case of the employee who
        // cannot be reached.
        db.Execute("update KPX_EMP_TCOLCON_CAD set BDEMAILCOL = 'ana@padaria.com.br' where BDCODCOL = 1");
    }
    // The attachment of a message, written where the test reads it as a PDF.
    std::filesystem::path Anexo(const LocalSmtpServer::Mensagem& m, const std::string& nome) {
        // The prefix keeps a received attachment apart from a file of the same name that the
        // screen may write. A second attachment with the same name replaces the first, so each is
        // read before the next is taken.
        const auto arquivo = pasta / ("recebido-" + nome);
        std::ofstream(arquivo, std::ios::binary) << AnexoMime(m.dados, nome);
        return arquivo;
    }

    // Declared before the server, which is built with them: members are destroyed in reverse
    // order, so the server goes first.
    TestCertificates certificados;
    std::unique_ptr<LocalSmtpServer> servidor;
};

// Each employee gets his own slip at his registered address: the text names him, the kind and
// the competence and tells that the file opens with his CPF's digits, which it does, and only so.
// An employee without an address is told; nothing stays on disk.
TEST_F(ReciboFolhaEmail, EachEmployeeGetsHisSlipProtectedByHisCpf) {
    ProtegePdfs(true);
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edREFFN", "032026");
    // The handler checks the dialog while it is open and then sends. The same handler also serves
    // the second run further down.
    modals.On("TfrEnvioEmailRelatorio", [](FormDriver& e) {
        EXPECT_FALSE(e.Visible("edPara")) << "each address is the employee's";
        EXPECT_EQ(e.Text("cbTipoArq"), "PDF");
        e.Click("btEnviar");
    });
    // Two dialogs for one run: first the list with those who could not be reached, then the
    // message with those who were.
    dialogs.ExpectList({"E-mail não enviado: 1_032026_2_Bruno Lima não tem e-mail cadastrado."});
    dialogs.Expect(TMsgDlgType::mtInformation, "E-mail enviado para ana@padaria.com.br.");
    d.Click("spEnviarEmailColaborador");
    dialogs.VerifyAllShown();
    const auto recebidas = servidor->Mensagens();
    ASSERT_EQ(recebidas.size(), 1u);
    const auto& m = recebidas[0];
    EXPECT_EQ(m.para, std::vector<std::string>{"ana@padaria.com.br"});
    EXPECT_TRUE(m.tls);
    // A line break is put before the message so that a header on its very first line is found like
    // the others.
    EXPECT_EQ(CabecalhoMime("\r\n" + m.dados, "Subject"), "Recibo de salário - 1_032026_1_Ana Souza");
    const std::string corpo = "Prezado(a) Ana Souza.\r\nSegue anexo o seu recibo de salário:\r\n- Folha normal, competência "
                              "03/2026\r\nO arquivo anexo está protegido por senha: os números do seu CPF, sem pontos nem traço.";
    // Only the start of the text is compared, so whatever follows the agreed wording does not
    // matter here.
    EXPECT_EQ(TextoMime(m.dados).substr(0, corpo.size()), corpo);
    // The attachment is tried without a password, with another employee's CPF and with his own, as
    // the run to disk is tested, but on the bytes that really arrived.
    const auto pdf = Anexo(m, "1_032026_1_Ana Souza_RECSAL.pdf");
    EXPECT_FALSE(PdfTextComSenha(pdf, "").has_value());
    EXPECT_FALSE(PdfTextComSenha(pdf, FolhaNormalFixture::Cpf(2)).has_value()) << "another employee's CPF";
    const auto texto = PdfTextComSenha(pdf, FolhaNormalFixture::Cpf(1));
    ASSERT_TRUE(texto.has_value());
    EXPECT_NE(texto->find("Ana Souza"), std::string::npos);
    EXPECT_EQ(texto->find("Bruno Lima"), std::string::npos);
    EXPECT_NE(texto->find("R$ " + Cabecalho(1, "BDLIQUIDO")), std::string::npos);
    auto& tela = dynamic_cast<TfrRelatorioReciboFolha&>(d.Form());
    // The run still lists the paths it used, but each of those files must already be gone from the
    // disk.
    for (const auto& a : tela.ArquivosGerados()) EXPECT_FALSE(std::filesystem::exists(a)) << "an e-mail's files do not stay";
    // The conversation with the server must not show the account's password as plain text.
    EXPECT_EQ(servidor->Transcricao().find("senha-smtp-7"), std::string::npos);

    // A company that does not protect its files: the text says nothing of a password, the file opens.
    ProtegePdfs(false);
    // The dialogs are the same as before: protection changes the text and the file, not who
    // receives them.
    dialogs.ExpectList({"E-mail não enviado: 1_032026_2_Bruno Lima não tem e-mail cadastrado."});
    dialogs.Expect(TMsgDlgType::mtInformation, "E-mail enviado para ana@padaria.com.br.");
    d.Click("spEnviarEmailColaborador");
    dialogs.VerifyAllShown();
    // A copy of the server's list: a reference into the temporary it returns would dangle.
    const auto todas = servidor->Mensagens();
    ASSERT_EQ(todas.size(), 2u);
    // The server keeps the messages of both runs, and the second belongs to the unprotected one.
    const auto& aberta = todas[1];
    EXPECT_EQ(TextoMime(aberta.dados).find("senha"), std::string::npos);
    EXPECT_TRUE(PdfTextComSenha(Anexo(aberta, "1_032026_1_Ana Souza_RECSAL.pdf"), "").has_value());
}

// A run over a company that protects its files and one that does not: only the first's employees
// read of a password.
TEST_F(ReciboFolhaEmail, OnlyTheEmployeesOfAProtectingCompanyReadOfAPassword) {
    // Protection is set for company 1 only. Company 2, added below, has no such row and counts as
    // not protecting.
    ProtegePdfs(true);
    db.Execute("insert into TEMPRESAS (BDCODEMP, BDCNPJEMP) values (2, '11444777000161')");
    db.Insert("TEMPRESAS_REF", {{"BDCODEMP", 2}, {"BDREFEMP", 202001}, {"BDNOMEMP", "Confeitaria Doce Lar"}});
    // Carla is moved to company 2 before she is saved, and her address and her calculation use the
    // same company and code.
    auto carla = FolhaNormalFixture::Colaborador(3, "2500,00");
    carla.empresa = 2;
    carla.nome = "Carla Dias";
    GravaColaborador(db, carla);
    db.Execute("update KPX_EMP_TCOLCON_CAD set BDEMAILCOL = 'carla@doce.com.br' where BDCODEMP = 2 and BDCODCOL = 3");
    CalculaFolhaNormal(db, 2, 3);
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1-2").Fill("edREFFN", "032026");
    modals.On("TfrEnvioEmailRelatorio", [](FormDriver& e) { e.Click("btEnviar"); });
    dialogs.ExpectList({"E-mail não enviado: 1_032026_2_Bruno Lima não tem e-mail cadastrado."});
    // Ana's message comes before Carla's because the run goes through the companies in order. The
    // index used at the end of the test relies on that.
    dialogs.Expect(TMsgDlgType::mtInformation, "E-mail enviado para ana@padaria.com.br.\nE-mail enviado para carla@doce.com.br.");
    d.Click("spEnviarEmailColaborador");
    dialogs.VerifyAllShown();
    const auto recebidas = servidor->Mensagens();
    ASSERT_EQ(recebidas.size(), 2u);
    for (const auto& m : recebidas) {
        // The address tells whose message it is: Ana's must speak of the password and Carla's must
        // not, even though one run made both.
        const bool protegida = m.para == std::vector<std::string>{"ana@padaria.com.br"};
        SCOPED_TRACE(m.para.front());
        EXPECT_EQ(TextoMime(m.dados).find("protegido por senha") != std::string::npos, protegida);
    }
    EXPECT_TRUE(PdfTextComSenha(Anexo(recebidas[1], "2_032026_3_Carla Dias_RECSAL.pdf"), "").has_value())
        << "her company's file opens without a password";
}

// A protected employee's file goes in no other type than the PDF, which alone carries the password.
TEST_F(ReciboFolhaEmail, AProtectedSlipIsNotMailedAsASpreadsheet) {
    ProtegePdfs(true);
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edCODCOLCON", "1").Fill("edREFFN", "032026");
    modals.On("TfrEnvioEmailRelatorio", [](FormDriver& e) { e.Pick("cbTipoArq", "Planilha (XLSX)").Click("btEnviar"); });
    // Two lines that follow from each other: the protected file is refused as a spreadsheet, and
    // with the only file gone there is nothing to send.
    dialogs.ExpectList({"O arquivo protegido por senha não foi gerado: só o PDF tem senha: 1_032026_1_Ana Souza_RECSAL.xlsx",
                        "Não há arquivo a enviar por e-mail."});
    d.Click("spEnviarEmailColaborador");
    dialogs.VerifyAllShown();
    EXPECT_TRUE(servidor->Mensagens().empty());
}

// The whole run to the addresses typed, in the file type chosen; an address that cannot be used
// keeps the dialog open. The clerk's addresses and file type come back, the file type is kept
// in the company's default and held by it.
TEST_F(ReciboFolhaEmail, TheWholeRunGoesToTheAddressesTypedInTheFileTypeTheCompanyKeeps) {
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edREFFN", "032026");
    // Captures by reference because it queues dialogs while the e-mail window is open, and those
    // messages only appear after the clicks made inside it.
    modals.On("TfrEnvioEmailRelatorio", [&](FormDriver& e) {
        EXPECT_TRUE(e.Visible("edPara"));
        EXPECT_EQ(e.Text("edAssunto"), "Recibo de salário");
        // The first address is good and the second lacks the end of its domain. The refusal names
        // the bad one and nothing is sent to the other yet.
        e.Fill("edPara", "contador@escritorio.com.br; dono@padaria");
        dialogs.Expect(TMsgDlgType::mtWarning, "E-mail inválido: dono@padaria.");
        e.Click("btEnviar");
        EXPECT_EQ(e.FocusedName(), "edPara") << "the dialog stays";
        e.Fill("edPara", "contador@escritorio.com.br; dono@padaria.com.br").Pick("cbTipoArq", "Planilha (XLSX)");
        dialogs.Expect(TMsgDlgType::mtInformation,
                       "E-mail enviado para contador@escritorio.com.br.\nE-mail enviado para dono@padaria.com.br.");
        e.Click("btEnviar");
    });
    d.Click("spEnviarEmail");
    dialogs.VerifyAllShown();
    const auto recebidas = servidor->Mensagens();
    // Each address gets a message of its own, so two addresses give two messages with the same
    // attachment.
    ASSERT_EQ(recebidas.size(), 2u);
    for (const auto& m : recebidas) {
        EXPECT_THAT(TextoMime(m.dados), ::testing::StartsWith("Segue em anexo: Recibo de salário."));
        // An XLSX file is a ZIP archive, and those begin with the letters PK; a PDF sent under
        // that name would fail here.
        const std::string planilha = AnexoMime(m.dados, "E00001_RECIBOFOLHANORMAL_032026.xlsx");
        EXPECT_EQ(planilha.substr(0, 2), "PK") << "a spreadsheet";
    }

    // The dialog opens again as the clerk left it; the company's default keeps its file type.
    modals.On("TfrEnvioEmailRelatorio", [](FormDriver& e) {
        EXPECT_EQ(e.Text("edPara"), "contador@escritorio.com.br; dono@padaria.com.br");
        EXPECT_EQ(e.Text("cbTipoArq"), "Planilha (XLSX)");
        EXPECT_TRUE(e.Enabled("cbTipoArq"));
        e.Click("btCancelar");
    });
    d.Click("spEnviarEmail");
    auto& tela = dynamic_cast<TfrRelatorioReciboFolha&>(d.Form());
    dialogs.Expect(TMsgDlgType::mtInformation, "Configuração padrão salva para a empresa 1.");
    // Saving the default takes in the file type the clerk chose in the e-mail dialog: the
    // spreadsheet is stored as 1.
    tela.mmSalvarConfig->Click();
    dialogs.VerifyAllShown();
    EXPECT_EQ(db.QueryValue("select BDCOMPVALUE from TEMPRESA_ITENSREL_CONFIG where BDCODEMP = 1 and BDTELA = "
                            "'frRelatorioReciboFolha' and BDCOMPNAME = 'cbTipoArq'")
                  .AsString(),
              "1");
    // Held, the default's file type is the e-mail's, whatever the clerk chose since.
    db.Execute("update TUSUARIO_ITEMSTELA_CONFIG set BDCOMPVALUE = '3' where BDCOMPNAME = 'cbTipoArq'");
    // The clerk's stored choice has just been changed to another type. Pressing the default button
    // afterwards shows which of the two wins.
    d.Click("spConfigPadraoRel");
    modals.On("TfrEnvioEmailRelatorio", [](FormDriver& e) {
        EXPECT_EQ(e.Text("cbTipoArq"), "Planilha (XLSX)");
        EXPECT_FALSE(e.Enabled("cbTipoArq"));
        e.Click("btCancelar");
    });
    d.Click("spEnviarEmail");
    // Three windows in all: one sent and two cancelled. The server still holds the two messages of
    // the first.
    EXPECT_EQ(modals.Runs("TfrEnvioEmailRelatorio"), 3);
    EXPECT_EQ(servidor->Mensagens().size(), 2u) << "a cancelled dialog sends nothing";
}

// Run unattended the e-mail asks nothing: it takes the file type the company's default keeps, not
// the one the user last chose, and tells each recipient's result among the run's messages.
TEST_F(ReciboFolhaEmail, AnUnattendedRunMailsInTheFileTypeOfTheCompanysDefault) {
    ProtegePdfs(true);
    // The user's last choice is the spreadsheet, 1, and the company's default is the first type,
    // 0. They differ so that the result tells which was used; with protection on, the spreadsheet
    // would not have been sent at all.
    db.Insert("TUSUARIO_ITEMSTELA_CONFIG", {{"BDCODUSU", host.Usuario().codigo}, {"BDTELA", "frEnvioEmailRelatorio_frRelatorioReciboFolha"},
                                            {"BDCOMPNAME", "cbTipoArq"}, {"BDCOMPVALUE", "1"}});
    db.Insert("TEMPRESA_ITENSREL_CONFIG", {{"BDCODEMP", 1}, {"BDTELA", "frRelatorioReciboFolha"}, {"BDCOMPNAME", "cbTipoArq"},
                                           {"BDCOMPVALUE", "0"}});
    FormDriver d = Abre();
    d.Fill("edCODEMP", "1").Fill("edREFFN", "032026");
    auto& tela = dynamic_cast<TfrRelatorioReciboFolha&>(d.Form());
    // No file type is given by the run itself, and the default button is not pressed either: the
    // company's default has to be looked up.
    tela.FProcessoRoboSemDlg = true;
    // Calls the button's handler directly, with no sender. What follows must not depend on which
    // control started it.
    tela.spEnviarEmailColaboradorClick(nullptr);
    EXPECT_EQ(modals.Runs("TfrEnvioEmailRelatorio"), 0) << "nobody to ask";
    const auto recebidas = servidor->Mensagens();
    ASSERT_EQ(recebidas.size(), 1u);
    EXPECT_TRUE(PdfTextComSenha(Anexo(recebidas[0], "1_032026_1_Ana Souza_RECSAL.pdf"), FolhaNormalFixture::Cpf(1)).has_value());
    // Successes and failures end up in the same list, as there is no dialog to show them in. Their
    // order is left open.
    EXPECT_THAT(tela.Inconsistencias_Padrao_Rel->Textos(),
                ::testing::UnorderedElementsAre("E-mail não enviado: 1_032026_2_Bruno Lima não tem e-mail cadastrado.",
                                                "E-mail enviado para ana@padaria.com.br."));
}

}  // namespace
}  // namespace pm::test
