/*
 * Checks the queries that find an employee's termination (KPX_EMP_TRESCISAO) for a payroll
 * competence, written as yyyymm. They differ in which months see the termination: from its own
 * month on, only later months, or up to the end of the projected notice. Others bring along data
 * from the reason, the FGTS phasing, the intermittent calls, the previous month's payrolls and the
 * employee's category. The fixture seeds one reason and two terminations, and each test adds the
 * further tables it needs. Getters read the row left by the last select, so a test selects again
 * after looping over cases.
 */
#include <gtest/gtest.h>

#include "platform/db/DbContext.h"
#include "platform/staff/events/TRescisaoMGR.h"
#include "support/TestDatabase.h"

namespace pm {
namespace local_platform_staff_events_TerminationsTest {
namespace {

TDateTime_VEK D(int day, int month, int year) { return TDateTime_VEK::FromYmd(year, month, day); }

class TerminationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The terminations store only the code 2; the description, BDGRRFPRES and the two
        // percentages that the getters return come from this row.
        db_.Insert("KPX_BASE_TPREPRESC", {{"BDCODPRES", 2}, {"BDDESCPRES", "Dispensa sem justa causa"},
                                          {"BDCODMOTESRESC", 2}, {"BDGRRFPRES", 1},
                                          {"BDPERCMULTAFGTS", Currency::FromInteger(40)},
                                          {"BDPERCMULTAFGTSCS", Currency::FromInteger(10)}});
        // Employee 1: terminated on 10/03/2026, notice projected to 09/05/2026.
        db_.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODPRES", 2},
                                         {"BDDATARESCISAO", D(10, 3, 2026)}, {"BDREFRESCISAO", 202603},
                                         {"BDDATAPAGRESCISAO", D(20, 3, 2026)}, {"BDPROJECAOAVISO", D(9, 5, 2026)},
                                         {"BDSALDOFGTS", Currency::FromInteger(5000)}});
        // Employee 2: terminated on 31/03/2026 without a competence kept nor projection.
        db_.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDCODPRES", 2},
                                         {"BDDATARESCISAO", D(31, 3, 2026)}});
    }
    test::TestDatabase db_;
};

TEST_F(TerminationsTest, TheCompetenceSeesTerminationsOfItsMonthAndBeforeAndAnyTerminationIsFound) {
    auto resc = TRescisaoMGR::CreateMgr(db_.Context(), nullptr);
    struct Case {
        int employee, competence;
        bool inForce, before;
    };
    // The first flag holds when the termination's month is the competence or earlier, the second
    // only when it is strictly earlier. For employee 1 (202603), 202603 gives true and false, and
    // 202604 gives true for both. Employee 2 has no BDREFRESCISAO, so 31/03/2026 has to supply
    // 202603. Employee 3 has no termination at all.
    const Case cases[] = {
        {1, 202602, false, false}, {1, 202603, true, false}, {1, 202604, true, true},
        {2, 202603, true, false},  // the month from the date
        {3, 202603, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.employee) + " at " + std::to_string(c.competence));
        EXPECT_EQ(resc->Select_Rescisao_Calc_Ind(1, c.employee, c.competence), c.inForce);
        EXPECT_EQ(resc->Search_Calc_Ind2_Comp(1, c.employee, c.competence), c.before);
    }

    // The loop ended on employee 3, who has no row, so employee 1 must be selected again before
    // the getters are read.
    ASSERT_TRUE(resc->Select_Rescisao_Calc_Ind(1, 1, 202603));
    EXPECT_EQ(resc->GetREFRESCISAO(), 202603);
    EXPECT_EQ(resc->GetDataRescisao_String(), "10/03/2026");
    EXPECT_EQ(resc->GetDESCPRES(), "Dispensa sem justa causa");
    EXPECT_EQ(resc->GetGRRFPRES(), 1);
    EXPECT_EQ(resc->GetPERCMULTAFGTS(), Currency::FromInteger(40));
    EXPECT_EQ(resc->GetPERCMULTAFGTSCS(), Currency::FromInteger(10));

    // At 202602 the termination of 10/03/2026 is still ahead and is not found; passing 202603 as
    // well widens the search to it.
    EXPECT_FALSE(resc->Select_Rescisao_Calc_Ind2(1, 1, 202602));
    EXPECT_TRUE(resc->Select_Rescisao_Calc_Ind2(1, 1, 202602, 202603)) << "paid with the payroll of March";

    EXPECT_TRUE(resc->Search_Calc(1, 1));
    // The company comes first. Employee 2 of company 1 does have a termination, so swapped
    // arguments would make this true.
    EXPECT_FALSE(resc->Search_Calc(2, 1));
    // A search that fails leaves no row behind: the date is empty, not the one found just before.
    EXPECT_EQ(resc->GetDataRescisao_String(), "");

    // Without an employee the consultation lists the whole company; with one it is narrowed to
    // that employee.
    resc->getConsultaRescisoes(1);
    EXPECT_EQ(resc->RecordCount(), 2);
    resc->getConsultaRescisoes(1, 2);
    ASSERT_EQ(resc->RecordCount(), 1);
    EXPECT_EQ(resc->GetCODCOL(), 2);
}

