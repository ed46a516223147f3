/*
 * Prepares a master-detail report of pay slips, writes it as PDF and reads the pages back to
 * compare them with amounts worked out by hand. The fixture builds the report afresh for each
 * test, so the split and the watermark set in one test do not reach the other. One test writes a
 * single file for both employees, the other a file for each.
 */
#include <gtest/gtest.h>

#include <regex>

#include "platform/report/ReportEngine.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/SlipLikeReport.h"
#include "support/TestDatabase.h"

namespace pm::report {
namespace {

using test::PdfPages;
using test::PdfText;

// The patterns use " +" between columns because the layout text pads them with a varying number of
// spaces; dots in amounts must be escaped.
bool Has(const std::string& text, const std::string& pattern) { return std::regex_search(text, std::regex(pattern)); }

class SlipReport : public ::testing::Test {
protected:
    // Sixty verbas make the second slip run over its page, while the first keeps its eight and
    // fits on one.
    void SetUp() override { slips_.SetVerbas(2, 60); }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_ = test::MakeTempFolder();
    test::SlipLikeReport slips_{2, 8};
};

// Employee 1: earnings 1.001,01 + 1.003,03 + 1.005,05 + 1.007,07 = 4.016,16; deductions 12,02 +
// 14,04 + 16,06 + 18,08 = 60,20; net 3.955,96. Employee 2 (60 verbas): earnings 30 * 2.000 + (1 +
// 3 + ... + 59) * 1,01 = 60.909,00; deductions 30 * 20 + (2 + ... + 60) * 1,01 = 1.539,30; net 59.369,70.
TEST_F(SlipReport, EachSlipHasItsVerbasTotalsAndNetPayAndLongOnesContinueWithTheirHeading) {
    const auto pdf = folder_ / "recibos.pdf";
    WritePdf(ReportEngine(slips_.report).Prepare(), pdf);
    // One page for employee 1 and two for employee 2.
    ASSERT_EQ(PdfPages(pdf), 3);
    const std::string first = PdfText(pdf, 1), second = PdfText(pdf, 2), third = PdfText(pdf, 3);
    EXPECT_NE(first.find("Colaborador Número 1"), std::string::npos) << first;
    EXPECT_NE(first.find("Competência: 01/2026"), std::string::npos);
    EXPECT_TRUE(Has(first, "1 +Salário base +30,01 +1\\.001,01")) << first;
    EXPECT_TRUE(Has(first, "2 +Horas extras 50% +30,02 +12,02")) << first;
    EXPECT_TRUE(Has(first, "Totais +4\\.016,16 +60,20")) << first;
    EXPECT_TRUE(Has(first, "Valor líquido +3\\.955,96")) << first;
    EXPECT_TRUE(Has(first, "1\\.501,00 +1\\.501,00 +1\\.501,00 +120,08 +1\\.501,00")) << "the bases at the foot";
    EXPECT_EQ(first.find("Colaborador Número 2"), std::string::npos) << "every slip begins a page";
    EXPECT_NE(second.find("Colaborador Número 2"), std::string::npos);
    // Totals and net pay come only after the last verba, so the page where the slip breaks must
    // not show them.
    EXPECT_EQ(second.find("Valor líquido"), std::string::npos) << second;
    EXPECT_NE(third.find("Descrição"), std::string::npos) << "the verba heading is repeated: " << third;
    EXPECT_TRUE(Has(third, "60 +Adicional noturno +30,60 +80,60")) << third;  // 20 + 60 + 0,60
    EXPECT_TRUE(Has(third, "Totais +60\\.909,00 +1\\.539,30")) << third;
    EXPECT_TRUE(Has(third, "Valor líquido +59\\.369,70")) << third;
    EXPECT_NE(third.find("Página 3 de 3"), std::string::npos);
}

TEST_F(SlipReport, OneFilePerEmployeeWithItsOwnPages) {
    // The formula gives each file its name without the extension: code 2 becomes Recibo_2, then
    // Recibo_2.pdf. It has to be set before Prepare runs.
    slips_.report.splitFormula = "'Recibo_' + Colaboradores.Codigo_Colaborador";
    slips_.report.watermark = "PRÉVIA";
    const auto files = WriteSplit(ReportFormat::Pdf, ReportEngine(slips_.report).Prepare(), folder_, nullptr).files;
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[1].filename(), "Recibo_2.pdf");
    EXPECT_EQ(PdfPages(files[0]), 1);
    EXPECT_EQ(PdfPages(files[1]), 2);
    const std::string first = PdfText(files[0]), second = PdfText(files[1]);
    EXPECT_NE(first.find("Página 1 de 1"), std::string::npos) << first;
    EXPECT_TRUE(Has(first, "Valor líquido +3\\.955,96"));
    std::string runs = PdfText(files[0], 1, false);
    // Joins the lines so that the search finds the watermark even if its letters are spread over
    // several.
    std::erase_if(runs, [](char c) { return c == '\n'; });
    EXPECT_NE(runs.find("PRÉVIA"), std::string::npos) << "the watermark is on the page: " << runs;
    EXPECT_EQ(second.find("Colaborador Número 1"), std::string::npos);
    EXPECT_TRUE(Has(second, "Valor líquido +59\\.369,70"));
    // Pages are counted within each file: the page that was 3 of 3 in the joint file is 2 of 2
    // here.
    EXPECT_NE(second.find("Página 2 de 2"), std::string::npos);
}

}  // namespace
}  // namespace pm::report
