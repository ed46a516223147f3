/*
 * Checks how payroll amounts already stored are divided among cost centres, first through the
 * plain split function and then through the two engines that write the parts to the database. Both
 * fixtures store a finished calculation and dated allocations in SetUp. Their Rateia helper then
 * runs an engine in a transaction of its own and commits, and the other helpers read the written
 * parts back. Several tests call Rateia more than once, and there the order matters, because the
 * result of a run depends on the parts that earlier runs left stored.
 */
#include <gtest/gtest.h>

#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Filter.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/RateioPorPesos.h"
#include "platform/paycontrols/calculo/TRateioCalculo13.h"
#include "platform/paycontrols/calculo/TRateioFolhaNormal.h"
#include "platform/paycontrols/verbas/TFolhaNormalMGR.h"
#include "platform/staff/contract_Fixture.h"

namespace pm {
namespace {

using test::D;
using test::Money;

// Amounts go through Money as Brazilian text, with a decimal comma, so the expected cents are
// exact and no binary fraction enters the comparison.
std::vector<Currency> Ms(std::initializer_list<const char*> textos) {
    std::vector<Currency> valores;
    for (const char* t : textos) valores.push_back(Money(t));
    return valores;
}

// Shares before the last are rounded to the cent and the last one is what remains: 1.234,57 x 70 %
// = 864,199 gives 864,20, and 1.234,57 - 864,20 leaves 370,37. Whole vectors are compared, so the
// order of the parts counts too.
TEST(RateioPorPesos, TheSharesAddUpToTheAmountToTheCent) {
    // The weights are relative and need not add up to 100: 1, 1, 1 stands for thirds, and a single
    // 25 takes the whole amount.
    struct Caso { const char* total; std::vector<Currency> pesos; std::vector<Currency> partes; const char* porque; };
    const Caso casos[] = {
        {"100,00", Ms({"50", "50"}), Ms({"50,00", "50,00"}), "halves"},
        {"100,00", Ms({"1", "1", "1"}), Ms({"33,33", "33,33", "33,34"}), "thirds: the last takes the cent left"},
        {"0,05", Ms({"50", "50"}), Ms({"0,03", "0,02"}), "0,025 rounds half up"},
        {"1.234,57", Ms({"70", "30"}), Ms({"864,20", "370,37"}), "864,199 -> 864,20"},
        {"10,00", Ms({"0", "0"}), Ms({"5,00", "5,00"}), "no weights: evenly"},
        {"-10,00", Ms({"1", "2"}), Ms({"-3,33", "-6,67"}), "a negative amount too"},
        {"7,77", Ms({"25"}), Ms({"7,77"}), "one centre takes it whole"},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(RateiaPorPesos(Money(caso.total), caso.pesos), caso.partes) << caso.porque;
    // With no weights at all there is nobody to receive the amount, so the call must throw, unlike
    // a list of zero weights, which splits evenly.
    EXPECT_THROW(RateiaPorPesos(Money("1"), {}), Error);
}

// Employee 1 worked for centre 1 of plan 5 from June 2025 and from 01/11/2026 for centres 2 (60 %)
// and 3 (40 %); employee 2 has no allocation. Both have their 13th salary of 2026 stored.
class RateioCalculo13Test : public ::testing::Test {
protected:
    void SetUp() override {
        // Both employees get identical figures, so a difference in their parts can come only from
        // the allocation.
        for (int colaborador : {1, 2}) {
            test::InsertCompanyAndEmployee(db, 1, colaborador, D(2, 1, 2020));
            db.Insert("KPXF_EMP_T13SAL", {{"BDCODEMP", 1}, {"BDCODCOL", colaborador}, {"BDREF13", 202612},
                                          {"BDLIQUIDO", Money("2712,35")}, {"BDBINSS13", Money("3000")},
                                          {"BDINSS13", Money("253,41")}, {"BDBFGTS13", Money("3000")},
                                          {"BDFGTS13", Money("240")}, {"BDBIRRF13", Money("2746,59")},
                                          {"BDIRRF13", Money("34,24")}});
            db.Insert("KPXF_EMP_TVERBA13", {{"BDCODEMP", 1}, {"BDCODCOL", colaborador}, {"BDREF13", 202612},
                                            {"BDCODVER", 1}, {"BDREFV13", Money("12")}, {"BDVALV13", Money("3000")}});
        }
        // The older allocation stays in the table on purpose: the two rows of 01/11/2026 have to
        // replace it at the end of December.
        Alocacao(D(1, 6, 2025), 1, nullptr);
        Alocacao(D(1, 11, 2026), 2, "60");
        Alocacao(D(1, 11, 2026), 3, "40");
    }
    // A null percentage is stored as database NULL, not as zero.
    void Alocacao(TDateTime_VEK data, int centro, const char* percentual) {
        db.Insert("KPXF_EMP_TPREPFN", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDDATAENTRADA", data}, {"BDCODCENTRO", 5},
                                       {"BDCODTPCC", centro},
                                       {"BDPERCFN", percentual ? DbValue(Money(percentual)) : DbValue()}});
    }
    // Returns the number of employees apportioned, not the rows written: employee 1 counts once
    // although two centres receive his parts.
    int Rateia(TTipoControleExiste quando, const Filter& colaboradores = Filter()) {
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TRateioCalculo13 rateio(db.Context());
        rateio.FVerificaTempo = quando;
        const int n = rateio.CalculaRateio(t, Filter().Where("BDCODEMP", 1), colaboradores, 202612);
        t.Commit();
        return n;
    }
    // The column name is joined into the SQL because a parameter can carry only a value, so
    // callers must pass a real column of the table.
    Currency Valor(int colaborador, int centro, const char* coluna) {
        return db.QueryValue(std::string("select ") + coluna + " from KPXF_EMP_T13SAL_RAT where BDCODEMP = 1 and"
                                 " BDCODCOL = ? and BDREF13 = 202612 and BDCODTPCC = ?",
                             {colaborador, centro})
            .AsCurrency();
    }
    Currency Verba(int colaborador, int centro) {
        return db.QueryValue("select BDVALV13 from KPXF_EMP_TVERBA_13_RAT where BDCODEMP = 1 and BDCODCOL = ?"
                             " and BDREF13 = 202612 and BDCODTPCC = ? and BDCODVER = 1",
                             {colaborador, centro})
            .AsCurrency();
    }
    // Googletest builds a new fixture object for each test, so no test sees the parts written by
    // another.
    test::TestDatabase db{test::TestDatabase::Content::Seeded};
};

TEST_F(RateioCalculo13Test, EachCentreGetsItsShareAndTheLastTheCentsLeft) {
    EXPECT_EQ(Rateia(TTipoControleExiste::tceExecutarRateio), 2);
    struct Caso { const char* coluna; const char* centro2; const char* centro3; };
    // The second centre's figure is the total less the first share, not a rounding of its own:
    // 2.712,35 - 1.627,41 = 1.084,94 and 253,41 - 152,05 = 101,36.
    const Caso casos[] = {
        {"BDPERCENTUAL", "60", "40"},
        {"BDLIQUIDO", "1.627,41", "1.084,94"},  // 2.712,35 x 60 % = 1.627,41
        {"BDINSS13", "152,05", "101,36"},       // 253,41 x 60 % = 152,046
        {"BDFGTS13", "144", "96"},
        {"BDIRRF13", "20,54", "13,70"},         // 34,24 x 60 % = 20,544
        {"BDBIRRF13", "1.647,95", "1.098,64"},  // 2.746,59 x 60 % = 1.647,954
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(Valor(1, 2, caso.coluna), Money(caso.centro2)) << caso.coluna;
        EXPECT_EQ(Valor(1, 3, caso.coluna), Money(caso.centro3)) << caso.coluna;
    }
    // The items are split like the header: 3.000,00 x 60 % = 1.800,00, and the other 1.200,00 go
    // to centre 3.
    EXPECT_EQ(Verba(1, 2), Money("1800"));
    EXPECT_EQ(Verba(1, 3), Money("1200"));
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_T13SAL_RAT where BDCODCOL = 1").AsInt32(), 2)
        << "June's centre no longer holds at the end of December";
    // Parts of an employee without allocation are stored under centre 0 with 100 %.
    EXPECT_EQ(Valor(2, 0, "BDLIQUIDO"), Money("2712,35")) << "without allocation: the company's own, whole";
    EXPECT_EQ(Valor(2, 0, "BDPERCENTUAL"), Money("100"));
}

// Takes the three modes through one stored state, so the calls cannot be reordered: each expected
// count depends on the parts left by the runs before it.
TEST_F(RateioCalculo13Test, OnlyAChangedShareIsApportionedAgain) {
    ASSERT_EQ(Rateia(TTipoControleExiste::tceExecutarSeMudarProp), 2) << "none stored yet";
    EXPECT_EQ(Rateia(TTipoControleExiste::tceExecutarSeMudarProp), 0);
    // No employee is named here because employee 1 alone has allocation rows.
    db.Execute("update KPXF_EMP_TPREPFN set BDPERCFN = 50 where BDCODTPCC in (2, 3)");
    // This mode looks only at whether parts exist, so the new 50/50 split is ignored and the
    // amount checked next is still the 60 % share.
    EXPECT_EQ(Rateia(TTipoControleExiste::tceExecutarSemCalculo), 0) << "both are apportioned already";
    EXPECT_EQ(Valor(1, 2, "BDLIQUIDO"), Money("1627,41"));
    EXPECT_EQ(Rateia(TTipoControleExiste::tceExecutarSeMudarProp), 1) << "employee 1's shares changed";
    EXPECT_EQ(Valor(1, 2, "BDLIQUIDO"), Money("1356,18"));  // 2.712,35 / 2 = 1.356,175
    EXPECT_EQ(Valor(1, 3, "BDLIQUIDO"), Money("1356,17"));
    // The count is 2 although nothing has changed since the last run.
    EXPECT_EQ(Rateia(TTipoControleExiste::tceExecutarRateio), 2) << "always";
}

TEST_F(RateioCalculo13Test, TheFiltersChooseTheEmployeesAndARollbackKeepsNothing) {
    // Code 3 belongs to nobody, so the list matches employee 2 alone.
    EXPECT_EQ(Rateia(TTipoControleExiste::tceExecutarRateio, Filter().WhereIn("BDCODCOL", {2, 3})), 1);
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_T13SAL_RAT where BDCODCOL = 1").AsInt32(), 0);
    {
        // The engine is called directly because Rateia would commit. With FVerificaTempo left at
        // its default, employee 2 is counted again although his parts are stored.
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TRateioCalculo13 rateio(db.Context());
        EXPECT_EQ(rateio.CalculaRateio(t, Filter().Where("BDCODEMP", 1), Filter(), 202612), 2);
        t.Rollback();
    }
    // The one row left is employee 2's from the committed run, so the rollback also kept the parts
    // that the second run was replacing.
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_T13SAL_RAT").AsInt32(), 1);
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_TVERBA_13_RAT").AsInt32(), 1);
}


// Employee 1's normal payroll of 03/2026 stored, his allocation split 50/50 over orders 1 and 2.
class RateioFolhaNormalTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::InsertCompanyAndEmployee(db, 1, 1, D(2, 1, 2020));
        db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", 202603},
                                            {"BDLIQUIDO", Money("2712,35")}, {"BDALIQIRRFFN", Money("7,5")}});
        // The odd cent in 3.000,01 makes an even split leave a remainder in the items too.
        db.Insert("KPXF_EMP_TVERBAFN", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", 202603}, {"BDCODVER", 1},
                                        {"BDREFVFN", Money("30")}, {"BDVALVFN", Money("3000,01")}});
        for (int ordem : {1, 2})
            db.Insert("KPXF_EMP_TPREPFN", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDORDEM", ordem},
                                           {"BDDATAENTRADA", D(1, 1, 2026)}, {"BDCODCENTRO", 5}, {"BDCODTPCC", ordem},
                                           {"BDPERCFN", Money("50")}});
    }
    int Rateia(TTipoControleExiste quando) {
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TRateioFolhaNormal rateio(db.Context());
        rateio.FVerificaTempo = quando;
        const int n = rateio.CalculaRateio(t, Filter().Where("BDCODEMP", 1), Filter(), 202603);
        t.Commit();
        return n;
    }
    // Flattens both tables into one text, order:first/second and a space for each row, headers
    // before items. No parts at all give an empty text.
    std::string Partes() {
        std::string texto;
        for (const char* sql : {"select BDORDEM, BDLIQUIDO, BDALIQIRRFFT from KPXF_EMP_TFOLHATOMADOR order by BDORDEM",
                                "select BDORDEM, BDREFVFT, BDVALVFT from KPXF_EMP_TVERBATOMADOR order by BDORDEM"}) {
            // Each query reads in a new transaction, so the text shows what was committed before
            // the call.
            Transaction t(db.Context().Connection(), DbContext::ReadOptions());
            for (const DbRow& r : t.Query(sql).rows)
                texto += r[0].AsString() + ":" + r[1].AsString() + "/" + r[2].AsString() + " ";
        }
        return texto;
    }
    test::TestDatabase db{test::TestDatabase::Content::Seeded};
};