TEST_F(TerminationsTest, ProjectedNoticeKeepsTheTerminationInTheFollowingMonths) {
    auto resc = TRescisaoMGR::CreateMgr(db_.Context(), nullptr);
    struct Case {
        int employee, competence;
        bool span, projection;
    };
    // The span runs from the termination's month to the month of the projected notice: 10/03 to
    // 09/05/2026 covers 202603, 202604 and 202605, but not 202606. Without a projection it is the
    // termination's month alone, as for employee 2. The second flag also needs a stored
    // projection, so it is false for employee 2 even in 202603.
    const Case cases[] = {
        {1, 202602, false, false}, {1, 202603, true, true}, {1, 202604, true, true},
        {1, 202605, true, true},   {1, 202606, false, false},
        {2, 202603, true, false},  {2, 202604, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.employee) + " at " + std::to_string(c.competence));
        EXPECT_EQ(resc->Select_CalculoComProjecao(1, c.employee, c.competence), c.span);
        EXPECT_EQ(resc->Search_Calc_ProjecaoAviso(1, c.employee, c.competence), c.projection);
    }
    // Selected in April, between the two dates, to show that the projection's date is read in a
    // month that holds neither.
    ASSERT_TRUE(resc->Search_Calc_ProjecaoAviso(1, 1, 202604));
    EXPECT_EQ(resc->GetPROJECAOAVISO(), D(9, 5, 2026));
}

TEST_F(TerminationsTest, FgtsBalanceIsWrittenBackToTheTermination) {
    // This date belongs to the company, not to the termination, and is expected as a further
    // column of the selected row.
    db_.Insert("KPX_ESOCIAL_TFASEAMENTO", {{"BDCODEMP", 1}, {"BDDATAFGTSDIGITAL", D(1, 3, 2024)}});
    auto resc = TRescisaoMGR::CreateMgr(db_.Context(), nullptr);
    ASSERT_TRUE(resc->Select_Rescisao_Calc_Ind3(1, 1, 202603));
    EXPECT_EQ(resc->FN("BDDATAFGTSDIGITAL").AsDate(), D(1, 3, 2024));
    // The fixture sets no base for the fine, and the null test tells that apart from a stored
    // zero.
    EXPECT_TRUE(resc->BASEMULTAFGTSIsNull());

    // The order counts: Edit opens the current row for the setters, Post writes it, and
    // CommitRetanning commits before the queries below read the table directly.
    resc->Edit();
    resc->SetSALDOFGTS(Currency::Parse("1234,56"));
    resc->SetBASEMULTAFGTS(Currency::Parse("9876,54"));
    resc->SetORIGEMVALFGTS(1);
    resc->Post();
    resc->CommitRetanning();

    EXPECT_EQ(db_.QueryValue("select BDSALDOFGTS from KPX_EMP_TRESCISAO where BDCODEMP = 1 and BDCODCOL = 1").AsCurrency(),
              Currency::Parse("1234,56"));
    EXPECT_EQ(db_.QueryValue("select BDORIGEMVALFGTS from KPX_EMP_TRESCISAO where BDCODEMP = 1 and BDCODCOL = 1").AsInt32(), 1);
    // The edited row also carries columns of the reason, so posting it must leave the reason's own
    // table as it was.
    EXPECT_EQ(db_.QueryValue("select BDDESCPRES from KPX_BASE_TPREPRESC where BDCODPRES = 2").AsString(),
              "Dispensa sem justa causa")
        << "the reason is only read";
}

