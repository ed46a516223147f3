/*
 * Checks the termination tab together with the GRRF base and fines that follow from it. A test
 * stores a termination, sets the month's FGTS in bases as a payroll run would, and calls Carrega,
 * which returns the panel's texts and fills resc. TBasesGRRF::Calcula then turns resc and a
 * competence into a base and a fine, so it has to come after the load. As resc lives through the
 * whole test, tests that change the stored rows between loads clear it first with pZeraValores.
 */
#include <gtest/gtest.h>

#include "calc/individual/abas/TAbaRescisao.h"
#include "platform/paycontrols/model/TBasesGRRF.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/model/TBasesFolha.h"
#include "platform/paycontrols/model/TBasesResc.h"
#include "platform/staff/contract_Fixture.h"

namespace pm {
namespace {

using test::D;
using test::Money;

// Company 1 and its employee 1, admitted in 2018. Reason 1 is the seeded dismissal without cause
// (GRRF 1, 40 %); reason 90 a dismissal from before 2020 that also owed the 10 % contribution.
class AbaRescisaoTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::InsertCompanyAndEmployee(db, 1, 1, D(5, 3, 2018), 201801);
        // Reason 90 has the same GRRF code and 40 % as reason 1, and adds 10 % in a column of its
        // own, which lets the tests tell the two charges apart.
        db.Insert("KPX_BASE_TPREPRESC", {{"BDCODPRES", 90}, {"BDDESCPRES", "Dispensa sem justa causa (até 2019)"},
                                         {"BDCODMOTESRESC", 2}, {"BDGRRFPRES", 1}, {"BDPERCMULTAFGTS", Money("40")},
                                         {"BDPERCMULTAFGTSCS", Money("10")}, {"BDTIPOMOV", 0}});
    }
    // The other dates are derived from the termination's: 16/03/2026 gives notice on 14/02/2026,
    // 30 days earlier, and payment on 26/03/2026, 10 days later. With fgtsMesAnterior the previous
    // month's FGTS joins the base.
    void Rescisao(int motivo, TDateTime_VEK data, const char* saldo, bool fgtsMesAnterior = false) {
        db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDCODPRES", motivo}, {"BDDATARESCISAO", data},
                                        {"BDREFRESCISAO", data.GetAnoMes()}, {"BDDATAAVPREVIO", data.AddDays(-30)},
                                        {"BDDATAPAGRESCISAO", data.AddDays(10)}, {"BDSALDOFGTS", Money(saldo)},
                                        {"BDCALCFGTSMESANT", fgtsMesAnterior ? "TRUE" : "FALSE"}});
    }
    // The contract kind is written both to the employee and to the category row that starts in
    // 201801, so the two places agree whichever one is read.
    void Categoria(int contrcol, int categoriaESocial) {
        db.Execute("update KPX_EMP_TCOLCON set BDCONTRCOL = ? where BDCODEMP = 1 and BDCODCOL = 1", {contrcol});
        db.Insert("KPXF_EMP_TCOLCON_FGTSGPS", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFCOL", 201801},
                                               {"BDCONTRCOL", contrcol}, {"BDCATEGORIAESOCIAL", categoriaESocial}});
    }
    // The result is partly in the return value and partly in resc, which the load fills; several
    // tests ignore the panels and look at resc alone.
    TAbaRescisao::TPaineis Carrega(int referencia) {
        return TAbaRescisao::Carrega(db.Context(), 1, 1, referencia, bases, resc);
    }
    test::TestDatabase db{test::TestDatabase::Content::Seeded};
    TBasesFolha bases;
    TBasesResc resc;
};