TEST_F(RateioFolhaNormalTest, AmountsAreSplitRatesAndReferencesCopiedAndTheDeletionTakesTheParts) {
    EXPECT_EQ(Rateia(TTipoControleExiste::tceExecutarRateio), 1);
    // 2.712,35 / 2 = 1.356,175 rounds to 1.356,18 and leaves 1.356,17; 3.000,01 / 2 = 1.500,005
    // rounds to 1.500,01 and leaves 1.500,00. The rate 7,5 and the reference 30 are repeated
    // unsplit.
    EXPECT_EQ(Partes(), "1:1356,18/7,5 2:1356,17/7,5 1:30/1500,01 2:30/1500 ");
    db.Execute("update KPXF_EMP_TPREPFN set BDPERCFN = 100 where BDORDEM = 1");
    EXPECT_EQ(Rateia(TTipoControleExiste::tceExecutarSemCalculo), 0) << "apportioned already";
    EXPECT_EQ(Rateia(TTipoControleExiste::tceExecutarSeMudarProp), 1);
    // The weights are now 100 and 50. The percentage is rounded to two places before it is
    // applied: 2.712,35 x 66,67 % = 1.808,32, where an exact two thirds would give 1.808,23.
    EXPECT_EQ(Partes(), "1:1808,32/7,5 2:904,03/7,5 1:30/2000,11 2:30/999,9 ");  // 66,67 % and 33,33 %
    Transaction t(db.Context().Connection(), db.Context().WriteOptions());
    EXPECT_TRUE(TFolhaNormalMGR::ExcluiCalc(t, 1, 1, 202603));
    // The commit has to come before Partes, which reads in another transaction and would not see a
    // deletion still open.
    t.Commit();
    EXPECT_EQ(Partes(), "") << "a deleted month leaves no parts behind";
}

}  // namespace
}  // namespace pm
