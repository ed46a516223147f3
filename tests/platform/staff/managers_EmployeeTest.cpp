/*
 * Checks that the employee managers pick, from tables with several dated rows per employee, the
 * row in force at the moment asked. SetUp fills a test database with company 1 and three
 * employees; a test adds what else it needs, creates a manager over the database's context and
 * queries it on both sides of the point where a new row starts. The expected rule is the latest
 * row starting no later than the competence (yyyymm), or the earliest when none has started yet. A
 * manager keeps the row it selected, so the getters are read after the call that placed it.
 */
#include <gtest/gtest.h>
#include <set>

#include "platform/db/DbContext.h"
#include "platform/staff/managers/TDependentesColMGR.h"
#include "platform/staff/managers/TRHF_COLCON_CALCMGR.h"
#include "platform/staff/managers/TRH_COLCONMGR.h"
#include "platform/staff/managers/TRH_COLCON_DOCREFMGR.h"
#include "platform/staff/managers/TRH_COL_VINCMGR.h"
#include "contract_Fixture.h"

namespace pm {
namespace {

using test::D;
using test::Money;

// Employee 10 of company 1 became intermittent in 03/2026; 11 has a Verde e Amarelo contract;
// 12 is a partner (class group 12).
class EmployeeManagersTest : public ::testing::Test {
protected:
    // Employee 10's second rows start in different months: name and PIS in 202601, category in
    // 202603, union in 202605, percentage in 202606. Moving one of them moves the month at which a
    // test expects the value to switch.
    void SetUp() override {
        test::InsertCompanyAndEmployee(db_, 1, 10, D(15, 1, 2024));
        test::InsertCompanyAndEmployee(db_, 1, 11, D(1, 2, 2024));
        test::InsertCompanyAndEmployee(db_, 1, 12, D(1, 2, 2024));
        Row("KPX_EMP_TCOLCON_CAD", 10, 202401, {{"BDNOMCOL", "João"}, {"BDEMAILCOL", "joao@exemplo.com.br"}});
        Row("KPX_EMP_TCOLCON_CAD", 10, 202601, {{"BDNOMCOL", "João Silva"}, {"BDEMAILCOL", "js@exemplo.com.br"}});
        Row("KPXF_EMP_TCOLCON_FGTSGPS", 10, 202401, {{"BDCATEGORIAESOCIAL", 101}});
        Row("KPXF_EMP_TCOLCON_FGTSGPS", 10, 202603, {{"BDCATEGORIAESOCIAL", 111}});
        // Employee 11 has no category before 202402, which lets a question about 202401 fall ahead
        // of the first row.
        Row("KPXF_EMP_TCOLCON_FGTSGPS", 11, 202402, {{"BDCATEGORIAESOCIAL", 107}});
        db_.Insert("KPX_BASE_TCLASSE", {{"BDCODCLA", 6}, {"BDDESCCLA", "Sócios"}, {"BDGRUPOCLA", 12}});
        // The partner is recognised through two steps: this link gives class 6, and class 6
        // carries group 12.
        Row("KPX_EMP_TCOLCON_VINC", 12, 202402, {{"BDCODCLA", 6}});
        Row("KPX_EMP_TCOL_VINC", 10, 202401, {{"BDCODSINTRAB", 3}});
        Row("KPX_EMP_TCOL_VINC", 10, 202605, {{"BDCODSINTRAB", 4}});
        Row("KPXF_EMP_TCOL_CALC", 10, 202401, {{"BDTIPOCOL", 0}, {"BDPERCADISAL", Money("40")}});
        Row("KPXF_EMP_TCOL_CALC", 10, 202606, {{"BDTIPOCOL", 0}, {"BDPERCADISAL", Money("50")}});
        Row("KPX_EMP_TCOLCON_DOCREF", 10, 202401, {{"BDPISCOL", "12345678901"}});
        Row("KPX_EMP_TCOLCON_DOCREF", 10, 202601, {{"BDPISCOL", "10987654321"}});
    }

    // Inserts one dated row for company 1. The table must have the three key columns, which come
    // first; a call with only BDCODSINTRAB gives four columns, four marks and the values 1, 10,
    // 202401, 3. Names are joined into the SQL text while values are bound as parameters.
    void Row(const char* table, int employee, int ref, std::initializer_list<std::pair<std::string_view, DbValue>> values) {
        std::string columns = "BDCODEMP, BDCODCOL, BDREFCOL", marks = "?, ?, ?";
        DbParams params{1, employee, ref};
        for (const auto& [column, value] : values) {
            // Column, mark and value are appended in the same pass, because the marks are bound by
            // position.
            columns += ", " + std::string(column);
            marks += ", ?";
            params.push_back(value);
        }
        db_.Execute(std::string("insert into ") + table + " (" + columns + ") values (" + marks + ")", params);
    }