TEST_F(AbaRescisaoTest, TheTabShowsTheTerminationOfTheMonthAndMarksIt) {
    Rescisao(1, D(16, 3, 2026), "8000");
    // The month's FGTS does not come from the database: the tab takes it from bases and passes it
    // on as FFGTSMes.
    bases.FValorFGTSN = Money("160");
    const auto paineis = Carrega(202603);
    EXPECT_TRUE(paineis.temRescisao);
    EXPECT_TRUE(paineis.atencao);
    EXPECT_TRUE(paineis.clicavel);
    EXPECT_EQ(paineis.codPres, "1");
    EXPECT_EQ(paineis.descPres, "Dispensa sem justa causa por iniciativa do empregador");
    EXPECT_EQ(paineis.dataRescisao, "16/03/2026");
    EXPECT_EQ(paineis.dataAvPrevio, "14/02/2026");
    EXPECT_EQ(paineis.dataPagRescisao, "26/03/2026");
    // Rescisao stores neither a projection nor a GRRF payment date, and such absent dates have to
    // appear as empty texts.
    EXPECT_EQ(paineis.projecaoAviso, "") << "no projection kept";
    EXPECT_EQ(paineis.dataPagGRRF, "");
    EXPECT_EQ(paineis.saldoFGTS, "8.000,00");
    EXPECT_EQ(paineis.codMotESocial, 2);
    EXPECT_TRUE(resc.FTemRescisao);
    EXPECT_EQ(resc.FCodMotRescESocial, 2);
    EXPECT_EQ(resc.FPercMulta40, Money("40"));
    EXPECT_EQ(resc.FFGTSMes, Money("160"));
    EXPECT_EQ(resc.FSaldoFGTS, Money("8000"));
}

// The termination is in April. March must ignore it, and May must still show it, so the test is
// whether the termination's month has been reached, not whether it equals the competence.
TEST_F(AbaRescisaoTest, ATerminationOfALaterMonthIsNotYetTheCompetences) {
    Rescisao(1, D(2, 4, 2026), "8000");
    const auto antes = Carrega(202603);
    EXPECT_FALSE(antes.temRescisao);
    EXPECT_FALSE(antes.atencao);
    EXPECT_EQ(antes.descPres, "");
    // What feeds the GRRF has to stay empty as well; otherwise March would charge a fine for a
    // termination that has not happened yet.
    EXPECT_FALSE(resc.FTemRescisao);
    EXPECT_TRUE(resc.GetBaseGRRF().IsZero());

    const auto depois = Carrega(202605);
    EXPECT_TRUE(depois.temRescisao) << "the employee is gone: later competences show it";
    EXPECT_EQ(depois.dataRescisao, "02/04/2026");

    // Without an employee the panel is not clickable either, although April has a termination
    // stored for employee 1.
    const auto semColaborador = TAbaRescisao::Carrega(db.Context(), 1, 0, 202604, bases, resc);
    EXPECT_FALSE(semColaborador.temRescisao);
    EXPECT_FALSE(semColaborador.clicavel);
}

TEST_F(AbaRescisaoTest, TheGrrfChargesTheTenPercentOnlyBefore2020) {
    // Balance 10.000,00 + FGTS of the month 240,00 (8 % of 3.000,00): base 10.240,00; fine 40 %
    // 4.096,00; contribution 10 % 1.024,00, charged up to December 2019.
    struct Caso { TDateTime_VEK data; const char* base; const char* valor; };
    // The same amounts one month apart: December 2019 pays 4.096,00 + 1.024,00 = 5.120,00, January
    // 2020 just 4.096,00. The base does not change.
    const Caso casos[] = {{D(20, 12, 2019), "10.240,00", "5.120,00"}, {D(20, 1, 2020), "10.240,00", "4.096,00"}};
    for (const auto& caso : casos) {
        // Each round starts without a termination and with cleared bases, so the second result
        // cannot owe anything to the first.
        db.Execute("delete from KPX_EMP_TRESCISAO");
        Rescisao(90, caso.data, "10000");
        bases.FValorFGTSN = Money("240");
        resc.pZeraValores();
        Carrega(caso.data.GetAnoMes());
        const auto grrf = TBasesGRRF::Calcula(resc, caso.data.GetAnoMes());
        EXPECT_EQ(grrf.BaseTexto(), caso.base) << caso.data.ToString();
        EXPECT_EQ(grrf.ValorTexto(), caso.valor) << caso.data.ToString();
    }
}

