/*
 * Reads the minimum wages that come with the seeded database through TSalMinMGR, once as the full
 * list and once as the value in force for a month. Nothing is written, so the expected amounts
 * change whenever the seed does.
 */
#include <gtest/gtest.h>

#include "platform/core/Currency.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/tables/TSalMinMGR.h"
#include "support/TestDatabase.h"

namespace pm {
namespace {

class SalMinMGRTest : public ::testing::Test {
protected:
    test::TestDatabase db{test::TestDatabase::Content::Seeded};
};

TEST_F(SalMinMGRTest, TheConsultListsTheShippedCompetencesLatestFirst) {
    auto mgr = TSalMinMGR::CreateMgr(db.Context(), nullptr, false);
    mgr->GetConsultaSalMin();
    ASSERT_EQ(mgr->RecordCount(), 2);
    EXPECT_EQ(mgr->GetREFSM(), 202601);
    EXPECT_EQ(mgr->GetSALMIN(), Currency::FromInteger(1621));
    mgr->Next();
    EXPECT_EQ(mgr->GetREFSM(), 202501);
    EXPECT_EQ(mgr->GetSALMIN(), Currency::FromInteger(1518));
}

// A month between two competences takes the earlier one: 202512 gives 1518 from 202501, and 202601
// is the first month to give 1621.
TEST_F(SalMinMGRTest, TheValueInForceIsThatOfTheLatestCompetenceUpToTheMonth) {
    struct Case {
        int competencia;
        int vigente;  // 0: none stored that early
        int valor;
    };
    const Case cases[] = {
        {202412, 0, 0}, {202501, 202501, 1518}, {202512, 202501, 1518}, {202601, 202601, 1621}, {202703, 202601, 1621},
    };
    auto mgr = TSalMinMGR::CreateMgr(db.Context(), nullptr, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.competencia);
        ASSERT_EQ(mgr->Select_SalMinVigente(c.competencia), c.vigente != 0);
        // With nothing in force there is no current row whose fields could be read.
        if (c.vigente == 0) continue;
        EXPECT_EQ(mgr->RecordCount(), 1);
        EXPECT_EQ(mgr->GetREFSM(), c.vigente);
        EXPECT_EQ(mgr->GetSALMIN(), Currency::FromInteger(c.valor));
    }
}

}  // namespace
}  // namespace pm
