/*
 * Checks the parameters that a company keeps by competence, where a row holds from its month until
 * a later row replaces it. They decide the payment date, the company's situation and the payroll
 * settings, and are read through one manager per table or group of tables. The payment date needs
 * two of them together: the employee's link gives the class group, and the company's rule for that
 * group gives the day.
 */
#include <gtest/gtest.h>

#include "platform/db/DbContext.h"
#include "platform/staff/managers/TEmpCalc.h"
#include "platform/staff/managers/TKPXF_EmpCalcMGR.h"
#include "platform/staff/managers/TKPXF_EmpParMGR.h"
#include "platform/staff/managers/TRH_COLCON_VINCMGR.h"
#include "platform/staff/managers/TTEMPRESAS_REFMGR.h"
#include "contract_Fixture.h"

namespace pm {
namespace {

using test::D;

// Company 1 paid employees in the month and contributors in the next until 05/2026, and the other
// way round from 06/2026. Employee 10 is a contributor (class group 2), employee 20 is not.
class CompanyParametersTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::InsertCompanyAndEmployee(db_, 1, 10, D(1, 1, 2025));
        test::InsertCompanyAndEmployee(db_, 1, 20, D(1, 1, 2025));
        // For both columns 1 means payment on the last working day of the month and 0 by the fifth
        // working day of the next one; BDPAGEMP is for employees and BDPAGEMPCONTR for
        // contributors.
        db_.Insert("KPXF_BASE_TEMPCALC", {{"BDCODEMP", 1}, {"BDREFEMP", 202601}, {"BDPAGEMP", 1}, {"BDPAGEMPCONTR", 0}});
        db_.Insert("KPXF_BASE_TEMPCALC", {{"BDCODEMP", 1}, {"BDREFEMP", 202606}, {"BDPAGEMP", 0}, {"BDPAGEMPCONTR", 1}});
        db_.Insert("KPX_BASE_TCLASSE", {{"BDCODCLA", 5}, {"BDDESCCLA", "Pró-labore"}, {"BDGRUPOCLA", 2}});
        db_.Insert("KPX_BASE_TCLASSE", {{"BDCODCLA", 7}, {"BDDESCCLA", "Mensalistas"}, {"BDGRUPOCLA", 1}});
        // The group is reached in two steps: employee 10 has class 5, of group 2, and employee 20
        // has class 7, of group 1.
        db_.Insert("KPX_EMP_TCOLCON_VINC", {{"BDCODEMP", 1}, {"BDCODCOL", 10}, {"BDREFCOL", 202501}, {"BDCODCLA", 5}});
        db_.Insert("KPX_EMP_TCOLCON_VINC", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREFCOL", 202501}, {"BDCODCLA", 7}});
    }

    // The payment date as the calculation screens find it: company rule by the employee's class group.
    TDateTime_VEK PaymentDate(int employee, int ref) {
        auto calc = TKPXF_EmpCalcMGR::CreateMgr(db_.Context(), nullptr, false);
        auto link = TRH_COLCON_VINCMGR::CreateMgr(db_.Context(), nullptr, false);
        // EXPECT is used since ASSERT returns without a value and does not compile in a function
        // that returns one.
        EXPECT_TRUE(calc->Select_StringGrid_Calculo(1, ref));
        EXPECT_TRUE(link->Select_CadFichaIR(1, employee, ref));
        return calc->GetDataPagamento(link->GetGRUPOCLA(), TReferencia_VEK(ref), {});
    }

