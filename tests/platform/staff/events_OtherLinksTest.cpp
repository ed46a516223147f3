/*
 * Checks three managers that supply a calculation with facts from beside the contract: other
 * employment links, loan instalments and reinstatements. Each test fills its own database, creates
 * the manager on it and selects by company, employee and competence. The selections return whether
 * there are rows and leave them open for reading, so a check on a field refers to the selection
 * made last.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/staff/events/TKPX_EMP_TCOL_REINTEGRACAOMGR.h"
#include "platform/staff/events/TKPX_EMP_TPARCELAMENTOSMGR.h"
#include "platform/staff/events/TRHF_COLCON_MVINCMGR.h"
#include "support/TestDatabase.h"

namespace pm {
namespace local_platform_staff_events_OtherLinksTest {
namespace {

TDateTime_VEK D(int day, int month, int year) { return TDateTime_VEK::FromYmd(year, month, day); }

TEST(OtherLinksTest, OtherEmploymentLinksInForceAndThoseStillWithoutCalculation) {
    test::TestDatabase db;
    // Stores a link of employee 1 of company 1. A to of 0 leaves it open, kind 0 is the monthly
    // payroll and 1 the 13th salary, and a zero company and employee mean an employer that has no
    // contract here.
    auto link = [&](int code, int from, int to, int kind, int otherCompany, int otherEmployee) {
        db.Insert("KPXF_EMP_TCOLCON_MVINC", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODMV", code}, {"BDREFCOL", from},
                                             {"BDREFFIM", to}, {"BDTIPOCALC", kind},
                                             {"BDBASEINSSNCOL", Currency::FromInteger(3000)},
                                             {"BDCODEMPVINC", otherCompany}, {"BDCODCOLVINC", otherEmployee}});
    };
    link(1, 202601, 0, 0, 2, 7);        // open, another contract of this database
    link(2, 202601, 202602, 0, 3, 8);   // ended in February
    link(3, 202603, 202603, 1, 2, 7);   // 13th salary
    link(4, 202603, 0, 0, 0, 0);        // an employer outside this database
    // Contract 2/7 has a payroll for February only, so link 1 counts as calculated in February and
    // as pending in March.
    db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 2}, {"BDCODCOL", 7}, {"BDREFFN", 202602}});

    auto links = TRHF_COLCON_MVINCMGR::CreateMgr(db.Context(), nullptr);
    // With no kind given, both kinds are listed: links 1, 3 and 4 are in force in March, and link
    // 2 ended in February.
    ASSERT_TRUE(links->Select_Calc(1, 1, 202603));
    EXPECT_EQ(links->RecordCount(), 3);
    EXPECT_EQ(links->GetBASEINSSNCOL(), Currency::FromInteger(3000));
    // Kind 0 leaves out link 3, so links 1 and 4 remain.
    links->Select_Calc(1, 1, 202603, 0);
    EXPECT_EQ(links->RecordCount(), 2);
    links->Select_Calc(1, 1, 202602, 0);
    EXPECT_EQ(links->RecordCount(), 2) << "links 1 and 2";

    // The kind comes before the competence here, the reverse of Select_Calc. Both are integers, so
    // a swapped pair would compile.
    ASSERT_TRUE(links->Select_VincSemCalc(1, 1, 0, 202602));
    ASSERT_EQ(links->RecordCount(), 1) << "2/7 has its February payroll";
    EXPECT_EQ(links->FN("BDCODEMPVINC").AsInteger(), 3);
    EXPECT_EQ(links->FN("BDCODCOLVINC").AsInteger(), 8);
    // Links 1 and 4 are in force for kind 0, but link 4 points to no contract that could be
    // calculated, so only 2/7 is pending.
    ASSERT_TRUE(links->Select_VincSemCalc(1, 1, 0, 202603));
    EXPECT_EQ(links->FN("BDCODEMPVINC").AsInteger(), 2) << "not calculated in March; the outside employer is not listed";
    EXPECT_EQ(links->RecordCount(), 1);
    ASSERT_TRUE(links->Select_VincSemCalc(1, 1, 1, 202603));
    // The 13th salary is stored under 202612 while the question is about 202603: the two meet
    // through the year 2026, not through the month.
    db.Insert("KPXF_EMP_T13SAL", {{"BDCODEMP", 2}, {"BDCODCOL", 7}, {"BDREF13", 202612}, {"BDANO13", 2026}});
    EXPECT_FALSE(links->Select_VincSemCalc(1, 1, 1, 202603)) << "its 13th salary of the year is stored";
    EXPECT_THROW(links->Select_VincSemCalc(1, 1, 2, 202603), Error);
}

TEST(OtherLinksTest, InstalmentsOfACompetenceLoanByLoan) {
    test::TestDatabase db;
    // The loan's first competence is derived from its start date, so 10/02/2026 gives 202602.
    auto loan = [&](int code, TDateTime_VEK start, const char* contract) {
        db.Insert("KPX_EMP_TPARCELAMENTOS", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODPARC", code}, {"BDDATAINI", start},
                                             {"BDREFINIPAR", start.GetAnoMes()}, {"BDCONTRATOPAR", contract},
                                             {"BDNOMBAN", "Banco"}, {"BDECONSIGNADO", "TRUE"}});
    };
    auto instalment = [&](int code, int month, int number, const char* value) {
        db.Insert("KPX_EMP_TPARCELAMENTOS_ITENS", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODPARC", code},
                                                   {"BDREFPI", month}, {"BDPARCELAPI", number},
                                                   {"BDVALORPI", Currency::Parse(value)}});
    };
    // The loan with the lower code starts later, so the order expected below cannot come from the
    // codes.
    loan(1, D(10, 2, 2026), "B-2");
    loan(2, D(5, 1, 2026), "A-1");
    instalment(1, 202603, 2, "150,25");
    // An instalment of another month for the same loan; the selection for 202603 must leave it out
    // and return number 2 alone.
    instalment(1, 202602, 1, "150,25");
    instalment(2, 202603, 3, "99,90");

    auto loans = TKPX_EMP_TPARCELAMENTOSMGR::CreateMgr(db.Context(), nullptr);
    ASSERT_TRUE(loans->GetSelect_Calc_Individual_Novo(1, 1, 202603));
    std::vector<std::pair<std::string, int>> rows;
    for (; !loans->Eof(); loans->Next())
        rows.emplace_back(loans->FN("BDCONTRATOPAR").AsString(), loans->FN("BDPARCELAPI").AsInteger());
    const std::vector<std::pair<std::string, int>> expected{{"A-1", 3}, {"B-2", 2}};
    EXPECT_EQ(rows, expected) << "the older loan first";
    // The loop above ran to the end of the rows, so the cursor has to go back before a field is
    // read.
    loans->First();
    EXPECT_EQ(loans->FN("BDVALORPI").AsCurrency(), Currency::Parse("99,90"));
    EXPECT_FALSE(loans->GetSelect_Calc_Individual_Novo(1, 1, 202604));
}

TEST(OtherLinksTest, AReinstatementShowsFromItsEffectOn) {
    test::TestDatabase db;
    db.Insert("KPX_EMP_TCOL_REINTEGRACAO", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDDTEFEITO", D(15, 3, 2026)},
                                            {"BDDTEFEITORET", D(1, 4, 2026)}, {"BDCODPROCESSO", 4},
                                            {"BDNROPROCESSO", "0001234-55.2025.5.15.0001"}});
    // This row has no dates at all. A missing effect date sets no lower limit, so it is found in
    // any competence asked, such as 202601.
    db.Insert("KPX_EMP_TCOL_REINTEGRACAO", {{"BDCODEMP", 1}, {"BDCODCOL", 2}});
    auto reinstatements = TKPX_EMP_TCOL_REINTEGRACAOMGR::CreateMgr(db.Context(), nullptr);
    EXPECT_FALSE(reinstatements->Select_Calculo2(1, 1, 202602));
    // The effect begins on 15 March, and the whole competence 202603 already shows it; February
    // does not.
    ASSERT_TRUE(reinstatements->Select_Calculo2(1, 1, 202603));
    EXPECT_EQ(reinstatements->GetNROPROCESSO(), "0001234-55.2025.5.15.0001");
    EXPECT_EQ(reinstatements->GetDTEFEITORET(), D(1, 4, 2026));
    EXPECT_TRUE(reinstatements->Select_Calculo2(1, 2, 202601)) << "without dates";
    // Employee 3 has no row, which gives false, unlike employee 2, whose row merely lacks dates.
    EXPECT_FALSE(reinstatements->Select_Calculo2(1, 3, 202603));
}

}  // namespace
}  // namespace
}  // namespace pm
