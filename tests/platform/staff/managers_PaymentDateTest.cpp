#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <memory>

#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/db/EmbeddedMigrations.h"
#include "platform/db/ReferenceData.h"
#include "platform/staff/contract/TRHCOLAB_CONTR.h"
#include "platform/staff/events/TFeriadosMGR.h"
#include "platform/staff/events/TUltimoDiaUtilAte.h"
#include "platform/staff/managers/DataPagamentoFolha.h"
#include "platform/staff/managers/TDatasPagamentoFolha.h"
#include "contract_Fixture.h"

namespace pm {
namespace {

using test::D;

struct Caso {
    int regra;
    int competencia;
    std::vector<TDateTime_VEK> feriados;
    TDateTime_VEK pagamento;
    const char* porque;
};

TEST(DataPagamentoFolha, WorkedCases) {
    const Caso casos[] = {
        // Last working day of the competence.
        {1, 202604, {}, D(30, 4, 2026), "a Thursday"},
        {1, 202601, {}, D(30, 1, 2026), "31/01 is a Saturday: the Friday before"},
        {1, 202605, {}, D(29, 5, 2026), "31/05 is a Sunday, 30/05 a Saturday"},
        {1, 202612, {D(31, 12, 2026)}, D(30, 12, 2026), "the company's holiday on the 31st"},
        {1, 202605, {D(29, 5, 2026)}, D(28, 5, 2026), "the Friday is a holiday"},
        // Fifth working day of the next month, Saturdays counted.
        {0, 202601, {}, D(6, 2, 2026), "February starts on a Sunday"},
        {2, 202607, {}, D(6, 8, 2026), "August starts on a Saturday, which counts"},
        {0, 202608, {}, D(4, 9, 2026), "the fifth is Saturday 05/09: paid on the Friday"},
        {0, 202603, {}, D(6, 4, 2026), "April: Wednesday 1st to Monday 6th"},
        {0, 202603, {D(3, 4, 2026)}, D(7, 4, 2026), "Good Friday does not count"},
        {0, 202605, {D(5, 6, 2026)}, D(4, 6, 2026), "the fifth is a Saturday and its Friday a holiday"},
        {0, 202605, {D(4, 6, 2026), D(5, 6, 2026)}, D(8, 6, 2026), "two holidays in the week"},
        {0, 202612, {D(1, 1, 2027)}, D(7, 1, 2027), "across the year, New Year's Day off"},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(DataPagamentoFolha(caso.regra, TReferencia_VEK(caso.competencia), caso.feriados), caso.pagamento)
            << caso.competencia << " rule " << caso.regra << ": " << caso.porque;
}

TEST(DataPagamentoFolha, TheFifthWorkingDayItselfMayBeASaturday) {
    EXPECT_EQ(QuintoDiaUtil(TReferencia_VEK(202609), {}), D(5, 9, 2026));
    EXPECT_TRUE(EhDiaUtilPagamento(D(5, 9, 2026), {}));
    EXPECT_FALSE(EhDiaUtilPagamento(D(6, 9, 2026), {})) << "Sunday";
    EXPECT_FALSE(EhDiaUtilPagamento(D(7, 9, 2026), {D(7, 9, 2026)}));
}

TEST(DataPagamentoFolha, AnEmptyCompetenceIsAFault) {
    EXPECT_THROW(DataPagamentoFolha(1, TReferencia_VEK(), {}), Error);
}

// Company 1 works in city 100 of state 10. It paid by the fifth working day until September 2026
// and on the last working day from October on; its contributors (class group 2) always on the
// last working day. Employee 1 is of class 1, employee 2 a contributor of class 2 in union 5.
// Company 3 works in city 200 of state 20, by the fifth working day and its contributors on the
// last; its employees have the codes of company 1's and links of their own: employee 1 of class 1
// becomes a contributor in union 5 from May 2026, employee 2 has links only from June 2026 and
// employee 3 none.
class DataPagamentoNoBanco : public ::testing::Test {
protected:
    void SetUp() override {
        test::InsertCompanyAndEmployee(db, 1, 1, D(2, 1, 2020));
        db.Insert("KPX_EMP_TCOLCON", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDCONTRCOL", 1}, {"BDDATAADMCOL", D(2, 1, 2020)}});
        db.Insert("TCIDADE", {{"BDCODCID", 100}, {"BDNOMCID", "Campinas"}, {"BDCODUF", 10}});
        db.Execute("update TEMPRESAS_REF set BDCODCID = 100 where BDCODEMP = 1");
        db.Insert("KPXF_BASE_TEMPCALC", {{"BDCODEMP", 1}, {"BDREFEMP", 202001}, {"BDPAGEMP", 0}, {"BDPAGEMPCONTR", 1}});
        db.Insert("KPXF_BASE_TEMPCALC", {{"BDCODEMP", 1}, {"BDREFEMP", 202610}, {"BDPAGEMP", 1}, {"BDPAGEMPCONTR", 1}});
        db.Insert("KPX_BASE_TCLASSE", {{"BDCODCLA", 1}, {"BDDESCCLA", "Empregado"}, {"BDGRUPOCLA", 1}});
        db.Insert("KPX_BASE_TCLASSE", {{"BDCODCLA", 2}, {"BDDESCCLA", "Contribuinte"}, {"BDGRUPOCLA", 2}});
        db.Insert("KPX_EMP_TCOLCON_VINC", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFCOL", 202001}, {"BDCODCLA", 1}});
        db.Insert("KPX_EMP_TCOLCON_VINC", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDREFCOL", 202001}, {"BDCODCLA", 2}});
        db.Insert("KPX_EMP_TCOL_VINC", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDREFCOL", 202001}, {"BDCODSINTRAB", 5}});

        for (int colaborador : {1, 2, 3}) test::InsertCompanyAndEmployee(db, 3, colaborador, D(2, 1, 2020));
        db.Insert("TCIDADE", {{"BDCODCID", 200}, {"BDNOMCID", "Sorocaba"}, {"BDCODUF", 20}});
        db.Execute("update TEMPRESAS_REF set BDCODCID = 200 where BDCODEMP = 3");
        db.Insert("KPXF_BASE_TEMPCALC", {{"BDCODEMP", 3}, {"BDREFEMP", 202001}, {"BDPAGEMP", 0}, {"BDPAGEMPCONTR", 1}});
        db.Insert("KPX_EMP_TCOLCON_VINC", {{"BDCODEMP", 3}, {"BDCODCOL", 1}, {"BDREFCOL", 202001}, {"BDCODCLA", 1}});
        db.Insert("KPX_EMP_TCOLCON_VINC", {{"BDCODEMP", 3}, {"BDCODCOL", 1}, {"BDREFCOL", 202605}, {"BDCODCLA", 2}});
        db.Insert("KPX_EMP_TCOL_VINC", {{"BDCODEMP", 3}, {"BDCODCOL", 1}, {"BDREFCOL", 202001}, {"BDCODSINTRAB", DbValue()}});
        db.Insert("KPX_EMP_TCOL_VINC", {{"BDCODEMP", 3}, {"BDCODCOL", 1}, {"BDREFCOL", 202605}, {"BDCODSINTRAB", 5}});
        db.Insert("KPX_EMP_TCOLCON_VINC", {{"BDCODEMP", 3}, {"BDCODCOL", 2}, {"BDREFCOL", 202606}, {"BDCODCLA", 2}});
        db.Insert("KPX_EMP_TCOL_VINC", {{"BDCODEMP", 3}, {"BDCODCOL", 2}, {"BDREFCOL", 202606}, {"BDCODSINTRAB", 5}});

        test::InsertHoliday(db, 1, "Sexta-feira santa", D(3, 4, 2026), "");
        test::InsertHoliday(db, 2, "Dia do trabalho", {}, "0105");
        test::InsertHoliday(db, 3, "Aniversário da cidade", {}, "0409", 0, 100);
        test::InsertHoliday(db, 4, "Feriado de outra cidade", {}, "0209", 0, 200);
        test::InsertHoliday(db, 5, "Dia do comerciário", D(29, 5, 2026), "", 0, 0, 5);
        test::InsertHoliday(db, 6, "Feriado bancário", D(30, 9, 2026), "", 0, 0, 0, true);
        test::InsertHoliday(db, 7, "Finados", {}, "0211");
        test::InsertHoliday(db, 8, "Proclamação da República", D(30, 11, 2026), "", 10);
        test::InsertHoliday(db, 9, "Ponte de Corpus Christi", D(5, 6, 2026), "", 0, 100);
        db.Insert("KPXF_BASE_TFERIEMP", {{"BDCODEMP", 1}, {"BDDIAMESFES", "0309"}, {"BDDESCFES", "Fundação"}});
    }
    test::TestDatabase db;
};

// Each date is asked for one employee alone, as a screen does, and in a run of the whole
// competence, where companies come one after the other and back, each company's rules are read
// once and the link and union are those of the contracts read for the whole company: both give
// the same day.
TEST_F(DataPagamentoNoBanco, TheCompanysRuleAndCalendarGiveThePaymentDate) {
    struct CasoBanco {
        int empresa;
        int colaborador;
        int competencia;
        TDateTime_VEK pagamento;
        const char* porque;
    };
    const CasoBanco casos[] = {
        {1, 1, 202603, D(7, 4, 2026), "fifth working day of April: Good Friday does not count, Saturday 04 does"},
        {1, 1, 202604, D(7, 5, 2026), "May starts on Labour Day: 02, 04, 05, 06, 07"},
        {3, 1, 202604, D(7, 5, 2026), "class 1 until April: the fifth working day, Labour Day off"},
        {1, 1, 202608, D(8, 9, 2026), "the company's Thursday 03 and the city's Friday 04 push the count: 01, 02, 05, 07, 08"},
        {3, 3, 202608, D(7, 9, 2026), "no link: the fifth working day, its city's Wednesday 02 off: 01, 03, 04, 05, 07"},
        {1, 1, 202605, D(4, 6, 2026), "the fifth is Saturday 06/06 and the city's Friday 05 a holiday: the Thursday"},
        {3, 1, 202605, D(28, 5, 2026), "a contributor in union 5 from May: the union's Friday 29 off"},
        {3, 3, 202605, D(5, 6, 2026), "the other city's Friday 05/06 is worked here"},
        {1, 2, 202605, D(28, 5, 2026), "a contributor: last working day, the union's Friday 29 off, 30-31 a weekend"},
        {3, 2, 202605, D(28, 5, 2026), "links only from June: the earliest is in force, a contributor in union 5"},
        {1, 1, 202607, D(6, 8, 2026), "August starts on a Saturday, which counts"},
        {1, 2, 202608, D(31, 8, 2026), "a contributor: a Monday month end"},
        {1, 1, 202610, D(30, 10, 2026), "from October the last working day: 31/10 is a Saturday"},
        {1, 1, 202609, D(6, 10, 2026), "September still by the fifth working day: 01, 02, 03 (a Saturday), 05, 06"},
        {1, 1, 202611, D(27, 11, 2026), "the state's holiday on Monday 30/11, then the weekend: Friday 27"},
        {1, 2, 202609, D(30, 9, 2026), "a bank holiday is a working day of the company"},
    };
    std::map<int, std::unique_ptr<TDatasPagamentoFolha>> execucoes;
    for (const auto& caso : casos) {
        auto& execucao = execucoes[caso.competencia];
        if (!execucao) execucao = std::make_unique<TDatasPagamentoFolha>(db.Context(), caso.competencia);
        EXPECT_EQ(DataPagamentoFolhaNormal(db.Context(), caso.empresa, caso.colaborador, caso.competencia), caso.pagamento)
            << "company " << caso.empresa << ", employee " << caso.colaborador << ", " << caso.competencia << ": " << caso.porque;
        // the employee's contract as a run reads it, with the whole company's
        const auto contratos = TRHCOLAB_CONTR::CarregaEmpresa(db.Context(), caso.empresa, TReferencia_VEK(caso.competencia));
        const auto contrato = std::find_if(contratos.begin(), contratos.end(),
                                           [&](const TRHCOLAB_CONTR& c) { return c.GetCodCol() == caso.colaborador; });
        ASSERT_NE(contrato, contratos.end());
        EXPECT_EQ(execucao->Data(*contrato), caso.pagamento)
            << "in the run: company " << caso.empresa << ", employee " << caso.colaborador << ", " << caso.competencia << ": "
            << caso.porque;
    }
}

// The latest banking day up to a date, asked for one employee alone and in a run where one object
// goes from company to company and back and from date to date, reading each date's holidays and
// each company's place once: both give the same day.
TEST_F(DataPagamentoNoBanco, TheLatestBankingDayUpToADateIsTheSameAloneAndInARun) {
    struct CasoAte {
        int empresa;
        int colaborador;
        TDateTime_VEK data;
        TDateTime_VEK pagamento;
        const char* porque;
    };
    const CasoAte casos[] = {
        {1, 1, D(5, 4, 2026), D(2, 4, 2026), "Easter Sunday, a Saturday, then Good Friday"},
        {1, 2, D(29, 5, 2026), D(28, 5, 2026), "union 5's Friday"},
        {3, 3, D(29, 5, 2026), D(29, 5, 2026), "no link, no union"},
        {3, 2, D(29, 5, 2026), D(28, 5, 2026), "links only from June: the earliest is in force, union 5"},
        {1, 1, D(29, 5, 2026), D(29, 5, 2026), "back to company 1: an employee of no union"},
        {1, 1, D(5, 6, 2026), D(4, 6, 2026), "the city's Friday"},
        {3, 1, D(5, 6, 2026), D(5, 6, 2026), "the other city's Friday is worked here"},
        {1, 1, D(4, 9, 2026), D(2, 9, 2026), "the city's Friday, then the company's own Thursday"},
        {3, 3, D(2, 9, 2026), D(1, 9, 2026), "its city's Wednesday"},
        {1, 2, D(30, 11, 2026), D(27, 11, 2026), "the state's Monday, then the weekend"},
        {3, 1, D(30, 11, 2026), D(30, 11, 2026), "another state"},
        {1, 1, D(20, 12, 2026), D(18, 12, 2026), "a Sunday: the Friday before"},
    };
    TUltimoDiaUtilAte execucao(db.Context());
    for (const auto& caso : casos) {
        EXPECT_EQ(TFeriadosMGR::CreateMgr(db.Context(), nullptr)->GetUltimoDiaUtilAte(caso.empresa, caso.colaborador, caso.data),
                  caso.pagamento)
            << "company " << caso.empresa << ", employee " << caso.colaborador << ": " << caso.porque;
        EXPECT_EQ(execucao.Data(caso.empresa, caso.colaborador, caso.data), caso.pagamento)
            << "in the run: company " << caso.empresa << ", employee " << caso.colaborador << ": " << caso.porque;
    }
    EXPECT_THROW(execucao.Data(1, 1, {}), Error);
}

TEST_F(DataPagamentoNoBanco, ACompanyWithoutParametersPaysByTheFifthWorkingDay) {
    test::InsertCompanyAndEmployee(db, 2, 1, D(2, 1, 2020));
    EXPECT_EQ(DataPagamentoFolhaNormal(db.Context(), 2, 1, 202603), D(7, 4, 2026));
    EXPECT_THROW(DataPagamentoFolhaNormal(db.Context(), 1, 1, 0), Error);
    EXPECT_THROW(TDatasPagamentoFolha(db.Context(), 0), Error);
    // a contract of another month holds another month's link
    EXPECT_THROW(TDatasPagamentoFolha(db.Context(), 202603).Data(TRHCOLAB_CONTR::Carrega(db.Context(), 1, 1, TReferencia_VEK(202604))),
                 Error);
}

// The national holidays come with the database: every working-day rule reads them with no holiday
// typed by the company. Company 1 has no payment parameters (the fifth working day).
class FeriadosNacionais : public ::testing::Test {
protected:
    void SetUp() override { test::InsertCompanyAndEmployee(db, 1, 1, D(2, 1, 2020)); }
    std::vector<TDateTime_VEK> Feriados(const TDateTime_VEK& de, const TDateTime_VEK& ate) {
        return TFeriadosMGR::CreateMgr(db.Context(), nullptr)->GetDiasDeFeriado(1, 1, de, ate);
    }
    test::TestDatabase db{test::TestDatabase::Content::Seeded};
};

TEST_F(FeriadosNacionais, TheShippedCalendarHoldsTheFixedDaysGoodFridayAndTheTwentiethOfNovemberFrom2024) {
    EXPECT_THAT(Feriados(D(1, 1, 2026), D(31, 12, 2026)),
                ::testing::ElementsAre(D(1, 1, 2026), D(3, 4, 2026), D(21, 4, 2026), D(1, 5, 2026), D(7, 9, 2026),
                                       D(12, 10, 2026), D(2, 11, 2026), D(15, 11, 2026), D(20, 11, 2026), D(25, 12, 2026)));
    EXPECT_THAT(Feriados(D(1, 3, 2027), D(31, 3, 2027)), ::testing::ElementsAre(D(26, 3, 2027))) << "Good Friday of 2027";
    EXPECT_THAT(Feriados(D(1, 11, 2023), D(30, 11, 2023)), ::testing::ElementsAre(D(2, 11, 2023), D(15, 11, 2023)))
        << "the 20th of November is national from 2024 on";
    EXPECT_THAT(Feriados(D(16, 2, 2026), D(18, 2, 2026)), ::testing::IsEmpty()) << "Carnival is no national holiday";
}

TEST_F(FeriadosNacionais, PaymentDatesStepOverThem) {
    // January 2027: Friday 01 is New Year's Day; 02 (a Saturday), 04, 05, 06, 07 are the five.
    EXPECT_EQ(DataPagamentoFolhaNormal(db.Context(), 1, 1, 202612), D(7, 1, 2027));
    // The advance by the 20th: Friday 20/11/2026 is a holiday, the Thursday before. By the 15th:
    // Sunday 15/11 is one too, and Saturday 14 no banking day: Friday 13.
    EXPECT_EQ(DataAdiantamentoSalarial(db.Context(), 1, 2, TReferencia_VEK(202611)), D(19, 11, 2026));
    EXPECT_EQ(DataAdiantamentoSalarial(db.Context(), 1, 1, TReferencia_VEK(202611)), D(13, 11, 2026));
    EXPECT_EQ(DataAdiantamentoSalarial(db.Context(), 1, 2, TReferencia_VEK(202603)), D(20, 3, 2026)) << "a Friday";
    auto feriados = TFeriadosMGR::CreateMgr(db.Context(), nullptr);
    EXPECT_EQ(feriados->GetUltimoDiaUtilAte(1, 1, D(1, 1, 2027)), D(31, 12, 2026));
    EXPECT_EQ(feriados->GetUltimoDiaUtilAte(1, 1, D(5, 4, 2026)), D(2, 4, 2026)) << "Easter Sunday, then Good Friday";
    EXPECT_EQ(feriados->GetUltimoDiaUtilAte(1, 1, D(30, 12, 2026)), D(30, 12, 2026)) << "a working day stays";
    EXPECT_THROW(feriados->GetUltimoDiaUtilAte(1, 1, {}), Error);
}

// Loading the reference data again, or into a database with a calendar of its own, adds only the
// national holidays it lacks: what the company registered stays as it is, codes included.
TEST(FeriadosNacionaisCarga, OnlyTheMissingNationalHolidaysAreAdded) {
    test::TestDatabase db;
    test::InsertHoliday(db, 1, "Natal (como a empresa o chama)", {}, "2512");
    test::InsertHoliday(db, 2, "Aniversário da cidade", {}, "2501", 0, 100);
    test::InsertHoliday(db, 3, "Paixão de Cristo", D(3, 4, 2026), "");
    LoadReferenceData(db.Context().Connection(), EmbeddedSeed());
    auto conta = [&](const char* onde) {
        return db.QueryValue(std::string("select count(*) from TFERIADOSNOVO where ") + onde).AsInt32();
    };
    EXPECT_EQ(conta("BDMESDIAFERI = '2512'"), 1);
    EXPECT_EQ(db.QueryValue("select BDDESCFERI from TFERIADOSNOVO where BDCODFERI = 1").AsString(),
              "Natal (como a empresa o chama)");
    EXPECT_EQ(conta("BDDATAFERI = '2026-04-03'"), 1);
    EXPECT_EQ(conta("BDMESDIAFERI = '0101'"), 1);
    const int todos = conta("1 = 1");
    EXPECT_EQ(todos, 3 + 7 + 6 + 7)
        << "the 7 yearly ones besides Christmas, 6 Good Fridays besides 2026's, 7 twentieths of November";
    EXPECT_EQ(db.QueryValue("select min(BDCODFERI) from TFERIADOSNOVO where BDCODFERI > 3").AsInt32(), 4);
    LoadReferenceData(db.Context().Connection(), EmbeddedSeed());
    EXPECT_EQ(conta("1 = 1"), todos) << "loaded again, nothing changes";
}

}  // namespace
}  // namespace pm