TEST_F(AbaRescisaoTest, TheFinesAreRoundedOnceToCents) {
    // 1.333,34 x 40 % = 533,336 -> 533,34; x 10 % = 133,334 -> 133,33: 666,67 in 2019.
    TBasesResc r;
    // The base is the balance plus the month's FGTS: 1.234,57 + 98,77 = 1.333,34. No database is
    // needed, as Calcula works on the object alone.
    r.FSaldoFGTS = Money("1234,57");
    r.FFGTSMes = Money("98,77");
    r.FPercMulta40 = Money("40");
    r.FPercMulta10 = Money("10");
    EXPECT_EQ(TBasesGRRF::Calcula(r, 201911).ValorTexto(), "666,67");
    // The 10 % is still set in r. The competence passed to Calcula is what drops it, not the
    // termination's percentages.
    EXPECT_EQ(TBasesGRRF::Calcula(r, 202001).ValorTexto(), "533,34");
    // Bases without any value give "0,00" and not an empty text.
    EXPECT_EQ(TBasesGRRF::Calcula(TBasesResc{}, 202603).ValorTexto(), "0,00");
}

TEST_F(AbaRescisaoTest, AJanuaryTerminationDepositsThePreviousYears13thWithDecembersFgts) {
    // The final true asks for the previous month's FGTS, which for a January termination means
    // December and, with it, the 13th of the year before.
    Rescisao(1, D(15, 1, 2026), "8000", true);
    // December 2025: the payroll deposited 240,00 of FGTS later than the termination pays; the
    // 13th salary (paid 18/12) 200,00 and an advance paid with December's vacation 80,00.
    db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", 202512}, {"BDFGTSFN", Money("240")},
                                        {"BDFGTS13FN", Money("0")}});
    db.Insert("KPXF_EMP_T13SAL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREF13", 202512},
                                  {"BDDATAPGTO13", D(18, 12, 2025)}, {"BDFGTS13", Money("200")}});
    // The advance counts in its own right beside the 13th: the two amounts are added, not set off
    // against each other.
    db.Insert("KPXF_EMP_TA13SAL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFA13", 202512},
                                   {"BDDATAPGTOA13", D(1, 12, 2025)}, {"BDFGTSA13", Money("80")}});
    // January's run: half a month of 3.000,00 (120,00) and the proportional 13th (20,00).
    bases.FValorFGTSN = Money("120");
    bases.FValorFGTS13 = Money("20");
    // The month's part is 120,00 + 20,00 = 140,00. With the balance the base is 8.000,00 + 140,00
    // + 520,00 = 8.660,00, and 40 % of it is 3.464,00.
    Carrega(202601);
    EXPECT_EQ(resc.FFGTSMes, Money("140"));
    EXPECT_EQ(resc.FFGTSMesAnterior, Money("520")) << "240,00 + 80,00 + 200,00";
    EXPECT_EQ(resc.GetBaseGRRF(), Money("8660"));
    EXPECT_EQ(TBasesGRRF::Calcula(resc, 202601).ValorTexto(), "3.464,00");
}

TEST_F(AbaRescisaoTest, LoadingTheTabAgainGivesTheSameBases) {
    // The termination's own 13th (paid 26/03, FGTS 60,00) and an advance paid in March (FGTS 40,00).
    Rescisao(1, D(16, 3, 2026), "8000", true);
    // This 13th is filed under 202612 but was paid on 26/03/2026, the termination's own payment
    // date. That ties it to the termination, although its reference lies months ahead.
    db.Insert("KPXF_EMP_T13SAL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREF13", 202612},
                                  {"BDDATAPGTO13", D(26, 3, 2026)}, {"BDFGTS13", Money("60")}});
    db.Insert("KPXF_EMP_TA13SAL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFA13", 202603},
                                   {"BDDATAPGTOA13", D(5, 3, 2026)}, {"BDFGTSA13", Money("40")}});
    db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", 202602}, {"BDFGTSFN", Money("240")},
                                        {"BDFGTS13FN", Money("0")}});
    bases.FValorFGTSN = Money("128");
    // There is no pZeraValores between the rounds. A load that added to resc instead of setting it
    // would double the 60,00, 40,00 and 240,00 in the second round.
    for (int vez = 1; vez <= 3; ++vez) {
        Carrega(202603);
        EXPECT_EQ(resc.FFGTS13Integral, Money("60")) << vez;
        EXPECT_EQ(resc.FFGTSAd13Mes, Money("40")) << vez;
        EXPECT_EQ(resc.FFGTSMesAnterior, Money("240")) << vez;
        // 8.000,00 + 128,00 + 240,00 + 40,00 + 60,00 = 8.468,00; 40 % = 3.387,20
        EXPECT_EQ(TBasesGRRF::Calcula(resc, 202603).BaseTexto(), "8.468,00") << vez;
        EXPECT_EQ(TBasesGRRF::Calcula(resc, 202603).ValorTexto(), "3.387,20") << vez;
    }
}

