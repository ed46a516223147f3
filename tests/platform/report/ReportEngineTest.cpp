/*
 * Runs reports from definition to finished file and checks what a reader would find in the PDF,
 * XLSX, CSV, TXT and HTML results. A shared fixture builds one dataset and one report over it;
 * tests change the definition first and build a ReportEngine afterwards, since the engine reads
 * the definition it is given. Output takes two routes: Prepare returns whole documents for the
 * writers, or the engine hands pages to a writer or PageSink as it lays them out. Several tests
 * run both routes and require equal results. Split formulas, templates, wrapping, images and
 * failures are covered on the same data.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

#include <fmt/format.h>

#include "platform/core/Currency.h"
#include "platform/core/Error.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/report/PageSink.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportTemplate.h"
#include "support/TestDatabase.h"

namespace pm::report {
namespace {

using test::PdfPages;
using test::PdfText;
using test::ReadFile;
using test::XlsxCells;

// Two companies: the first with 45 employees (more than one page), the second with 3. Amounts
// are 1.000,01 times the employee's number, so the totals have thousands and cents.
class TwoGroupReport : public ::testing::Test {
protected:
    // Tests rely on the exact geometry and amounts set here: row heights decide where page 1 ends,
    // left edges become spreadsheet columns, and the sums are written out in the expectations.
    // Changing a height, an x position or the number of employees changes expected values across
    // the whole fixture.
    void SetUp() override {
        folder_ = test::MakeTempFolder();
        dados_.AddField("Codigo_Empresa", DbValue::Kind::Integer, 0, true);
        dados_.AddField("Empresa", DbValue::Kind::Text, 60);
        dados_.AddField("Codigo_Colaborador", DbValue::Kind::Integer, 0, true);
        dados_.AddField("Nome_Colaborador", DbValue::Kind::Text, 60);
        dados_.AddField("Admissao", DbValue::Kind::Date);
        dados_.AddField("Salario", DbValue::Kind::Currency);
        for (int i = 1; i <= 48; ++i) {
            const int company = i <= 45 ? 1 : 2;
            // Month and day are derived from i and stay valid in every month, because the day is
            // at most 28. Employee 1 gets 02/02/2020; employee 45 gets month 1 + 45 % 12 = 10 and
            // day 1 + 45 % 28 = 18, so 18/10/2020, which the text export test looks for. Amounts
            // are multiplied as cents, so employee 45 earns exactly 45.000,45.
            dados_.Append({company, company == 1 ? "Padaria Pão Quente" : "Oficina São José", i,
                           "Colaborador " + std::to_string(i), TDateTime_VEK::FromYmd(2020, 1 + i % 12, 1 + i % 28),
                           Currency::FromCents(100001) * i});
        }
        // Groups break where the condition's value changes from one row to the next, so the rows
        // of a company have to be adjacent. Company comes first in the index for that reason, and
        // the employee code then fixes the order inside it.
        dados_.SetIndexFieldNames("Codigo_Empresa;Codigo_Colaborador");

        report_.title = "Salários por empresa";
        // The report has to refer to this dataset, not to a copy: tests that call
        // dados_.EmptyRows() after SetUp expect the report to come out empty.
        report_.AddDataset(dados_);
        report_.pageHeader.height = 12;
        report_.pageHeader.AddText(0, 0, 190, 6, "Salários por empresa", ReportAlign::Center, {"DejaVu Sans", 12, true});
        report_.pageHeader.AddLine(0, 10, 190, 10);
        report_.pageFooter.height = 8;
        // The total has to be known before the first page can be finished, which is what makes
        // page-by-page writing harder than printing a running number. Several tests below check
        // this text for that reason.
        report_.pageFooter.AddText(0, 2, 190, 5, "Página [Page] de [TotalPages]", ReportAlign::Right);

        // Built as a local and moved into the report further down; once moved, later changes go
        // through report_.master.groups[0], as the page-break test does.
        ReportGroup company;
        company.name = "Empresa";
        company.condition = "Dados.Codigo_Empresa";
        company.header.height = 8;
        // Parts in square brackets are expressions evaluated when the band prints, and the rest is
        // literal. Upper has to handle accented letters too: the tests expect "PADARIA PÃO QUENTE"
        // and "OFICINA SÃO JOSÉ".
        company.header.AddText(0, 1, 190, 6, "Empresa [Dados.Codigo_Empresa] - [Upper(Dados.Empresa)]", ReportAlign::Left,
                               {"DejaVu Sans", 9, true});
        company.footer.height = 8;
        company.footer.AddText(0, 1, 120, 6, "Total da empresa [Dados.Codigo_Empresa]");
        // Refers by name to an aggregate that is added to the report further down. That order is
        // fine because nothing is compiled until a ReportEngine is built from the finished
        // definition.
        company.footer.AddText(150, 1, 40, 6, "[TotalEmpresa]", ReportAlign::Right);
        report_.master.dataset = "Dados";
        report_.master.groups.push_back(std::move(company));
        auto& row = report_.master.band;
        row.height = 6;
        row.AddText(0, 0, 15, 5, "[Dados.Codigo_Colaborador]", ReportAlign::Right);
        row.AddText(20, 0, 90, 5, "[Dados.Nome_Colaborador]");
        row.AddText(115, 0, 30, 5, "[Dados.Admissao]");
        row.AddText(150, 0, 40, 5, "[Dados.Salario]", ReportAlign::Right);
        report_.summary.height = 8;
        report_.summary.AddText(0, 1, 120, 6, "Total geral ([Colaboradores] colaboradores)");
        report_.summary.AddText(150, 1, 40, 6, "[TotalGeral]", ReportAlign::Right);
        // The last value names the group at which the sum restarts, and it has to match
        // company.name. The two aggregates after it leave it empty and run over the whole
        // document, restarting when a split begins a new one. The count needs no expression, as it
        // counts rows.
        report_.aggregates.push_back({"TotalEmpresa", "Dados.Salario", "Dados", ReportAggregate::Kind::Sum, "Empresa"});
        report_.aggregates.push_back({"TotalGeral", "Dados.Salario", "Dados", ReportAggregate::Kind::Sum, ""});
        report_.aggregates.push_back({"Colaboradores", "", "Dados", ReportAggregate::Kind::Count, ""});
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Prepares the report as it stands at the moment of the call, with a new engine each time, so
    // a test must finish its changes to report_ first. It suits definitions without a split
    // formula, which give one document. EXPECT_EQ is used because googletest's fatal ASSERT macros
    // compile only in functions returning void.
    PreparedReport PrepareOne() {
        auto documents = ReportEngine(report_).Prepare();
        EXPECT_EQ(documents.size(), 1u);
        return std::move(documents.front());
    }

    // Declaration order matters for destruction: members go in reverse order, so report_ is
    // destroyed before the dataset it refers to.
    std::filesystem::path folder_;
    ReportDataset dados_{"Dados"};
    Report report_;
};

// 1.000,01 * (1 + ... + 45) = 1.035.010,35; the second company 1.000,01 * (46 + 47 + 48) = 141.001,41.
TEST_F(TwoGroupReport, PdfShowsPageNumbersGroupTotalsAndBrazilianNumbers) {
    const auto pdf = folder_ / "salarios.pdf";
    WritePdf(PrepareOne(), pdf);
    ASSERT_EQ(PdfPages(pdf), 2);
    // The pages are read separately so that the checks can tell on which page a text was printed,
    // not just that it is somewhere in the file.
    const std::string first = PdfText(pdf, 1), second = PdfText(pdf, 2);
    EXPECT_NE(first.find("Página 1 de 2"), std::string::npos) << first;
    EXPECT_NE(second.find("Página 2 de 2"), std::string::npos) << second;
    EXPECT_NE(first.find("Empresa 1 - PADARIA PÃO QUENTE"), std::string::npos) << first;
    EXPECT_NE(first.find("1.000,01"), std::string::npos);
    EXPECT_NE(first.find("02/02/2020"), std::string::npos) << "the first employee's date, day first";
    // the first company's rows go on to the second page, where its total and the second company are
    EXPECT_EQ(first.find("Total da empresa"), std::string::npos) << first;
    EXPECT_NE(second.find("Colaborador 45"), std::string::npos) << second;
    // The dots are escaped because the pattern is a regular expression, and " +" accepts whatever
    // number of spaces the text extraction puts between the label and the right-aligned amount.
    EXPECT_TRUE(std::regex_search(second, std::regex("Total da empresa 1 +1\\.035\\.010,35"))) << second;
    EXPECT_TRUE(std::regex_search(second, std::regex("Total da empresa 2 +141\\.001,41"))) << second;
    // 1 + ... + 48 = 1176, and 1176 times 1.000,01 is 1.176.011,76, which is also the sum of the
    // two company totals above.
    EXPECT_TRUE(std::regex_search(second, std::regex("Total geral \\(48 colaboradores\\) +1\\.176\\.011,76"))) << second;
    // every page has its header; the second company follows the first's footer
    EXPECT_NE(second.find("Salários por empresa"), std::string::npos);
    EXPECT_LT(second.find("Total da empresa 1"), second.find("Empresa 2 - OFICINA SÃO JOSÉ"));
}

TEST_F(TwoGroupReport, SplitByBreakGivesOneFilePerGroupNumberedFromOne) {
    // A change in this formula's value ends one document and starts the next. Text plus integer
    // joins as text, so company 1 gives "Empresa_1", which becomes the document's splitValue.
    report_.splitFormula = "'Empresa_' + Dados.Codigo_Empresa";
    const auto documents = ReportEngine(report_).Prepare();
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_EQ(documents[0].splitValue, "Empresa_1");
    // With nullptr in place of a naming function, the file names come from each document's
    // splitValue, with the format's extension added.
    const auto files = WriteSplit(ReportFormat::Pdf, documents, folder_, nullptr).files;
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].filename(), "Empresa_1.pdf");
    EXPECT_EQ(files[1].filename(), "Empresa_2.pdf");
    const std::string first = PdfText(files[0]), second = PdfText(files[1]);
    EXPECT_EQ(PdfPages(files[0]), 2);
    EXPECT_EQ(PdfPages(files[1]), 1);
    EXPECT_NE(first.find("Página 2 de 2"), std::string::npos) << first;
    EXPECT_NE(second.find("Página 1 de 1"), std::string::npos) << second;
    EXPECT_EQ(first.find("OFICINA"), std::string::npos) << "the second company is only in its own file";
    EXPECT_EQ(second.find("PADARIA"), std::string::npos);
    // the document totals restart in each file
    EXPECT_TRUE(std::regex_search(first, std::regex("Total geral \\(45 colaboradores\\) +1\\.035\\.010,35"))) << first;
    EXPECT_TRUE(std::regex_search(second, std::regex("Total geral \\(3 colaboradores\\) +141\\.001,41"))) << second;
}

TEST_F(TwoGroupReport, SplitFilesWithTheSameNameDoNotOverwriteEachOther) {
    report_.splitFormula = "Dados.Codigo_Empresa";
    // The naming function gives both documents the same name, so the writer has to tell them apart
    // itself. The first keeps "Recibo" and the second gets " (2)" before the extension; reading
    // OFICINA from the second file shows that the order of the documents is kept.
    const auto files = WriteSplit(ReportFormat::Csv, ReportEngine(report_).Prepare(), folder_,
                                  [](const PreparedReport&) { return std::string("Recibo"); }).files;
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].filename(), "Recibo.csv");
    EXPECT_EQ(files[1].filename(), "Recibo (2).csv");
    EXPECT_NE(ReadFile(files[1]).find("OFICINA"), std::string::npos);
}

// Names made from data stay in the folder, within what a name may hold, the extension kept; a file
// that cannot be written is told and the others are written all the same.
TEST_F(TwoGroupReport, SplitNamesFromDataAreSafeAndOneFailureStopsNoOther) {
    std::string emojis;
    for (int i = 0; i < 150; ++i) emojis += "\xF0\x9F\x98\x80";  // 600 bytes
    // Pairs of a requested name and the file name expected from it, without extension. Control
    // characters and slashes come out as underscores, and leading dots are gone:
    // "../../etc/passwd" becomes "_.._etc_passwd". A name with nothing left, such as "..", falls
    // back to "relatorio". An empty expectation means the exact name is checked separately further
    // down.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Ana\nSouza\r", "Ana_Souza_"},
        {"Bruno\tLima", "Bruno_Lima"},
        {"../../etc/passwd", "_.._etc_passwd"},
        {"..", "relatorio"},
        {emojis, ""},  // cut below 255 bytes, on a character
    };
    report_.splitFormula = "Dados.Codigo_Empresa";
    auto documents = ReportEngine(report_).Prepare();
    // The data gives two documents. The loop after this adds copies of the first until there are
    // six: one for each of the five names and one for the name that is blocked.
    ASSERT_EQ(documents.size(), 2u);
    while (documents.size() < cases.size() + 1) documents.push_back(documents.front());
    // The last document's name is taken by a folder: it cannot be written.
    std::filesystem::create_directory(folder_ / "ocupado.pdf");
    // Counts calls to the naming function, so the match between cases and files depends on one
    // call per document, in document order. Calls 0 to 4 take the names from cases and call 5 asks
    // for "ocupado".
    size_t next = 0;
    const SplitFiles written = WriteSplit(ReportFormat::Pdf, documents, folder_, [&](const PreparedReport&) {
        const size_t i = next++;
        return i < cases.size() ? cases[i].first : std::string("ocupado");
    });
    // These two are fatal assertions because the lines below index written.files and
    // written.failures; with fewer entries the test would read past their end.
    ASSERT_EQ(written.files.size(), cases.size());
    ASSERT_EQ(written.failures.size(), 1u);
    EXPECT_NE(written.failures[0].find((folder_ / "ocupado.pdf").string()), std::string::npos) << written.failures[0];
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto& file = written.files[i];
        const std::string name = file.filename().string();
        SCOPED_TRACE(name);
        EXPECT_EQ(file.parent_path(), folder_) << "inside the folder";
        EXPECT_LE(name.size(), 255u);
        EXPECT_TRUE(name.ends_with(".pdf"));
        if (!cases[i].second.empty()) {
            EXPECT_EQ(name, cases[i].second + ".pdf");
        }
        EXPECT_GT(PdfPages(file), 0) << "a whole PDF";
    }
    // Index 4 is the emoji case. Each emoji takes 4 bytes and ".pdf" takes 4 more: 62 emojis give
    // 248 + 4 = 252 bytes, while 63 would give 256 and pass the limit of 255. Cutting at a byte
    // count alone could split a character, which the remainder by 4 would show.
    const std::string cut = written.files[4].stem().string();
    EXPECT_EQ(cut.size() % 4, 0u) << "whole emojis only";
    EXPECT_EQ(cut.size(), 248u);
    // Counting the directory entries catches leftovers that the returned lists would not mention,
    // such as a temporary file from the failed write. Five files and the blocking folder make six.
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_)) ++entries;
    EXPECT_EQ(entries, cases.size() + 1) << "the files and the folder in the way, nothing else";
}

TEST_F(TwoGroupReport, XlsxKeepsNumbersAsNumbersAndTextsAsShown) {
    const auto xlsx = folder_ / "salarios.xlsx";
    WriteXlsx(PrepareOne(), xlsx);
    const auto cells = XlsxCells(xlsx);
    // columns are the left edges: 10 mm (codes, headings), 30, 125, 160 (amounts)
    EXPECT_EQ(cells.at("A1"), "Salários por empresa");
    EXPECT_EQ(cells.at("A2"), "Empresa 1 - PADARIA PÃO QUENTE");
    EXPECT_EQ(cells.at("A3"), "1");
    EXPECT_EQ(cells.at("B3"), "Colaborador 1");
    EXPECT_EQ(cells.at("C3"), "02/02/2020");
    EXPECT_EQ(cells.at("D3"), "1000.01");
    // Two heading rows come first, so employee i of the first company is in row i + 2 and employee
    // 45 is in row 47. The page break between them adds no row. Row 48 is the company's total, 49
    // the next heading, 50 to 52 its three employees, 53 its total and 54 the grand total.
    EXPECT_EQ(cells.at("D47"), "45000.45");
    EXPECT_EQ(cells.at("A48"), "Total da empresa 1");
    EXPECT_EQ(cells.at("D48"), "1035010.35");
    EXPECT_EQ(cells.at("A49"), "Empresa 2 - OFICINA SÃO JOSÉ");
    EXPECT_EQ(cells.at("D53"), "141001.41");
    EXPECT_EQ(cells.at("D54"), "1176011.76");
    EXPECT_EQ(cells.count("A55"), 0u) << "the page footer and the second page's header are left out";
}

TEST_F(TwoGroupReport, CsvTxtAndHtmlCarryTheSameRows) {
    const auto prepared = PrepareOne();
    WriteCsv(prepared, folder_ / "r.csv");
    WriteTxt(prepared, folder_ / "r.txt");
    WriteHtml(prepared, folder_ / "r.html");
    const std::string csv = ReadFile(folder_ / "r.csv");
    // The inner find gives the end of the first line, the outer one the end of the second, and the
    // added 2 keeps that line's \r\n, so exactly the first two lines are compared. Each line has
    // three semicolons because the report has four columns, even where a heading fills just the
    // first.
    EXPECT_EQ(csv.substr(0, csv.find("\r\n", csv.find("\r\n") + 2) + 2),
              "Salários por empresa;;;\r\nEmpresa 1 - PADARIA PÃO QUENTE;;;\r\n");
    EXPECT_NE(csv.find("\r\n1;Colaborador 1;02/02/2020;1.000,01\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\r\nTotal da empresa 1;;;1.035.010,35\r\n"), std::string::npos);
    EXPECT_NE(csv.find("\r\nTotal geral (48 colaboradores);;;1.176.011,76\r\n"), std::string::npos);
    EXPECT_EQ(csv.find("Página"), std::string::npos);

    const std::string txt = ReadFile(folder_ / "r.txt");
    // ten characters an inch from the left margin: the code right-aligned in 6 columns, the name
    // at column 8 (20 mm), the date at 45 (115 mm), the amount ending at 75 (its box ends at 190 mm)
    const auto at = txt.find("\r\n    45  Colaborador 45");
    ASSERT_NE(at, std::string::npos) << txt;
    // at points to the line break before the row, so the row starts at at + 2, and the length runs
    // up to the next line break. Byte positions equal columns here because this row holds ASCII
    // characters only.
    const std::string line = txt.substr(at + 2, txt.find("\r\n", at + 2) - at - 2);
    EXPECT_EQ(line.size(), 75u) << line;
    EXPECT_EQ(line.substr(line.size() - 9), "45.000,45") << line;
    EXPECT_EQ(line.substr(45, 10), "18/10/2020") << line;

    const std::string html = ReadFile(folder_ / "r.html");
    EXPECT_NE(html.find("<title>Salários por empresa</title>"), std::string::npos);
    EXPECT_NE(html.find("id=\"p2\""), std::string::npos) << "two pages, as printed";
    EXPECT_NE(html.find(">Página 2 de 2</div>"), std::string::npos);
    EXPECT_NE(html.find(">1.035.010,35</div>"), std::string::npos);
}

TEST_F(TwoGroupReport, GroupHeadersRepeatAndStartPagesWhenAsked) {
    // Employees of the first company fill more than one page, so it takes pages 1 and 2 and the
    // second company starts page 3. A total of three also shows that the first group does not
    // leave an empty page before itself.
    report_.master.groups[0].startNewPage = true;
    report_.master.groups[0].repeatHeaderOnNewPage = true;
    const auto prepared = PrepareOne();
    const auto pdf = folder_ / "r.pdf";
    WritePdf(prepared, pdf);
    ASSERT_EQ(PdfPages(pdf), 3);
    EXPECT_NE(PdfText(pdf, 2).find("Empresa 1 - PADARIA"), std::string::npos) << "continued group repeats its header";
    const std::string third = PdfText(pdf, 3);
    EXPECT_NE(third.find("Empresa 2 - OFICINA"), std::string::npos);
    // The repeated header has to be that of the group being continued, so company 1's heading must
    // not appear once company 2 has begun.
    EXPECT_EQ(third.find("Empresa 1 -"), std::string::npos);
    EXPECT_NE(third.find("Página 3 de 3"), std::string::npos);
}

// The same report kept in a template file of ours prints exactly what the code-defined one does.
TEST_F(TwoGroupReport, ATemplateFilePrintsTheSameReport) {
    // The fixture file is found from the source folder, given by this environment variable.
    // Without it the path is taken from the current directory, so the test then has to be run from
    // the source root.
    const char* source = std::getenv("PM_SOURCE_DIR");
    const auto file = std::filesystem::path(source ? source : ".") / "tests/fixtures/report/salarios_por_empresa.json";
    Report loaded = LoadReportTemplate(file);
    // The template holds the layout and refers to its dataset by name; the rows have to be added
    // by the caller before an engine is built.
    loaded.AddDataset(dados_);
    const auto expected = PrepareOne();
    const auto documents = ReportEngine(loaded).Prepare();
    ASSERT_EQ(documents.size(), 1u);
    ASSERT_EQ(documents[0].pages.size(), expected.pages.size());
    EXPECT_EQ(documents[0].title, "Salários por empresa");
    // Both results are walked in step, page by page, band by band and item by item. The sizes are
    // fatal assertions because the indexes of one side are used on the other. Positions are
    // compared for equality without tolerance, so the template has to lead to exactly the same
    // layout numbers.
    for (size_t p = 0; p < expected.pages.size(); ++p) {
        const auto& want = expected.pages[p].bands;
        const auto& got = documents[0].pages[p].bands;
        ASSERT_EQ(got.size(), want.size()) << "page " << p + 1;
        for (size_t b = 0; b < want.size(); ++b) {
            ASSERT_EQ(got[b].items.size(), want[b].items.size());
            EXPECT_EQ(got[b].y, want[b].y);
            for (size_t i = 0; i < want[b].items.size(); ++i) {
                // Each side has its own item definitions, so alignment, font and kind are compared
                // by value and not by pointer.
                const auto &g = got[b].items[i], &w = want[b].items[i];
                EXPECT_EQ(g.text, w.text);
                EXPECT_EQ(g.x, w.x);
                EXPECT_EQ(g.definition->align, w.definition->align) << w.text;
                EXPECT_EQ(g.definition->font.sizePt, w.definition->font.sizePt) << w.text;
                EXPECT_EQ(g.definition->font.bold, w.definition->font.bold) << w.text;
                EXPECT_EQ(g.definition->kind, w.definition->kind);
            }
        }
    }
}

TEST(ReportTemplate, MistakesNameTheFileAndThePlace) {
    // Each case has one mistake and the part of the message that identifies it. Places are written
    // as dotted keys with list positions counted from zero, such as master.band.items[0].line, so
    // that the author of a template can find the spot.
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"master": {"dataset": "Dados"}, "titulo": "x"})", "chave \"titulo\" desconhecida em raiz"},
        {R"({"pageHeader": {"height": 5}})", "\"master\" esperado"},
        {R"({"master": {"band": {"height": 5}}})", "\"dataset\" esperado em master"},
        {R"({"master": {"dataset": "D", "band": {"height": "alta"}}})", "tipo de valor inválido em master.band.height"},
        {R"({"master": {"dataset": "D", "band": {"items": [{"x": 1}]}}})", "\"text\", \"line\" ou \"rect\" esperado em master.band.items[0]"},
        {R"({"master": {"dataset": "D", "band": {"items": [{"text": "a", "align": "justify"}]}}})", "alinhamento \"justify\" desconhecido"},
        {R"({"master": {"dataset": "D", "band": {"items": [{"line": [0, 1, 2]}]}}})", "quatro números esperados em master.band.items[0].line"},
        {R"({"master": {"dataset": "D", "groups": {"condition": "x"}}})", "lista esperada em master.groups"},
        {R"({"master": {"dataset": "D", "groups": [{"name": "G"}]}})", "\"condition\" esperada em master.groups[0]"},
        {R"({"master": {"dataset": "D"}, "aggregates": [{"name": "T", "dataset": "D", "kind": "avg"}]})", "tipo \"avg\" desconhecido"},
        {R"({"master": )", "JSON inválido"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            // The second argument is the name shown in messages; no file is read here, yet the
            // error has to begin from "teste.json". An exception of another type would leave the
            // loop and fail the test.
            ParseReportTemplate(c.json, "teste.json");
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find("Modelo de relatório teste.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(LoadReportTemplate("/nao/existe.json"), Error);
}

// Zebra lines: a shaded box behind every second row, and a mark only on the rows that earn more
// than 40.000,00.
TEST_F(TwoGroupReport, ItemsDrawOnlyWhereTheirConditionHolds) {
    // Inserted at the front because items are drawn in order: a shaded box drawn after the texts
    // would cover them.
    report_.master.band.items.insert(report_.master.band.items.begin(), ReportItem{});
    auto& zebra = report_.master.band.items.front();
    zebra.kind = ReportItem::Kind::Rect;
    zebra.width = 190;
    zebra.height = 6;
    zebra.shaded = true;
    zebra.printIf = "Mod(Line, 2) = 0";
    // AddText returns the new item, so its condition can be set in the same statement. Adding an
    // item may move the others in memory, and the zebra reference is not used after this point.
    report_.master.band.AddText(185, 0, 5, 5, "*").printIf = "Dados.Salario > 40000";
    std::vector<std::pair<int64_t, size_t>> rows;  // employee, items drawn
    // Looping over a member of the returned temporary keeps the whole PreparedReport alive until
    // the loop ends.
    for (const auto& page : PrepareOne().pages)
        for (const auto& band : page.bands) {
            if (band.kind != PreparedReport::BandKind::Data) continue;
            // The code's item is recognised by its source expression, not by its position, because
            // the conditional box shifts positions from row to row. Its typed value gives the
            // employee number without parsing text.
            for (const auto& item : band.items)
                if (item.definition->text == "[Dados.Codigo_Colaborador]") rows.emplace_back(item.value.AsInt64(), band.items.size());
        }
    ASSERT_EQ(rows.size(), 48u);
    for (const auto& [employee, items] : rows) {
        // Four texts print on each row, and each condition that holds adds one. Employee 39 has 4,
        // employee 41 has 5 and employee 44 has 6. The mark starts at employee 40, who earns
        // 40.000,40, just above the limit.
        const size_t expected = 4 + (employee % 2 == 0) + (employee >= 40);
        EXPECT_EQ(items, expected) << "employee " << employee;
    }
}

// A text wider than its box breaks into lines when it wraps, and is cut with an ellipsis when not.
TEST_F(TwoGroupReport, LongTextsWrapOrAreCut) {
    // Without rows, the summary follows the page header directly, which puts it at a known height:
    // 10 mm of margin plus 12 mm of header.
    dados_.EmptyRows();
    report_.summary.height = 30;
    report_.summary.AddText(0, 10, 45, 15,
                            "Neste mês não foi possível descontar integralmente a parcela desse contrato")
        .wrap = true;
    report_.summary.AddText(100, 10, 30, 5, "Entre em contato com a instituição financeira");
    const auto pdf = folder_ / "textos.pdf";
    WritePdf(PrepareOne(), pdf);
    const std::string text = PdfText(pdf, 1, false);
    EXPECT_NE(text.find("Neste mês não foi"), std::string::npos) << text;
    EXPECT_NE(text.find("contrato"), std::string::npos) << "every word of a wrapped text is printed: " << text;
    EXPECT_EQ(text.find("Neste mês não foi possível descontar integralmente"), std::string::npos) << "on several lines";
    // the cut one keeps its whole text for copying, but draws nothing past its box (110 to 140 mm,
    // at 32 mm from the top)
    EXPECT_NE(text.find("Entre em contato com a instituição financeira"), std::string::npos) << text;
    // The box starts at 10 + 100 = 110 mm and is 30 mm wide. The area checked for emptiness begins
    // 1 mm to its right, and at 31 mm from the top, so that it leaves out the grand total, whose
    // box in the same summary ends at 29 mm.
    EXPECT_GT(test::PdfInk(pdf, 1, 110, 32, 140, 37), 0);
    EXPECT_EQ(test::PdfInk(pdf, 1, 141, 31, 200, 38), 0);
}

// A picture fills as much of its box as it can without distortion, centred; bytes that are no
// picture draw nothing.
TEST_F(TwoGroupReport, ImagesDrawTheirPictureInsideTheirBox) {
    dados_.EmptyRows();
    const char* fonte = std::getenv("PM_SOURCE_DIR");
    const auto retrato = std::filesystem::path(fonte ? fonte : ".") / "tests/fixtures/report/retrato.png";  // 3 x 4
    // The variable holds the file's raw bytes, and the image item refers to it by name, so
    // pictures need neither a dataset field nor a path in the report.
    report_.SetVariable("Retrato", DbValue(ReadFile(retrato)));
    report_.SetVariable("Estragado", DbValue(std::string("isto não é uma imagem")));
    report_.summary.height = 60;
    report_.summary.AddImage(0, 10, 60, 40, "Retrato");  // 30 mm wide at 40 mm high, from 15 to 45 mm
    report_.summary.AddImage(100, 10, 40, 40, "Estragado");
    const auto pdf = folder_ / "imagens.pdf";
    WritePdf(PrepareOne(), pdf);
    // the summary begins at 22 mm, its boxes 10 mm below; the page's margin is 10 mm
    const double topo = 32, esquerda = 10;
    // The areas are set in from the expected edges so that blurred borders do not decide the
    // result: the picture should run from 15 to 45 mm, ink is sought from 16 to 44, and the sides
    // are checked up to 13 and from 47.
    EXPECT_GT(test::PdfInk(pdf, 1, esquerda + 16, topo + 1, esquerda + 44, topo + 39), 1000);
    EXPECT_EQ(test::PdfInk(pdf, 1, esquerda + 1, topo + 1, esquerda + 13, topo + 39), 0) << "centred: nothing at the sides";
    EXPECT_EQ(test::PdfInk(pdf, 1, esquerda + 47, topo + 1, esquerda + 59, topo + 39), 0);
    EXPECT_EQ(test::PdfInk(pdf, 1, esquerda + 100, topo, esquerda + 140, topo + 40), 0);
}

TEST_F(TwoGroupReport, AFileThatCannotBeWrittenIsAnErrorNamingIt) {
    const auto prepared = PrepareOne();
    for (auto format : {ReportFormat::Pdf, ReportFormat::Xlsx, ReportFormat::Csv, ReportFormat::Txt, ReportFormat::Html}) {
        // The folder "sem-pasta" does not exist, and the writers are expected to report that
        // instead of creating it. Each format is tried because each has its own writer.
        const auto file = folder_ / "sem-pasta" / ("r." + Extension(format));
        try {
            WriteReport(format, prepared, file);
            ADD_FAILURE() << Extension(format) << " reported no error";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        }
        EXPECT_FALSE(std::filesystem::exists(file));
    }
}

TEST_F(TwoGroupReport, AnEmptyDatasetGivesOnePageWithTheFixedBands) {
    dados_.EmptyRows();
    // With no rows there is no group either, so neither company header nor footer prints; page
    // header, summary and page footer still do.
    const auto documents = ReportEngine(report_).Prepare();
    ASSERT_EQ(documents.size(), 1u);
    ASSERT_EQ(documents[0].pages.size(), 1u);
    const auto pdf = folder_ / "vazio.pdf";
    WritePdf(documents[0], pdf);
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("Página 1 de 1"), std::string::npos) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("Total geral \\(0 colaboradores\\) +0"))) << text;
    // The search is case-sensitive: "Empresa" would come from a group band, while the title's
    // "empresa" in lower case is on the page and does not match.
    EXPECT_EQ(text.find("Empresa"), std::string::npos);
}

TEST_F(TwoGroupReport, ABadExpressionStopsTheRunNamingIt) {
    // Three mistakes are found at two moments. Broken syntax and an unknown master dataset are
    // reported when the engine is built, but an unknown field only when the report runs.
    report_.master.band.AddText(0, 0, 10, 5, "[Dados.Salario + ]");
    try {
        ReportEngine engine(report_);
        ADD_FAILURE() << "compiled";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("Dados.Salario + "), std::string::npos) << e.what();
    }
    report_.master.band.items.back().text = "[Dados.Cargo]";
    // Built outside EXPECT_THROW on purpose: if the constructor threw for the unknown field, the
    // test would fail here, which pins the error to Prepare.
    ReportEngine engine(report_);
    EXPECT_THROW(engine.Prepare(), Error);
    report_.master.dataset = "Folha";
    // The braces are needed: ReportEngine(report_); as a statement would declare a new variable
    // called report_ instead of building an engine from the member.
    EXPECT_THROW(ReportEngine{report_}, Error);
}

// Written page by page as the engine lays the pages out, the PDF reads as the one written from the
// prepared documents: the same pages, page numbers and counts, one document or several.
TEST_F(TwoGroupReport, APdfWrittenPageByPageReadsAsTheOneWrittenFromThePreparedPages) {
    // An empty formula means no split and gives one document of two pages. The second formula
    // gives two documents in the same PDF, three pages in all, with page numbers restarting at the
    // second; page 2 therefore reads "Página 2 de 2" in both rounds.
    for (const char* split : {"", "'Empresa_' + Dados.Codigo_Empresa"}) {
        SCOPED_TRACE(split);
        report_.splitFormula = split;
        const auto whole = folder_ / "inteiro.pdf", paged = folder_ / "paginas.pdf";
        const auto prepared = ReportEngine(report_).Prepare();
        WritePdf(prepared, whole);
        ReportEngine engine(report_);
        // This overload runs the engine itself and returns the documents without their pages, so a
        // caller still learns the split values without the memory cost of the layout.
        const auto documents = WritePdf(engine, paged);
        ASSERT_EQ(documents.size(), prepared.size());
        for (size_t d = 0; d < documents.size(); ++d) {
            EXPECT_EQ(documents[d].splitValue, prepared[d].splitValue);
            EXPECT_TRUE(documents[d].pages.empty()) << "no page kept";
        }
        ASSERT_EQ(PdfPages(paged), PdfPages(whole));
        EXPECT_EQ(PdfText(paged), PdfText(whole));
        EXPECT_NE(PdfText(paged, 2).find("Página 2 de 2"), std::string::npos);
    }
}

// A sink gets each page finished, its page count filled in, while the engine holds no page but
// the one it is laying out.
TEST_F(TwoGroupReport, ASinkGetsEachPageFinishedWhileTheEngineHoldsOnlyThatPage) {
    // Notes the order of the calls it receives and, for each page, the text of the footer, where
    // the page number and count are. Begin and end carry the split value, so the list shows which
    // document each page belongs to.
    struct Recorder final : PageSink {
        std::vector<std::string> events;
        size_t mostHeld = 0;
        void BeginDocument(const PreparedReport& d) override { events.push_back("begin " + d.splitValue); }
        void AddPage(const PreparedReport& d, const PreparedReport::Page& page) override {
            // Measured at the moment a page arrives, when the document would hold the most if the
            // engine were keeping pages.
            mostHeld = std::max(mostHeld, d.pages.size());
            for (const auto& band : page.bands)
                if (band.kind == PreparedReport::BandKind::PageFooter) events.push_back(band.items.at(0).text);
        }
        void EndDocument(const PreparedReport& d) override { events.push_back("end " + d.splitValue); }
    } recorder;
    report_.splitFormula = "'Empresa_' + Dados.Codigo_Empresa";
    ReportEngine(report_).Prepare(recorder);
    // The first page already says "de 2", so the count was known before that page was handed over.
    // Each document is closed before the next begins, which lets a sink work with one open file at
    // a time.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"begin Empresa_1", "Página 1 de 2", "Página 2 de 2", "end Empresa_1",
                                                         "begin Empresa_2", "Página 1 de 1", "end Empresa_2"}));
    EXPECT_LE(recorder.mostHeld, 1u);
}

// Counting the pages for their count lays the bands out without printing their items: a value
// that a screen answers differently at each call (the zebra lines) is asked once per printed line.
TEST_F(TwoGroupReport, CountingThePagesAsksNoPrintedValueTwice) {
    int asked = 0;
    // The name arrives in upper case although the text says [Chamada]. Returning nullopt tells the
    // engine that the name is not known here, so fields and aggregates are still found elsewhere.
    report_.SetValueProvider([&](std::string_view name) -> std::optional<DbValue> {
        if (name != "CHAMADA") return std::nullopt;
        return DbValue(int64_t(++asked));
    });
    report_.master.band.AddText(100, 0, 10, 5, "[Chamada]");
    const auto pdf = folder_ / "chamadas.pdf";
    ReportEngine engine(report_);
    WritePdf(engine, pdf);
    // One call for each of the 48 rows. If the pass that counts pages also evaluated the items,
    // the number would be higher and the printed values would no longer start at 1.
    EXPECT_EQ(asked, 48);
    EXPECT_NE(PdfText(pdf, 2).find("48"), std::string::npos);
}

// Split documents written as the engine finishes each give the files of the prepared documents.
TEST_F(TwoGroupReport, SplitFilesWrittenAsEachDocumentEndsAreTheFilesOfThePreparedDocuments) {
    report_.splitFormula = "'Empresa_' + Dados.Codigo_Empresa";
    for (ReportFormat format : {ReportFormat::Pdf, ReportFormat::Csv, ReportFormat::Xlsx}) {
        SCOPED_TRACE(Extension(format));
        // The two routes write the same file names, so each gets its own folder; in one folder the
        // second would be given " (2)" names. The folders are shared by all three formats, whose
        // extensions keep the files apart.
        const auto inteiros = folder_ / "inteiros", aos_poucos = folder_ / "aos_poucos";
        std::filesystem::create_directories(inteiros);
        std::filesystem::create_directories(aos_poucos);
        const SplitFiles whole = WriteSplit(format, ReportEngine(report_).Prepare(), inteiros, nullptr);
        std::vector<PreparedReport> documents;
        ReportEngine engine(report_);
        // The documents come back through the last argument, because the return value is already
        // used for the files written.
        const SplitFiles paged = WriteSplit(format, engine, aos_poucos, nullptr, documents);
        ASSERT_EQ(paged.files.size(), 2u);
        ASSERT_EQ(whole.files.size(), 2u);
        EXPECT_EQ(paged.documents, whole.documents);
        ASSERT_EQ(documents.size(), 2u);
        EXPECT_EQ(documents[1].splitValue, "Empresa_2");
        // CSV is plain text and has to match byte for byte, while PDF and XLSX are compared by the
        // text and cells read back from them.
        for (size_t i = 0; i < paged.files.size(); ++i) {
            EXPECT_EQ(paged.files[i].filename(), whole.files[i].filename());
            if (format == ReportFormat::Pdf)
                EXPECT_EQ(PdfText(paged.files[i]), PdfText(whole.files[i]));
            else if (format == ReportFormat::Xlsx)
                EXPECT_EQ(XlsxCells(paged.files[i]), XlsxCells(whole.files[i]));
            else
                EXPECT_EQ(ReadFile(paged.files[i]), ReadFile(whole.files[i]));
        }
    }
}

// A file written as the engine lays the report out is the file of the report prepared whole (the
// spreadsheet's amounts, written as numbers, are laid out without their texts).
TEST_F(TwoGroupReport, AFileWrittenAsTheEngineLaysItOutIsTheFileOfThePreparedReport) {
    // Prepared once and written in each format, while the other route needs an engine run for
    // every file, since it lays out and writes together.
    const PreparedReport prepared = PrepareOne();
    for (ReportFormat format : {ReportFormat::Xlsx, ReportFormat::Csv, ReportFormat::Txt, ReportFormat::Pdf}) {
        SCOPED_TRACE(Extension(format));
        const auto whole = folder_ / ("inteiro." + Extension(format)), laid = folder_ / ("motor." + Extension(format));
        WriteReport(format, prepared, whole);
        ReportEngine engine(report_);
        const std::vector<PreparedReport> documents = WriteReport(format, engine, laid);
        ASSERT_EQ(documents.size(), 1u);
        if (format == ReportFormat::Xlsx) {
            const auto cells = XlsxCells(laid);
            EXPECT_EQ(cells, XlsxCells(whole));
            EXPECT_EQ(cells.at("D54"), "1176011.76");
        } else if (format == ReportFormat::Pdf) {
            EXPECT_EQ(PdfText(laid), PdfText(whole));
        } else {
            EXPECT_EQ(ReadFile(laid), ReadFile(whole));
        }
    }
}

// A long export written as the engine lays its pages out: every row keeps its own cells, however
// many thousand come (beyond the cells the table keeps in one piece of memory), texts defined out
// of the order of their columns go to their columns, and of two texts at one edge the first stays.
// The pages are not kept.
TEST(DataExportLaidOut, EveryRowOfALongExportKeepsItsOwnCellsInTheirColumns) {
    const auto folder = test::MakeTempFolder();
    ReportDataset linhas("Linhas");
    linhas.AddField("Numero", DbValue::Kind::Integer, 0, true);
    linhas.AddField("Valor", DbValue::Kind::Currency);
    constexpr int kLinhas = 9000;  // 4 texts a row: 36,000 cells
    for (int i = 1; i <= kLinhas; ++i) linhas.Append({i, Currency::FromCents(i * 101)});
    Report report;
    report.AddDataset(linhas);
    report.pageHeader.height = 8;
    report.pageHeader.AddText(0, 0, 100, 6, "Numeros");
    report.pageFooter.height = 6;
    report.pageFooter.AddText(0, 0, 100, 5, "Página [Page]");
    report.master.dataset = "Linhas";
    auto& row = report.master.band;
    row.height = 5;
    // Defined out of order on purpose: the left edges 0, 60 and 150 have to become columns A, B
    // and C whatever the order of definition. "repetido" shares the edge at 60 with the text
    // defined before it and has to be dropped.
    row.AddText(150, 0, 40, 5, "[Linhas.Valor]", ReportAlign::Right);
    row.AddText(0, 0, 20, 5, "[Linhas.Numero]", ReportAlign::Right);
    row.AddText(60, 0, 40, 5, "N[Linhas.Numero]");
    row.AddText(60, 0, 40, 5, "repetido");
    for (ReportFormat format : {ReportFormat::Csv, ReportFormat::Xlsx}) {
        SCOPED_TRACE(Extension(format));
        const auto file = folder / ("linhas." + Extension(format));
        ReportEngine engine(report);
        const std::vector<PreparedReport> documents = WriteReport(format, engine, file);
        ASSERT_EQ(documents.size(), 1u);
        EXPECT_TRUE(documents.front().pages.empty());
        if (format == ReportFormat::Csv) {
            // The heading shares the left edge of the numbers, so it falls in the first column. It
            // appears once although the report has many pages, and the page footer does not appear
            // at all.
            std::string expected = "Numeros;;\r\n";
            for (int i = 1; i <= kLinhas; ++i)
                expected += std::to_string(i) + ";N" + std::to_string(i) + ";" + Currency::FromCents(i * 101).ToString() + "\r\n";
            EXPECT_EQ(ReadFile(file), expected);
        } else {
            const auto cells = XlsxCells(file);
            // One heading cell and three cells for each of the 9000 rows: 27,001. A dropped
            // "repetido" leaves no cell behind.
            EXPECT_EQ(cells.size(), size_t(1 + 3 * kLinhas));
            // Besides the first row and the last but one, the rows checked stand on both sides of
            // 8192 rows, which at four texts a row is 32,768 texts. A slip at a storage boundary
            // there would show as cells from a neighbouring row.
            for (int i : {1, 8192, 8193, kLinhas - 1}) {
                const std::string r = std::to_string(i + 1);
                EXPECT_EQ(cells.at("A" + r), std::to_string(i));
                EXPECT_EQ(cells.at("B" + r), "N" + std::to_string(i));
                // Amounts are plain numbers with a point and two decimals: row 8192 holds 827,392
                // cents, so 8273.92. The CSV shows the same amount in its printed form instead.
                EXPECT_EQ(cells.at("C" + r), fmt::format("{}.{:02}", i * 101 / 100, i * 101 % 100));
            }
        }
    }
    std::filesystem::remove_all(folder);
}

// A band's texts become one row per line of texts, from the top line down, however they were
// defined: a text less than half a millimetre below the top of a line is on it.
TEST(DataExportLaidOut, EachLineOfTextsOfABandIsARowFromTheTopDown) {
    const auto folder = test::MakeTempFolder();
    ReportDataset linhas("Linhas");
    linhas.AddField("Numero", DbValue::Kind::Integer);
    // One row makes the band print once; its value is not shown, as the texts under test are
    // fixed.
    linhas.Append({7});
    // Each case gives the positions of the texts, named T1, T2 and so on in order of definition,
    // so the expected CSV shows how they were rearranged. In "a line between", T3 at 5 mm goes
    // between T1 and T2, and each row keeps an empty cell for the column it does not fill.
    const struct {
        const char* caso;
        std::vector<std::pair<double, double>> textos;  // x, y of "T1", "T2" ...
        const char* csv;
    } casos[] = {
        {"one line", {{0, 0}, {30, 0}, {60, 0.3}}, "T1;T2;T3\r\n"},
        {"line by line", {{0, 0}, {30, 0}, {0, 5}, {30, 5.2}}, "T1;T2\r\nT3;T4\r\n"},
        {"the lower line first", {{0, 5}, {30, 5}, {0, 0}, {30, 0}}, "T3;T4\r\nT1;T2\r\n"},
        {"a line between", {{0, 0}, {0, 10}, {30, 5}}, "T1;\r\n;T3\r\nT2;\r\n"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // A new report for each case, so that texts of one case do not add up with those of the
        // next.
        Report report;
        report.AddDataset(linhas);
        report.master.dataset = "Linhas";
        report.master.band.height = 15;
        for (size_t i = 0; i < c.textos.size(); ++i)
            report.master.band.AddText(c.textos[i].first, c.textos[i].second, 20, 4, "T" + std::to_string(i + 1));
        const auto file = folder / "linhas.csv";
        ReportEngine engine(report);
        WriteReport(ReportFormat::Csv, engine, file);
        EXPECT_EQ(ReadFile(file), c.csv);
    }
    std::filesystem::remove_all(folder);
}

// A run that fails while its pages are being written leaves no file, not even a part of one.
TEST_F(TwoGroupReport, AnErrorWhileWritingPageByPageLeavesNoFile) {
    // For employees 1 to 39 the condition chooses the empty text; the unknown field is in the
    // other branch, chosen from employee 40 on. The definition still compiles, because unknown
    // fields are found when the report runs.
    report_.master.band.AddText(0, 0, 10, 5, "[IIF(Dados.Codigo_Colaborador < 40, '', Dados.Cargo)]");
    const auto pdf = folder_ / "falha.pdf";
    ReportEngine engine(report_);
    EXPECT_THROW(WritePdf(engine, pdf), Error);
    EXPECT_FALSE(std::filesystem::exists(pdf));
    // The fixture's folder starts empty and this test writes nothing else in it, so any entry left
    // would come from the failed run.
    EXPECT_TRUE(std::filesystem::is_empty(folder_)) << "nor its temporary file";
}

}  // namespace
}  // namespace pm::report