    test::TestDatabase db_;
};

TEST_F(EmployeeManagersTest, AdmissionNameAndReportRecipient) {
    auto colcon = TRH_COLCONMGR::CreateMgr(db_.Context(), nullptr, false);
    // No competence is given here, so the name comes from the 202601 row while the admission date
    // is that of the contract.
    ASSERT_TRUE(colcon->Select_Adm(1, 10));
    EXPECT_EQ(colcon->GetDATAADMCOL(), D(15, 1, 2024));
    EXPECT_EQ(colcon->GetNOMCOL(), "João Silva") << "the latest name";
    EXPECT_EQ(colcon->GetCONTRCOL(), 0);
    EXPECT_FALSE(colcon->Select_Adm(1, 99));
    // Employee 10 exists, but not in company 7: both keys must match.
    EXPECT_FALSE(colcon->Select_Adm(7, 10));

    // 202512 lies before the 202601 row, so the 202401 name and e-mail are still in force; 202602
    // below gets the newer ones.
    ASSERT_TRUE(colcon->ExisteColaboradorRelatorio(1, 10, 202512));
    EXPECT_EQ(colcon->GetNOMCOL(), "João");
    EXPECT_EQ(colcon->GetEMAILCOL(), "joao@exemplo.com.br");
    ASSERT_TRUE(colcon->ExisteColaboradorRelatorio(1, 10, 202602));
    EXPECT_EQ(colcon->GetEMAILCOL(), "js@exemplo.com.br");
    EXPECT_FALSE(colcon->ExisteColaboradorRelatorio(1, 99, 202602));
}

TEST_F(EmployeeManagersTest, ContractKindQuestionsAtACompetenceLeaveTheCursorAlone) {
    auto colcon = TRH_COLCONMGR::CreateMgr(db_.Context(), nullptr, false);
    // Places the cursor on employee 10. The questions that follow concern other employees and
    // months, and the last check of the test reads the name again to show that none of them moved
    // it.
    ASSERT_TRUE(colcon->Select_Adm(1, 10));
    EXPECT_FALSE(colcon->IsIntermitente(1, 10, 202602));
    EXPECT_TRUE(colcon->IsIntermitente(1, 10, 202603));
    EXPECT_TRUE(colcon->IsIntermitente(1, 10)) << "the latest rows";
    EXPECT_TRUE(colcon->VerificaIntermitente(1, 10));
    EXPECT_TRUE(colcon->IsColaboradorVerdeAmarelo(1, 11));
    EXPECT_TRUE(colcon->IsColaboradorVerdeAmarelo(1, 11, 202401)) << "before his first row: the earliest";
    EXPECT_FALSE(colcon->IsColaboradorVerdeAmarelo(1, 10));
    EXPECT_TRUE(colcon->IsContribuinteSocioCotista(1, 12));
    EXPECT_FALSE(colcon->IsContribuinteSocioCotista(1, 10));
    // An unknown employee is answered with false, not with an exception.
    for (int missing : {99, 0}) {
        EXPECT_FALSE(colcon->IsIntermitente(1, missing));
        EXPECT_FALSE(colcon->IsColaboradorVerdeAmarelo(1, missing));
        EXPECT_FALSE(colcon->IsContribuinteSocioCotista(1, missing));
    }
    EXPECT_EQ(colcon->GetNOMCOL(), "João Silva");
}

// A company's employees asked at once give, competence by competence, what each one alone does.
TEST_F(EmployeeManagersTest, CompanyWideContractKindsAreEachEmployeesAnswer) {
    db_.Insert("KPX_BASE_TCLASSE", {{"BDCODCLA", 7}, {"BDDESCCLA", "Empregados"}, {"BDGRUPOCLA", 1}});
    // From 202606 employee 11 leaves category 107 and employee 12, by the next row, moves to class
    // 7 of group 1, so both sets lose their member in that month.
    Row("KPXF_EMP_TCOLCON_FGTSGPS", 11, 202606, {{"BDCATEGORIAESOCIAL", 101}});
    Row("KPX_EMP_TCOLCON_VINC", 12, 202606, {{"BDCODCLA", 7}});
    // A link without a class must neither make employee 10 a partner nor disturb the company-wide
    // answer.
    Row("KPX_EMP_TCOLCON_VINC", 10, 202401, {{"BDCODCLA", DbValue()}});
    // The same employee code in another company: a query that matched on the code alone would mix
    // the two.
    test::InsertCompanyAndEmployee(db_, 2, 11, D(1, 2, 2024));
    auto colcon = TRH_COLCONMGR::CreateMgr(db_.Context(), nullptr, false);
    // The months cover the time before the first rows, the first month of 11 and 12, the last
    // month before the change, the change itself and a later month. For 0 the loop asks only that
    // both forms agree.
    for (int competencia : {202312, 202402, 202605, 202606, 202612, 0}) {
        std::set<int> verdeAmarelo, socios;
        for (int colaborador : {10, 11, 12}) {
            if (colcon->IsColaboradorVerdeAmarelo(1, colaborador, competencia)) verdeAmarelo.insert(colaborador);
            if (colcon->IsContribuinteSocioCotista(1, colaborador, competencia)) socios.insert(colaborador);
        }
        EXPECT_EQ(colcon->ColaboradoresVerdeAmarelo(1, competencia), verdeAmarelo) << competencia;
        EXPECT_EQ(colcon->ContribuintesSocioCotistas(1, competencia), socios) << competencia;
    }
    // The loop compares two answers of the same manager, which could be wrong together; these
    // fixed sets pin the actual members.
    EXPECT_EQ(colcon->ColaboradoresVerdeAmarelo(1, 202312), std::set<int>{11}) << "before his first row: the earliest";
    EXPECT_EQ(colcon->ColaboradoresVerdeAmarelo(1, 202605), std::set<int>{11});
    EXPECT_EQ(colcon->ColaboradoresVerdeAmarelo(1), std::set<int>{}) << "the latest rows";
    EXPECT_EQ(colcon->ContribuintesSocioCotistas(1, 202312), std::set<int>{12});
    EXPECT_EQ(colcon->ContribuintesSocioCotistas(1, 202606), std::set<int>{});
    EXPECT_TRUE(colcon->ColaboradoresVerdeAmarelo(2).empty()) << "another company's rows are not its";
    EXPECT_TRUE(colcon->ContribuintesSocioCotistas(2).empty());
}

TEST_F(EmployeeManagersTest, RestDaysOfTheScheduleInForce) {
    db_.Insert("KPX_EMP_TCOL_VINCDIA", {{"BDCODEMP", 1}, {"BDCODCOL", 10}, {"BDDATACOL", D(15, 1, 2024)},
                                        {"BDCODPQUA", 1}, {"BDCODQH", 2}});
    db_.Insert("KPX_EMP_TCOL_VINCDIA", {{"BDCODEMP", 1}, {"BDCODCOL", 10}, {"BDDATACOL", D(10, 3, 2026)},
                                        {"BDCODPQUA", 1}, {"BDCODQH", 3}});
    // Adds one weekday to a chart. Weekday 1 is Sunday and 7 Saturday; a null timetable means no
    // working hours that day.
    auto day = [&](int chart, int weekday, DbValue timetable, bool rest) {
        db_.Insert("KPX_BASE_TQH_DIAS", {{"BDCODPQUA", 1}, {"BDCODQH", chart}, {"BDDIASEMQH", weekday},
                                         {"BDCODQHH", timetable}, {"BDDSR", rest}});
    };
    day(2, 1, nullptr, true);
    for (int weekday = 2; weekday <= 6; ++weekday) day(2, weekday, 1, false);
    // The rest flag is false here, so day 7 can enter the February result only through its missing
    // timetable.
    day(2, 7, nullptr, false);  // Saturday without timetable: compensated
    day(3, 1, nullptr, true);
    for (int weekday = 2; weekday <= 7; ++weekday) day(3, weekday, 1, false);

    auto colcon = TRH_COLCONMGR::CreateMgr(db_.Context(), nullptr, false);
    TDiasDescanso fevereiro = colcon->GetDiasDeDescanco(1, 10, 202602);
    EXPECT_FALSE(fevereiro.semHorario);
    EXPECT_EQ(fevereiro.dias, (std::vector<int>{1, 7}));
    // The new link starts on the 10th, yet the whole of March is answered from chart 3, where
    // Saturday has a timetable and only Sunday remains.
    EXPECT_EQ(colcon->GetDiasDeDescanco(1, 10, 202603).dias, (std::vector<int>{1})) << "new chart from 10/03";
    // Employee 11 has no schedule link; the flag tells this apart from a chart that merely has no
    // rest days.
    EXPECT_TRUE(colcon->GetDiasDeDescanco(1, 11, 202603).semHorario);
    EXPECT_TRUE(colcon->GetDiasDeDescanco(1, 11, 202603).dias.empty());
}

TEST_F(EmployeeManagersTest, UnionCalculationRowAndPisInForce) {
    // The trailing underscore is needed because union is a C++ keyword.
    auto union_ = TRH_COL_VINCMGR::CreateMgr(db_.Context(), nullptr, false);
    ASSERT_TRUE(union_->Select_CadFichaIR(1, 10, 202604));
    EXPECT_EQ(union_->GetCODSINTRAB(), 3);
    // The start month counts as in force: 202604 still gives union 3, 202605 already gives 4, and
    // 202312, before both rows, falls back to the earliest, 3.
    ASSERT_TRUE(union_->Select_CadFichaIR(1, 10, 202605));
    EXPECT_EQ(union_->GetCODSINTRAB(), 4);
    ASSERT_TRUE(union_->Select_CadFichaIR(1, 10, 202312));
    EXPECT_EQ(union_->GetCODSINTRAB(), 3);
    EXPECT_FALSE(union_->Select_CadFichaIR(1, 11, 202604));

    auto calc = TRHF_COLCON_CALCMGR::CreateMgr(db_.Context(), nullptr, false);
    ASSERT_TRUE(calc->Select_CalculoIndividual(1, 10, 202605));
    EXPECT_EQ(calc->GetPERCADISAL(), Money("40"));
    ASSERT_TRUE(calc->Select_CalculoAdiantamentoSalarial(1, 10, 202606));
    EXPECT_EQ(calc->GetPERCADISAL(), Money("50"));
    EXPECT_FALSE(calc->Select_CalculoIndividual(1, 99, 202605));

    auto docs = TRH_COLCON_DOCREFMGR::CreateMgr(db_.Context(), nullptr, false);
    // getPis takes no competence and gives the latest number, whereas Select_Documentos at 202512
    // finds the older row. For an unknown employee it returns an empty text.
    EXPECT_EQ(docs->getPis(1, 10), "10987654321");
    ASSERT_TRUE(docs->Select_Documentos(1, 10, 202512));
    EXPECT_EQ(docs->GetPISCOL(), "12345678901");
    EXPECT_EQ(docs->getPis(1, 99), "");
}

TEST_F(EmployeeManagersTest, DependantsReaderGivesTheRowsInForceAndTheirCounts) {
    db_.Insert("KPX_EMP_TDEP", {{"BDCODEMP", 1}, {"BDCODCOL", 10}, {"BDCODDPN", 1}});
    db_.Insert("KPX_EMP_TDEP_REF", {{"BDCODEMP", 1}, {"BDCODCOL", 10}, {"BDCODDPN", 1}, {"BDREFDPN", 202401},
                                    {"BDNOMEDPN", "Maria"}, {"BDDATANASCDPN", D(4, 7, 2015)},
                                    {"BDDEPIRDPN", true}, {"BDSALFAMDPN", false}});
    // Only the family allowance flag differs from the first row. Maria is 10 years old on both
    // dates counted below, so her age cannot explain the change from 0 to 1.
    db_.Insert("KPX_EMP_TDEP_REF", {{"BDCODEMP", 1}, {"BDCODCOL", 10}, {"BDCODDPN", 1}, {"BDREFDPN", 202602},
                                    {"BDNOMEDPN", "Maria"}, {"BDDATANASCDPN", D(4, 7, 2015)},
                                    {"BDDEPIRDPN", true}, {"BDSALFAMDPN", true}});
    auto deps = TDependentesColMGR::CreateMgr(db_.Context(), nullptr, false, false);
    // Loads the dependants that RecordCount, GetDependente and NroDep then work on, so it must run
    // again before counting for another month or employee.
    deps->SelectCalculo_Ind(1, 10, 202601);
    ASSERT_EQ(deps->RecordCount(), 1) << "one row per dependant";
    EXPECT_EQ(deps->GetDependente().nome, "Maria");
    TNroDependentes janeiro = deps->NroDep(D(31, 1, 2026));
    EXPECT_EQ(janeiro.irrf, 1);
    EXPECT_EQ(janeiro.salarioFamilia, 0);
    deps->SelectCalculo_Ind(1, 10, 202602);
    EXPECT_EQ(deps->NroDep(D(28, 2, 2026)).salarioFamilia, 1);
    // Selecting an employee without dependants replaces Maria's row with an empty set, and the
    // count falls to 0 instead of keeping the former one.
    deps->SelectCalculo_Ind(1, 11, 202602);
    EXPECT_TRUE(deps->IsEmpty());
    EXPECT_EQ(deps->NroDep(D(28, 2, 2026)).irrf, 0);
}

}  // namespace
}  // namespace pm
