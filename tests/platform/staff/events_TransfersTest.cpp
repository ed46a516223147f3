/*
 * Checks the queries over employees' transfers between companies (KPX_EMP_TTRANSCOL), each linking
 * a company and employee of origin to those of destination. The fixture stores four transfers
 * around company 2, and the tests look at them from that company's side: which ones it sees, what
 * the origin had advanced, and whether contributions may be calculated across the transfer.
 */
#include <gtest/gtest.h>

#include "platform/db/DbContext.h"
#include "platform/staff/events/TTransColMGR.h"
#include "support/TestDatabase.h"

namespace pm {
namespace local_platform_staff_events_TransfersTest {
namespace {

TDateTime_VEK D(int day, int month, int year) { return TDateTime_VEK::FromYmd(year, month, day); }

// Companies 1 (head office) and 2 (its branch) share a CNPJ root; company 3 is another employer.
class TransfersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Companies 1 and 2 share the first eight digits, 11222333, which are the CNPJ root;
        // company 3 begins with 99888777.
        db_.Insert("TEMPRESAS", {{"BDCODEMP", 1}, {"BDCNPJEMP", "11222333000181"}});
        db_.Insert("TEMPRESAS", {{"BDCODEMP", 2}, {"BDCNPJEMP", "11222333000262"}});
        db_.Insert("TEMPRESAS", {{"BDCODEMP", 3}, {"BDCNPJEMP", "99888777000100"}});
        Transfer(1, 10, 2, 20, D(15, 3, 2026));  // into 2 from the head office
        Transfer(3, 30, 2, 21, D(1, 4, 2026));   // into 2 from another employer
        Transfer(2, 22, 1, 11, D(1, 2, 2026));   // out of 2
        Transfer(3, 31, 1, 12, D(1, 2, 2026));   // elsewhere
    }
    void Transfer(int fromCompany, int fromEmployee, int toCompany, int toEmployee, TDateTime_VEK date) {
        // The reference month is taken from the date itself, so the two cannot disagree:
        // 15/03/2026 gives 202603.
        db_.Insert("KPX_EMP_TTRANSCOL", {{"BDCODEMPORIG", fromCompany}, {"BDCODCOLORIG", fromEmployee},
                                         {"BDCODEMPDEST", toCompany}, {"BDCODCOLDEST", toEmployee},
                                         {"BDDATATRF", date}, {"BDREFTRF", date.GetAnoMes()}});
    }
    test::TestDatabase db_;
};

TEST_F(TransfersTest, TheCompanysTransfersAreThoseIntoItAndOutOfIt) {
    auto transfers = TTransColMGR::CreateMgr(db_.Context(), nullptr);
    ASSERT_TRUE(transfers->Select_Calc_Ind_Novo(2));
    EXPECT_EQ(transfers->RecordCount(), 3);
    // SearchKey moves to the matching row of the current selection, and the getters that follow
    // read that row.
    ASSERT_TRUE(transfers->SearchKey({"BDCODEMPDEST", "BDCODCOLDEST"}, {2, 20}));
    EXPECT_EQ(transfers->GetCODEMPORIG(), 1);
    EXPECT_EQ(transfers->GetCODCOLORIG(), 10);
    EXPECT_EQ(transfers->GetDATATRF(), D(15, 3, 2026));
    EXPECT_TRUE(transfers->SearchKey({"BDCODEMPORIG", "BDCODCOLORIG"}, {2, 22}));
    // This transfer is in the table but does not involve company 2, so a search within the
    // selection must miss it.
    EXPECT_FALSE(transfers->SearchKey({"BDCODEMPORIG", "BDCODCOLORIG"}, {3, 31}));

    // The employee is given by the number held in company 2, the destination: 21 is the one who
    // was 30 in company 3.
    ASSERT_TRUE(transfers->Select_Calc_Ind_Novo(2, 21));
    EXPECT_EQ(transfers->RecordCount(), 1);
    EXPECT_EQ(transfers->GetCODEMPORIG(), 3);
    EXPECT_FALSE(transfers->Select_Calc_Ind_Novo(4));
}

TEST_F(TransfersTest, AdvancesOfTheOriginAndContributionsBetweenHeadOfficeAndBranch) {
    db_.Insert("KPXF_EMP_TA13SAL", {{"BDCODEMP", 1}, {"BDCODCOL", 10}, {"BDREFA13", 202602}});
    db_.Insert("KPXF_EMP_TA13SAL", {{"BDCODEMP", 1}, {"BDCODCOL", 10}, {"BDREFA13", 202511}});
    auto transfers = TTransColMGR::CreateMgr(db_.Context(), nullptr);
    ASSERT_TRUE(transfers->Select_Calc_Ad13_Origem(2, 20));
    EXPECT_EQ(transfers->GetCODEMPORIG(), 1);
    EXPECT_EQ(transfers->GetCODCOLORIG(), 10);
    EXPECT_EQ(transfers->FN("BDREFA13").AsInteger(), 202602) << "the latest advance first";
    EXPECT_FALSE(transfers->Select_Calc_Ad13_Origem(2, 21)) << "its origin has no advance";

    DbContext& db = db_.Context();
    EXPECT_TRUE(TTransColMGR::GetPodeCalcularINSSTransf(db, 2, D(15, 3, 2026), 20));
    EXPECT_TRUE(TTransColMGR::GetPodeCalcularINSSTransf(db, 2, D(31, 3, 2026), 20)) << "any day of the month";
    EXPECT_FALSE(TTransColMGR::GetPodeCalcularINSSTransf(db, 2, D(15, 4, 2026), 20)) << "another month";
    // The date does match this transfer's month, so the different CNPJ root alone decides the
    // answer.
    EXPECT_FALSE(TTransColMGR::GetPodeCalcularINSSTransf(db, 2, D(1, 4, 2026), 21)) << "another employer";
    // An empty date gives false, not an error.
    EXPECT_FALSE(TTransColMGR::GetPodeCalcularINSSTransf(db, 2, {}, 20));
}

}  // namespace
}  // namespace
}  // namespace pm
