/*
 * Checks the work calls of an intermittent employee: which are active in a competence, whether
 * they were accepted, and which one a calculation should take. SetUp stores three calls for
 * employee 1, and the tests ask TKPX_EMP_TINTERMITENTEMGR about them by company, employee and
 * competence. Its Select methods leave rows to walk through, while the others answer with a flag
 * or a contract code. Further rows for a termination and a stored payroll are added where a test
 * needs them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/staff/events/TKPX_EMP_TINTERMITENTEMGR.h"
#include "support/TestDatabase.h"

namespace pm {
namespace local_platform_staff_events_IntermittentTest {
namespace {

TDateTime_VEK D(int day, int month, int year) { return TDateTime_VEK::FromYmd(year, month, day); }

// Employee 1 of company 1 works intermittently since 01/2026; his calls:
//  1: 05/02 - 20/02, accepted;  2: 25/02 - 10/03, accepted;  3: 20/03 - open, not accepted.
class IntermittentTest : public ::testing::Test {
protected:
    // The category is kept from a competence onwards: 202512 still falls under the row of 202501,
    // 202603 under that of 202601, and only the latter makes the employee intermittent.
    void SetUp() override {
        db_.Insert("KPXF_EMP_TCOLCON_FGTSGPS", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFCOL", 202501}, {"BDCATEGORIAESOCIAL", 101}});
        db_.Insert("KPXF_EMP_TCOLCON_FGTSGPS", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFCOL", 202601}, {"BDCATEGORIAESOCIAL", 111}});
        Call(1, D(5, 2, 2026), D(20, 2, 2026), true);
        Call(2, D(25, 2, 2026), D(10, 3, 2026), true);
        Call(3, D(20, 3, 2026), {}, false);
    }
    // Stores a call with its acceptance; an empty end leaves the call open.
    void Call(int contract, TDateTime_VEK start, TDateTime_VEK end, bool accepted, int employee = 1) {
        db_.Insert("KPX_EMP_TINTERMITENTE", {{"BDCODEMP", 1}, {"BDCODCOL", employee}, {"BDCODCONTTI", contract},
                                             {"BDDATAINISERVTI", start}, {"BDDATAFIMSERVTI", end}});
        // The acceptance row is written in either case. A call not accepted has a null date in it,
        // so the row's mere existence proves nothing; an accepted one is dated two days before the
        // start.
        db_.Insert("KPX_EMP_TINTERMITENTE_ACEI", {{"BDCODEMP", 1}, {"BDCODCOL", employee}, {"BDCODCONTTI", contract},
                                                  {"BDCODACEITETI", 1},
                                                  {"BDDATAACEITETI", accepted ? DbValue(start.AddDays(-2)) : DbValue()}});
    }
    // Reads from the current row to the end and leaves the cursor there, so a new selection is
    // needed before reading again.
    std::vector<int> Contracts(TKPX_EMP_TINTERMITENTEMGR& calls) {
        std::vector<int> codes;
        for (; !calls.Eof(); calls.Next()) codes.push_back(calls.GetCODCONTTI());
        return codes;
    }
    test::TestDatabase db_;
};

TEST_F(IntermittentTest, CallsActiveInACompetenceAndTheirAcceptance) {
    auto calls = TKPX_EMP_TINTERMITENTEMGR::CreateMgr(db_.Context(), nullptr);
    EXPECT_TRUE(calls->IsIntermitente(1, 1));
    EXPECT_TRUE(calls->IsIntermitente(1, 1, 202603));
    EXPECT_FALSE(calls->IsIntermitente(1, 1, 202512)) << "his category before 2026";
    EXPECT_FALSE(calls->IsIntermitente(1, 2));

    struct Case {
        int competence;
        std::vector<int> active;
        bool accepted;
    };
    // A call is active if any of its days falls in the month: call 2 runs from 25/02 to 10/03 and
    // appears in both, and call 3 has no end and goes on into April. One accepted call is enough
    // for the flag, as March shows with 2 accepted and 3 not.
    const Case cases[] = {
        {202601, {}, false},
        {202602, {1, 2}, true},
        {202603, {2, 3}, true},
        {202604, {3}, false},  // only the call not accepted
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.competence);
        calls->Select_ContratosNaReferencia(1, 1, c.competence);
        EXPECT_EQ(Contracts(*calls), c.active);
        EXPECT_EQ(calls->TemAceiteIntermitente(1, 1, c.competence), c.accepted);
    }
    // The call must be both accepted and active in the month; the two checks after this one each
    // break one condition.
    EXPECT_TRUE(calls->GetVerificaCalculoIntermitente(1, 1, 202603, 2));
    EXPECT_FALSE(calls->GetVerificaCalculoIntermitente(1, 1, 202603, 3)) << "not accepted";
    EXPECT_FALSE(calls->GetVerificaCalculoIntermitente(1, 1, 202603, 1)) << "not worked in March";
    // Competence 0 is a fault in the call, not a month without acceptance, so it throws where
    // false would mislead.
    EXPECT_THROW(calls->TemAceiteIntermitente(1, 1, 0), Error);

    // Without a competence the call is found by its key alone. With one it must also be active
    // then, and call 2 ended on 10 March.
    ASSERT_TRUE(calls->Select_Edit(1, 1, 2));
    EXPECT_EQ(calls->GetDATAFIMSERVTI(), D(10, 3, 2026));
    EXPECT_TRUE(calls->Select_Edit(1, 1, 2, 202603));
    EXPECT_FALSE(calls->Select_Edit(1, 1, 2, 202604));
}

TEST_F(IntermittentTest, TheCallOfTheCompetenceIsChosenWhenThereIsOnlyOne) {
    Call(1, D(1, 4, 2026), D(5, 4, 2026), true, 2);
    auto calls = TKPX_EMP_TINTERMITENTEMGR::CreateMgr(db_.Context(), nullptr);
    // The result is a contract code only when exactly one call matches; otherwise it is 0 and the
    // choice is left open.
    EXPECT_EQ(calls->GerenciaContratosNaReferencia({1}, {1}, 202604), 3);
    EXPECT_EQ(calls->GerenciaContratosNaReferencia({1}, {1}, 202603), 0) << "two calls";
    // An empty employee list means all employees, so call 3 of employee 1 and call 1 of employee 2
    // both match. The two rows stay selected, as the count after this shows.
    EXPECT_EQ(calls->GerenciaContratosNaReferencia({1}, {}, 202604), 0) << "two employees";
    EXPECT_EQ(calls->RecordCount(), 2);
    EXPECT_EQ(calls->GerenciaContratosNaReferencia({1}, {2}, 202604), 1);
}

TEST_F(IntermittentTest, TerminationCallAndStoredPayrollsOfAPeriod) {
    db_.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDDATARESCISAO", D(5, 3, 2026)},
                                     {"BDREFRESCISAO", 202603}});
    auto calls = TKPX_EMP_TINTERMITENTEMGR::CreateMgr(db_.Context(), nullptr);
    // The termination on 5 March falls within call 2, from 25/02 to 10/03, so that is the call
    // found. Later competences still find it.
    ASSERT_TRUE(calls->Select_Calc_Ind_Rescisao(1, 1, 202603));
    EXPECT_EQ(calls->GetCODCONTTI(), 2);
    EXPECT_TRUE(calls->Select_Calc_Ind_Rescisao(1, 1, 202605));
    EXPECT_FALSE(calls->Select_Calc_Ind_Rescisao(1, 1, 202602)) << "terminated later";

    db_.Insert("KPXF_EMP_TFOLHAINT", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODCONTTI", 1}, {"BDREFFN", 202602}});
    // The period begins in the middle of February, and the payroll stored for 202602 is found all
    // the same; a period from 1 March no longer finds it.
    EXPECT_TRUE(calls->TemFolhaNoPeriodo(1, 1, D(10, 2, 2026), D(3, 3, 2026)));
    EXPECT_TRUE(calls->TemFolhaNoPeriodo(1, 1, D(1, 1, 2026), {})) << "open-ended";
    EXPECT_FALSE(calls->TemFolhaNoPeriodo(1, 1, D(1, 3, 2026), {}));
    EXPECT_FALSE(calls->TemFolhaNoPeriodo(1, 2, D(1, 1, 2026), {}));
}

}  // namespace
}  // namespace
}  // namespace pm