// In February the previous month is January, so its 240,00 is taken and the 200,00 of December's
// 13th stays out. In a January termination that same kind of row is added.
TEST_F(AbaRescisaoTest, OnlyJanuaryAddsThePreviousYears13th) {
    Rescisao(1, D(10, 2, 2026), "8000", true);
    db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFFN", 202601}, {"BDFGTSFN", Money("240")},
                                        {"BDFGTS13FN", Money("0")}});
    db.Insert("KPXF_EMP_T13SAL", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREF13", 202512},
                                  {"BDDATAPGTO13", D(18, 12, 2025)}, {"BDFGTS13", Money("200")}});
    Carrega(202602);
    EXPECT_EQ(resc.FFGTSMesAnterior, Money("240"));

    // The same rows with the option turned off: January's 240,00 is still stored but must no
    // longer be picked up. Clearing resc first keeps the earlier 240,00 from being mistaken for a
    // new result.
    db.Execute("update KPX_EMP_TRESCISAO set BDCALCFGTSMESANT = 'FALSE'");
    resc.pZeraValores();
    Carrega(202602);
    EXPECT_TRUE(resc.FFGTSMesAnterior.IsZero()) << "the previous month was deposited by itself";
}

// The pair 1/722 shows that being a contributor is not enough to lose the fine; it takes category
// 721. The termination itself is still shown and marked in all three cases.
TEST_F(AbaRescisaoTest, AContributorOfCategory721TakesNoFine) {
    struct Caso { int contrcol; int categoria; const char* multa; };
    const Caso casos[] = {{1, 721, "0"}, {0, 101, "40"}, {1, 722, "40"}};
    for (const auto& caso : casos) {
        db.Execute("delete from KPX_EMP_TRESCISAO");
        // The category rows are deleted along with the termination because Categoria inserts
        // another one for 201801 in each round.
        db.Execute("delete from KPXF_EMP_TCOLCON_FGTSGPS");
        Categoria(caso.contrcol, caso.categoria);
        Rescisao(1, D(16, 3, 2026), "5000");
        bases.FValorFGTSN = Money("100");
        resc.pZeraValores();
        const auto paineis = Carrega(202603);
        EXPECT_TRUE(paineis.atencao);
        EXPECT_TRUE(resc.FTemRescisao);
        EXPECT_EQ(resc.FPercMulta40, Money(caso.multa)) << caso.contrcol << "/" << caso.categoria;
        // For 721 the stored balance of 5.000,00 is not carried into the bases either, so the base
        // has no balance from which a fine could be reckoned.
        EXPECT_EQ(resc.FSaldoFGTS.IsZero(), caso.categoria == 721) << caso.contrcol << "/" << caso.categoria;
    }
}

// FDataFGTSDigital is a yes or no in spite of its name: true when the company's start, 01/03/2024,
// precedes the termination of March 2026, false when the start is moved to 01/04/2026.
TEST_F(AbaRescisaoTest, TheCompanysFgtsDigitalStartIsMarked) {
    db.Insert("KPX_ESOCIAL_TFASEAMENTO", {{"BDCODEMP", 1}, {"BDDATAFGTSDIGITAL", D(1, 3, 2024)}});
    Rescisao(1, D(16, 3, 2026), "0");
    Carrega(202603);
    EXPECT_TRUE(resc.FDataFGTSDigital);
    // Clearing comes before the second load so that the false below is not judged against a resc
    // still holding the first answer.
    resc.pZeraValores();
    db.Execute("update KPX_ESOCIAL_TFASEAMENTO set BDDATAFGTSDIGITAL = ?", {D(1, 4, 2026)});
    Carrega(202603);
    EXPECT_FALSE(resc.FDataFGTSDigital);
}

}  // namespace
}  // namespace pm