    test::TestDatabase db_;
};

TEST_F(CompanyParametersTest, TheClassGroupChoosesTheContributorsRuleOverTheEmployeesOne) {
    EXPECT_EQ(PaymentDate(20, 202603), D(31, 3, 2026)) << "employees: last working day";
    // Saturday counts as a working day and Sunday does not: 1, 2, 3, 4 and 6 April make five.
    EXPECT_EQ(PaymentDate(10, 202603), D(6, 4, 2026)) << "contributors: fifth working day";
    // The fifth working day of September is Saturday the 5th, and the payment is brought back to
    // Friday the 4th.
    EXPECT_EQ(PaymentDate(20, 202608), D(4, 9, 2026)) << "from 06/2026 employees by the fifth working day";
    EXPECT_EQ(PaymentDate(10, 202608), D(31, 8, 2026));
    EXPECT_EQ(PaymentDate(20, 202512), D(31, 12, 2025)) << "before the first row: the earliest holds";

    auto link = TRH_COLCON_VINCMGR::CreateMgr(db_.Context(), nullptr, false);
    // Reference 0 names no competence, and the link of 202501 is still found.
    ASSERT_TRUE(link->Select_CadFichaIR(1, 10, 0));
    EXPECT_EQ(link->GetCODCLA(), 5);
    EXPECT_EQ(link->GetDESCCLA(), "Pró-labore");
    EXPECT_FALSE(link->Select_CadFichaIR(1, 99, 202603)) << "no such employee";
}

TEST_F(CompanyParametersTest, ACompanyWithoutParametersHasNoRowAndPaysByTheFifthWorkingDay) {
    test::InsertCompanyAndEmployee(db_, 2, 1, D(1, 1, 2025));
    auto calc = TKPXF_EmpCalcMGR::CreateMgr(db_.Context(), nullptr, false);
    EXPECT_FALSE(calc->Select_StringGrid_Calculo(2, 202603));
    // With no row the getter reads 0, which is also the value for the fifth working day, so the
    // default needs no stored parameters.
    EXPECT_EQ(calc->GetPAGEMP(), 0);
    EXPECT_EQ(calc->GetDataPagamento(1, TReferencia_VEK(202603), {}), D(6, 4, 2026));
    EXPECT_FALSE(calc->Select_StringGrid_Calculo(99, 202603));
}

TEST_F(CompanyParametersTest, SituationOfTheCompaniesAtACompetence) {
    test::InsertCompanyAndEmployee(db_, 2, 1, D(1, 1, 2025));
    // A second row for company 1, in force from 202605: at 202604 the earlier one still answers,
    // at 202606 this one does, and each time the company appears once.
    db_.Insert("TEMPRESAS_REF", {{"BDCODEMP", 1}, {"BDREFEMP", 202605}, {"BDNOMEMP", "Empresa inativa"},
                                 {"BDSITEMP", true}});
    auto refs = TTEMPRESAS_REFMGR::CreateMgr(db_.Context(), nullptr, false);

    refs->Select_SituacaoEmpresa({1, 2}, 202604);
    ASSERT_EQ(refs->RecordCount(), 2);
    EXPECT_EQ(refs->GetCODEMP(), 1);
    EXPECT_FALSE(refs->GetSITEMP());

    refs->Select_SituacaoEmpresa({1}, 202606);
    ASSERT_EQ(refs->RecordCount(), 1);
    EXPECT_TRUE(refs->GetSITEMP());
    EXPECT_EQ(refs->GetNOMEMP(), "Empresa inativa");

    refs->Select_SituacaoEmpresa({}, 202606);
    EXPECT_EQ(refs->RecordCount(), 2) << "no company chosen: all";
    // A list naming only an unknown company gives nothing, unlike the empty list, which gives all.
    refs->Select_SituacaoEmpresa({9}, 202606);
    EXPECT_TRUE(refs->IsEmpty());
}

TEST_F(CompanyParametersTest, PayrollParametersAndTheCompanysPaymentRulesWithItsPlace) {
    db_.Insert("KPXF_BASE_TEMPPAR", {{"BDCODEMP", 1}, {"BDREFEMP", 202601}, {"BDCALCC13NAFNEMP", true}});
    db_.Insert("KPXF_BASE_TEMPPAR", {{"BDCODEMP", 1}, {"BDREFEMP", 202701}, {"BDCALCC13NAFNEMP", false}});
    auto par = TKPXF_EmpParMGR::CreateMgr(db_.Context(), nullptr, false);
    // The row of 202601 holds through 202612, and the one of 202701 takes over for 202712.
    ASSERT_TRUE(par->Select_Provisao(1, 202612));
    EXPECT_TRUE(par->GetCALCC13NAFNEMP());
    ASSERT_TRUE(par->Select_Provisao(1, 202712));
    EXPECT_FALSE(par->GetCALCC13NAFNEMP());
    EXPECT_FALSE(par->Select_Provisao(99, 202612));

    db_.Insert("TUF", {{"BDCODUF", 26}, {"BDSIGLAUF", "SP"}});
    db_.Insert("TCIDADE", {{"BDCODCID", 5}, {"BDNOMCID", "Campinas"}, {"BDCODUF", 26}});
    // The state is not stored with the company: it follows from the city, 5, whose row points to
    // state 26.
    db_.Execute("update TEMPRESAS_REF set BDCODCID = 5 where BDCODEMP = 1");
    db_.Insert("KPXF_BASE_TEMPPROP", {{"BDCODEMP", 1}, {"BDREFEMP", 202601}, {"BDDIASTRABADI", 15}});
    auto emp = TEmpCalc::CreateMgr(db_.Context(), nullptr, false);
    ASSERT_TRUE(emp->Select_CadFichaIR(1, 202603));
    EXPECT_EQ(emp->GetPagEmp(), 1);
    EXPECT_EQ(emp->GetPagEmpContr(), 0);
    EXPECT_EQ(emp->GetDiasTrabAdi(), 15);
    EXPECT_EQ(emp->GetCidEmp(), 5);
    EXPECT_EQ(emp->GetUFEmp(), 26);
    // 202607 falls under the payment rule of 202606, so the value turns from 1 to 0.
    ASSERT_TRUE(emp->Select_CadFichaIR(1, 202607));
    EXPECT_EQ(emp->GetPagEmp(), 0);
    EXPECT_FALSE(emp->Select_CadFichaIR(99, 202603));

    test::InsertCompanyAndEmployee(db_, 2, 1, D(1, 1, 2025));
    emp->SelectCalc({}, 202603);
    ASSERT_EQ(emp->RecordCount(), 2);
    // The second row is company 2, which has no payment rule; it must stay in the list and read as
    // 0 instead of dropping out.
    emp->Next();
    EXPECT_EQ(emp->GetCODEMP(), 2);
    EXPECT_EQ(emp->GetPagEmp(), 0) << "a company without parameters";
}

}  // namespace
}  // namespace pm
