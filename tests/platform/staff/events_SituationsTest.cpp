/*
 * Checks the queries over employees' leaves (KPX_EMP_TSITCOL) and over the kinds of situation they
 * refer to (KPX_BASE_TPREPSIT), against a test database. The fixture seeds three kinds, each test
 * inserts its own leaves, and a manager opened on the same context then selects them. One manager
 * serves several selects in a row, so its getters speak for the latest select only. An empty end
 * date stands for a leave still open.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/staff/events/TKPX_BASE_TPREPSIT_DIAMGR.h"
#include "platform/staff/events/TPrepSitMGR.h"
#include "platform/staff/events/TSitColMGR.h"
#include "support/TestDatabase.h"

namespace pm {
namespace local_platform_staff_events_SituationsTest {
namespace {

// Takes the day first, so that cases read as dd/mm/yyyy, and turns the order round for FromYmd.
TDateTime_VEK D(int day, int month, int year) { return TDateTime_VEK::FromYmd(year, month, day); }

class SituationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The columns left out matter: only kind 10 has a BDCODMOTESSIT of its own and only kind
        // 30 has BDSUSPMP, so the other kinds show what the getters give for a missing value.
        db_.Insert("KPX_BASE_TPREPSIT", {{"BDCODSIT", 10}, {"BDDESCSIT", "Doença"}, {"BDGRUPOSIT", 1}, {"BDCODMOTESSIT", 1}});
        db_.Insert("KPX_BASE_TPREPSIT", {{"BDCODSIT", 20}, {"BDDESCSIT", "Férias coletivas"}, {"BDGRUPOSIT", 8}});
        db_.Insert("KPX_BASE_TPREPSIT", {{"BDCODSIT", 30}, {"BDDESCSIT", "Suspensão"}, {"BDGRUPOSIT", 3}, {"BDSUSPMP", "TRUE"}});
    }
    // A leave of employee `employee` of company 1, from `start` to `end` (empty: open).
    void Leave(int employee, TDateTime_VEK start, TDateTime_VEK end, int kind = 10, int company = 1) {
        db_.Insert("KPX_EMP_TSITCOL", {{"BDCODEMP", company}, {"BDCODCOL", employee}, {"BDDATAINISEFIP", start},
                                       {"BDDATAINISIT", start}, {"BDDATAFIMSIT", end}, {"BDCODSIT", kind}});
    }
    test::TestDatabase db_;
};

TEST_F(SituationsTest, SituationsTouchingTheMonthAreTheOnesStartingOrEndingInItOrCoveringIt) {
    struct Case {
        int employee;
        TDateTime_VEK start, end;
        bool touches;
        const char* what;
    };
    // The month asked for is March 2026. A leave touches it when it starts by 31/03 and ends on
    // 01/03 or later, or has no end. Employee 9 ends on 01/03 and counts; employee 6 ends on
    // 28/02, one day short, and does not.
    const Case cases[] = {
        {1, D(10, 3, 2026), D(20, 3, 2026), true, "inside"},
        {2, D(15, 2, 2026), D(5, 3, 2026), true, "starting before, ending inside"},
        {3, D(25, 3, 2026), D(10, 4, 2026), true, "starting inside, ending after"},
        {4, D(1, 1, 2026), D(30, 4, 2026), true, "covering the month"},
        {5, D(1, 2, 2026), {}, true, "open-ended from before"},
        {6, D(1, 2, 2026), D(28, 2, 2026), false, "ended before"},
        {7, D(1, 4, 2026), {}, false, "starting after"},
        {8, D(31, 3, 2026), D(31, 3, 2026), true, "on the last day"},
        {9, D(1, 2, 2026), D(1, 3, 2026), true, "ending on the first day"},
    };
    for (const auto& c : cases) Leave(c.employee, c.start, c.end);
    Leave(1, D(10, 3, 2026), D(12, 3, 2026), 10, 2);  // another company

    auto sit = TSitColMGR::CreateMgr(db_.Context(), nullptr);
    // The second list is empty and lets every employee through, whereas an empty company list,
    // further down, lets nothing through.
    sit->SelectSitRef({1}, {}, D(1, 3, 2026), D(31, 3, 2026));
    std::set<int> found;
    for (; !sit->Eof(); sit->Next()) {
        EXPECT_EQ(sit->GetCODEMP(), 1);
        found.insert(sit->GetCODCOL());
    }
    for (const auto& c : cases) EXPECT_EQ(found.count(c.employee) == 1, c.touches) << c.what;

    sit->SelectSitRef({1, 2}, {1, 6}, D(1, 3, 2026), D(31, 3, 2026));
    ASSERT_EQ(sit->RecordCount(), 2) << "employee 1 of both companies; 6 ended before";
    // Both rows are of kind 10, so the description and group taken from the kinds hold whichever
    // row comes first.
    EXPECT_EQ(sit->GetDESCSIT(), "Doença");
    EXPECT_EQ(sit->GetGRUPOSIT(), 1);

    sit->SelectSitRef({}, {}, D(1, 3, 2026), D(31, 3, 2026));
    EXPECT_TRUE(sit->IsEmpty()) << "no company chosen, no situation";
    // A missing start and a start after the end are refused with an Error instead of giving an
    // empty result.
    EXPECT_THROW(sit->SelectSitRef({1}, {}, {}, D(31, 3, 2026)), Error);
    EXPECT_THROW(sit->SelectSitRef({1}, {}, D(1, 4, 2026), D(31, 3, 2026)), Error);
}

TEST_F(SituationsTest, TheLastSituationBeforeADateIsTheOneInForceThen) {
    Leave(1, D(1, 1, 2026), D(31, 1, 2026));
    Leave(1, D(1, 3, 2026), {}, 20);
    // This leave lies inside the open one of kind 20: from 10/03 to 15/03 two are in force, and
    // from 16/03 only the open one again.
    Leave(1, D(10, 3, 2026), D(15, 3, 2026), 30);
    auto sit = TSitColMGR::CreateMgr(db_.Context(), nullptr);

    ASSERT_TRUE(sit->Select_LastSit(1, 1, D(20, 1, 2026)));
    EXPECT_EQ(sit->GetCODSIT(), 10);
    EXPECT_FALSE(sit->Select_LastSit(1, 1, D(15, 2, 2026))) << "between two leaves";
    ASSERT_TRUE(sit->Select_LastSit(1, 1, D(12, 3, 2026)));
    EXPECT_EQ(sit->GetCODSIT(), 30) << "of two in force, the later started";
    ASSERT_TRUE(sit->Select_LastSit(1, 1, D(1, 6, 2026)));
    EXPECT_EQ(sit->GetCODSIT(), 20) << "the open leave";
    EXPECT_TRUE(sit->GetDATAFIMSIT().IsEmpty());
    EXPECT_FALSE(sit->Select_LastSit(1, 2, D(1, 6, 2026)));

    // The end date still belongs to the leave: 31/01 is inside it, 01/02 is not.
    EXPECT_TRUE(sit->ExisteSituacaoData(1, 1, D(31, 1, 2026)));
    EXPECT_FALSE(sit->ExisteSituacaoData(1, 1, D(1, 2, 2026)));
    // With a second date the check is for overlap: 01/02 to 01/03 meets the open leave on the
    // period's last day.
    EXPECT_TRUE(sit->ExisteSituacaoData(1, 1, D(1, 2, 2026), D(1, 3, 2026))) << "the period reaches the open leave";
    EXPECT_TRUE(sit->NaoTemDataFimSituacao(1, 1));
    EXPECT_FALSE(sit->NaoTemDataFimSituacao(1, 2));
}

TEST_F(SituationsTest, ConsultShowsTheRegistersNamesAndKindsGiveTheirRules) {
    db_.Insert("KPX_BASE_TDOENCAS", {{"BDCODDOE", 7}, {"BDDESCDOE", "Gripe"}});
    db_.Insert("KPX_BASE_TSINDTRAB", {{"BDCODSINTRAB", 3}, {"BDDESCSINTRAB", "Sindicato dos Comerciários"}});
    // Only BDDATAINISEFIP is filled here, without BDDATAINISIT, and the consultation must still
    // find the row.
    db_.Insert("KPX_EMP_TSITCOL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDDATAINISEFIP", D(2, 3, 2026)},
                                   {"BDCODSIT", 10}, {"BDCODDOE", 7}, {"BDCODSINTRAB", 3}});
    Leave(1, D(1, 5, 2026), {});  // after the competence
    auto sit = TSitColMGR::CreateMgr(db_.Context(), nullptr);
    sit->getConsultaSituacoes({1}, {1}, 202603);
    ASSERT_EQ(sit->RecordCount(), 1);
    EXPECT_EQ(sit->FN("BDDESCDOE").AsString(), "Gripe");
    EXPECT_EQ(sit->FN("BDDESCSINTRAB").AsString(), "Sindicato dos Comerciários");
    // Nothing was inserted that could supply this name; it comes back null and the leave stays in
    // the result.
    EXPECT_TRUE(sit->FN("BDNOMMED").IsNull());

    auto kinds = TPrepSitMGR::CreateMgr(db_.Context(), nullptr);
    EXPECT_EQ(kinds->GetGrupoSituacao(20), 8);
    // An unknown kind gives 0, not an error.
    EXPECT_EQ(kinds->GetGrupoSituacao(99), 0);
    EXPECT_EQ(kinds->GetSuspensaoSituacao(30), 1);
    EXPECT_EQ(kinds->GetSuspensaoSituacao(10), 0);

    db_.Insert("KPX_BASE_TPREPSIT_DIA", {{"BDCODSIT", 10}, {"BDDATASTD", D(1, 1, 2025)}, {"BDCODMOTESSIT", 3},
                                         {"BDCARENSIT", 15}});
    auto rules = TKPX_BASE_TPREPSIT_DIAMGR::CreateMgr(db_.Context(), nullptr);
    // The dated rule takes precedence over the kind's own reason: from 01/01/2025 it gives 3, the
    // day before that the kind's 1 still holds, and kind 20, which has neither, gives 0.
    EXPECT_EQ(rules->GetMotivoESocial(10, D(1, 3, 2026)), 3) << "the rule in force";
    EXPECT_EQ(rules->GetMotivoESocial(10, D(31, 12, 2024)), 1) << "before any rule: the kind's own";
    EXPECT_EQ(rules->GetMotivoESocial(20, D(1, 3, 2026)), 0);

    kinds->GetRelMedias({10, 30}, D(1, 3, 2026));
    ASSERT_EQ(kinds->RecordCount(), 2);
    // The first row is kind 10 with the values of its dated rule, 3 and 15, in place of its own
    // reason 1. Kind 30 has no rule and is still counted above.
    EXPECT_EQ(kinds->FN("BDCODMOTESSIT").AsInteger(), 3);
    EXPECT_EQ(kinds->FN("BDCARENSIT").AsInteger(), 15);
}

}  // namespace
}  // namespace
}  // namespace pm