TEST_F(TerminationsTest, AnIntermittentTerminationIsPaidWithTheCallInForceAtItsDate) {
    // The termination is on 10/03/2026. Call 1 ended on 20/02, before it; call 2, from 02/03 to
    // 15/03, contains it; call 3 starts on 20/03, after it. Only call 2 may match.
    db_.Insert("KPX_EMP_TINTERMITENTE", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODCONTTI", 1},
                                         {"BDDATAINISERVTI", D(2, 2, 2026)}, {"BDDATAFIMSERVTI", D(20, 2, 2026)}});
    db_.Insert("KPX_EMP_TINTERMITENTE", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODCONTTI", 2},
                                         {"BDDATAINISERVTI", D(2, 3, 2026)}, {"BDDATAFIMSERVTI", D(15, 3, 2026)}});
    db_.Insert("KPX_EMP_TINTERMITENTE", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODCONTTI", 3},
                                         {"BDDATAINISERVTI", D(20, 3, 2026)}});
    auto resc = TRescisaoMGR::CreateMgr(db_.Context(), nullptr);
    EXPECT_TRUE(resc->Select_Rescisao_Calc_Intermitente(1, 1, 2, 202603));
    EXPECT_FALSE(resc->Select_Rescisao_Calc_Intermitente(1, 1, 1, 202603));
    EXPECT_FALSE(resc->Select_Rescisao_Calc_Intermitente(1, 1, 3, 202603));
    // Call number 0 asks for no particular call and finds the termination.
    EXPECT_TRUE(resc->Select_Rescisao_Calc_Intermitente(1, 1, 0, 202603));
    // The right call is not enough: competence 202602 comes before the termination.
    EXPECT_FALSE(resc->Select_Rescisao_Calc_Intermitente(1, 1, 2, 202602));
}

TEST_F(TerminationsTest, ThePreviousMonthsFgtsComesFromItsPayrollAndItsComplementaryPayrolls) {
    const auto M = [](int reais) { return Currency::FromInteger(reais); };
    db_.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", 202602}, {"BDFGTSFN", M(240)},
                                        {"BDFGTS13FN", M(0)}});
    // This is the payroll of the competence asked for, not of the month before; its 999 must not
    // show up in the result.
    db_.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", 202603}, {"BDFGTSFN", M(999)}});
    // Two complementary payrolls of the same reference, told apart by payment date. They are
    // expected as one line with their sums: 16 + 16 = 32 and 4 + 4 = 8.
    for (int pagamento : {20260310, 20260320})
        db_.Insert("KPXF_EMP_TFOLHACOMP", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", 202602}, {"BDREFFC", pagamento},
                                          {"BDFGTSFC", M(16)}, {"BDFGTS13FC", M(4)}});
    auto resc = TRescisaoMGR::CreateMgr(db_.Context(), nullptr);
    ASSERT_TRUE(resc->Select_FGTSMesAnterior(1, 1, 202603));
    std::vector<std::string> linhas;
    for (; !resc->Eof(); resc->Next())
        linhas.push_back(resc->FN("BDTIPO").AsString() + ": " + resc->FN("BDFGTS").AsCurrency().ToString(2) + " + " +
                         resc->FN("BDFGTS13").AsCurrency().ToString(2) + " + " +
                         resc->FN("BDFGTSFEFOL").AsCurrency().ToString(2));
    // Type 0 is the normal payroll and type 1 the complementary ones, in that order. Nothing is
    // inserted for BDFGTSFEFOL, so it reads as zero in both lines.
    EXPECT_EQ(linhas, (std::vector<std::string>{"0: 240,00 + 0,00 + 0,00", "1: 32,00 + 8,00 + 0,00"}));
    EXPECT_FALSE(resc->Select_FGTSMesAnterior(1, 2, 202603)) << "nothing stored for employee 2";
}

TEST_F(TerminationsTest, TheCalculationsTerminationCarriesTheCategoryInForceAtIt) {
    db_.Insert("KPX_EMP_TCOLCON", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCONTRCOL", 1}});
    // Three categories by starting month. The termination's month is 202603, so the row of 202602
    // holds and gives 721; going by the competence, 202605, would pick the row of 202604 and give
    // 722.
    db_.Insert("KPXF_EMP_TCOLCON_FGTSGPS", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFCOL", 202001}, {"BDCATEGORIAESOCIAL", 701}});
    db_.Insert("KPXF_EMP_TCOLCON_FGTSGPS", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFCOL", 202602}, {"BDCATEGORIAESOCIAL", 721}});
    db_.Insert("KPXF_EMP_TCOLCON_FGTSGPS", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFCOL", 202604}, {"BDCATEGORIAESOCIAL", 722}});
    auto resc = TRescisaoMGR::CreateMgr(db_.Context(), nullptr);
    ASSERT_TRUE(resc->Select_Rescisao_Calc_Ind3(1, 1, 202605));
    EXPECT_EQ(resc->FN("BDCATEGORIAESOCIAL").AsInteger(), 721) << "the termination's month, not the competence's";
    EXPECT_EQ(resc->FN("BDCONTRCOL").AsInteger(), 1);
}

}  // namespace
}  // namespace
}  // namespace pm
