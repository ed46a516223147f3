#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/Error.h"
#include "platform/paycontrols/ferias/CalculaFerias.h"
#include "statutory_OfficialTables.h"

namespace pm {
namespace local_platform_paycontrols_ferias_CalculaFeriasTest {
namespace {

using test::R;

TDateTime_VEK D(const char* text) { return TDateTime_VEK::Parse(text); }

TTabelasFerias Tabelas2026() {
    TTabelasFerias t;
    for (int mes = 1; mes <= 12; ++mes) t.inssPorCompetencia[202600 + mes] = test::Inss2026();
    t.irrf = test::Irrf202505();
    t.reducao = test::IrrfReduction2026();
    t.reducaoSeAplica = true;
    return t;
}

struct Mes {
    int competencia;
    const char* dias;
    const char* baseInss;
    const char* inss;
};

struct Case {
    const char* nome;
    const char* salario;
    const char* media;
    const char* inicio;
    const char* dias;
    const char* abono;
    int dependentes;
    // expected
    const char* ferias;
    const char* medias;
    const char* terco;
    const char* valorAbono;
    const char* tercoAbono;
    std::vector<Mes> meses;
    const char* inss;
    IrrfDeduction deducao;
    const char* baseIr;
    const char* irTabela;
    const char* reducao;
    const char* ir;
    const char* liquido;
};

// Worked by hand from the 2026 tables. INSS bands 1.621,00 / 2.902,84 / 4.354,27 / 8.475,55 at
// 7,5 / 9 / 12 / 14 % (whole bands 121,575 / 115,3656 / 174,1716 / 576,9792). IRRF from 05/2025:
// exempt up to 2.428,80; 7,5 % - 182,16; 15 % - 394,16 from 2.826,66; 22,5 % - 675,49 from
// 3.751,06; 27,5 % - 908,73 from 4.664,69; dependant 189,59; simplified discount 607,20.
// Reduction of 2026: up to 5.000,00 of income 312,89 (at most the tax); up to 7.350,00
// 978,62 - 0,133145 x income.
const std::vector<Case> kCasos = {
    // 3.000,00 x 30/30 = 3.000,00; third 1.000,00. INSS on 4.000,00: 236,9406 + 1.097,16 x 12 % =
    // 131,6592 -> 368,5998 = 368,60. IRRF: legal 4.000,00 - 368,60 = 3.631,40 -> 150,55;
    // simplified 4.000,00 - 607,20 = 3.392,80 x 15 % = 508,92 - 394,16 = 114,76, smaller; the
    // reduction (income up to 5.000,00) takes it all. Net 4.000,00 - 368,60.
    {"30 dias de 3.000,00", "3.000,00", "0", "01/06/2026", "30", "0", 0,
     "3.000,00", "0", "1.000,00", "0", "0",
     {{202606, "30", "4.000,00", "368,60"}},
     "368,60", IrrfDeduction::Simplified, "3.392,80", "114,76", "114,76", "0", "3.631,40"},
    // 20 days: 2.000,00; third 666,666 = 666,67. Abono 10 days 1.000,00, third 333,333 = 333,33,
    // outside the bases. INSS on 2.666,67: 121,575 + 1.045,67 x 9 % = 94,1103 -> 215,6853 = 215,69.
    // IRRF: legal 2.450,98 x 7,5 % = 183,8235 - 182,16 = 1,66; simplified 2.059,47 exempt.
    // Net 2.000,00 + 666,67 + 1.000,00 + 333,33 - 215,69 = 3.784,31.
    {"20 dias + 10 de abono", "3.000,00", "0", "01/06/2026", "20", "10", 0,
     "2.000,00", "0", "666,67", "1.000,00", "333,33",
     {{202606, "20", "2.666,67", "215,69"}},
     "215,69", IrrfDeduction::Simplified, "2.059,47", "0", "0", "0", "3.784,31"},
    // Average of overtime 204,55 (120 h at 50 % in the period: 3.000,00 x 120 x 1,5 / (220 x 12) =
    // 204,5454). Third (3.000,00 + 204,55) / 3 = 1.068,1833 = 1.068,18. INSS on 4.272,73:
    // 236,9406 + 1.369,89 x 12 % = 164,3868 -> 401,3274 = 401,33. IRRF: legal 3.871,40 x 22,5 % =
    // 871,065 - 675,49 = 195,58; simplified 3.665,53 x 15 % = 549,8295 - 394,16 = 155,6695 = 155,67;
    // reduced to nothing. Net 4.272,73 - 401,33 = 3.871,40.
    {"com media de horas extras", "3.000,00", "204,55", "01/06/2026", "30", "0", 0,
     "3.000,00", "204,55", "1.068,18", "0", "0",
     {{202606, "30", "4.272,73", "401,33"}},
     "401,33", IrrfDeduction::Simplified, "3.665,53", "155,67", "155,67", "0", "3.871,40"},
    // 9.000,00 + 3.000,00 = 12.000,00: INSS at the ceiling, 988,09. IRRF: 12.000,00 - 988,09 =
    // 11.011,91 x 27,5 % = 3.028,27525 - 908,73 = 2.119,54525 = 2.119,55; no reduction above
    // 7.350,00. Net 12.000,00 - 988,09 - 2.119,55 = 8.892,36.
    {"acima do teto do INSS", "9.000,00", "0", "01/06/2026", "30", "0", 0,
     "9.000,00", "0", "3.000,00", "0", "0",
     {{202606, "30", "12.000,00", "988,09"}},
     "988,09", IrrfDeduction::Legal, "11.011,91", "2.119,55", "0", "2.119,55", "8.892,36"},
    // With 2 dependants: 11.011,91 - 379,18 = 10.632,73 x 27,5 % = 2.924,00075 - 908,73 = 2.015,27.
    {"acima do teto com dependentes", "9.000,00", "0", "01/06/2026", "30", "0", 2,
     "9.000,00", "0", "3.000,00", "0", "0",
     {{202606, "30", "12.000,00", "988,09"}},
     "988,09", IrrfDeduction::Legal, "10.632,73", "2.015,27", "0", "2.015,27", "8.996,64"},
    // 4.500,00 + 1.500,00 = 6.000,00: INSS 411,1122 + 1.645,73 x 14 % = 230,4022 -> 641,5144 =
    // 641,51. IRRF: legal 5.358,49 x 27,5 % = 1.473,58475 - 908,73 = 564,85 (simplified 5.392,80
    // gives 574,29); reduction 978,62 - 0,133145 x 6.000,00 = 179,75; 564,85 - 179,75 = 385,10.
    // Net 6.000,00 - 641,51 - 385,10 = 4.973,39.
    {"na faixa da reducao", "4.500,00", "0", "01/06/2026", "30", "0", 0,
     "4.500,00", "0", "1.500,00", "0", "0",
     {{202606, "30", "6.000,00", "641,51"}},
     "641,51", IrrfDeduction::Legal, "5.358,49", "564,85", "179,75", "385,10", "4.973,39"},
    // 16/06 to 15/07: 15 days in each month, 1.500,00 + 500,00 each. INSS on 2.000,00 per month:
    // 121,575 + 379,00 x 9 % = 34,11 -> 155,685 = 155,69, twice. IRRF on the whole: legal 4.000,00
    // - 311,38 = 3.688,62 -> 159,13; simplified 3.392,80 -> 114,76, reduced to nothing.
    {"entre dois meses", "3.000,00", "0", "16/06/2026", "30", "0", 0,
     "3.000,00", "0", "1.000,00", "0", "0",
     {{202606, "15", "2.000,00", "155,69"}, {202607, "15", "2.000,00", "155,69"}},
     "311,38", IrrfDeduction::Simplified, "3.392,80", "114,76", "114,76", "0", "3.688,62"},
    // 20/06 to 09/07: 11 days in June, 9 in July. 2.000,00 x 11/20 = 1.100,00; third 666,67 x
    // 11/20 = 366,6685 = 366,67; July the rest: 900,00 + 300,00. INSS 1.466,67 x 7,5 % =
    // 110,00025 = 110,00 and 1.200,00 x 7,5 % = 90,00. IRRF: simplified 2.666,67 - 607,20 =
    // 2.059,47 exempt. Net 2.666,67 - 200,00.
    {"entre dois meses, partes desiguais", "3.000,00", "0", "20/06/2026", "20", "0", 0,
     "2.000,00", "0", "666,67", "0", "0",
     {{202606, "11", "1.466,67", "110,00"}, {202607, "9", "1.200,00", "90,00"}},
     "200,00", IrrfDeduction::Simplified, "2.059,47", "0", "0", "0", "2.466,67"},
    // 10 unjustified absences: 24 days. 3.000,00 x 24/30 = 2.400,00; third 800,00. INSS on
    // 3.200,00: 236,9406 + 297,16 x 12 % = 35,6592 -> 272,5998 = 272,60. IRRF: legal 2.927,40 x
    // 15 % = 439,11 - 394,16 = 44,95; simplified 2.592,80 x 7,5 % = 194,46 - 182,16 = 12,30,
    // reduced to nothing. Net 3.200,00 - 272,60 = 2.927,40.
    {"24 dias por 10 faltas", "3.000,00", "0", "01/06/2026", "24", "0", 0,
     "2.400,00", "0", "800,00", "0", "0",
     {{202606, "24", "3.200,00", "272,60"}},
     "272,60", IrrfDeduction::Simplified, "2.592,80", "12,30", "12,30", "0", "2.927,40"},
    // Half a day after a collective vacation: 12,5 days from 01/06 end on 13/06. 3.000,00 x
    // 12,5/30 = 1.250,00; third 416,666 = 416,67. INSS on 1.666,67: 121,575 + 45,67 x 9 % = 4,1103
    // -> 125,6853 = 125,69. IRRF: legal 1.540,98 and simplified 1.059,47 both exempt: on the
    // tie the legal deductions stay.
    {"meio dia", "3.000,00", "0", "01/06/2026", "12,5", "0", 0,
     "1.250,00", "0", "416,67", "0", "0",
     {{202606, "12,5", "1.666,67", "125,69"}},
     "125,69", IrrfDeduction::Legal, "1.540,98", "0", "0", "0", "1.540,98"},
    // Abono only: 10 days of 3.000,00 = 1.000,00 and 333,33; no INSS, no IRRF.
    {"somente abono", "3.000,00", "0", "", "0", "10", 0,
     "0", "0", "0", "1.000,00", "333,33",
     {},
     "0", IrrfDeduction::Legal, "0", "0", "0", "0", "1.333,33"},
};

TEST(FeriasCalculo, WorkedCasesOf2026) {
    for (const Case& c : kCasos) {
        SCOPED_TRACE(c.nome);
        TEntradaFerias e;
        e.salarioMensal = R(c.salario);
        e.mediaVariaveis = R(c.media);
        e.iniGozo = D(c.inicio);
        e.diasGozo = R(c.dias);
        e.diasAbono = R(c.abono);
        e.dependentesIR = c.dependentes;
        const TResultadoFerias r = CalculaFerias(e, Tabelas2026());
        ASSERT_TRUE(r.erros.empty()) << r.erros.front();
        EXPECT_EQ(r.ferias, R(c.ferias));
        EXPECT_EQ(r.medias, R(c.media).IsZero() ? Currency() : R(c.medias));
        EXPECT_EQ(r.terco, R(c.terco));
        EXPECT_EQ(r.abono, R(c.valorAbono));
        EXPECT_EQ(r.tercoAbono, R(c.tercoAbono));
        ASSERT_EQ(r.meses.size(), c.meses.size());
        for (size_t i = 0; i < c.meses.size(); ++i) {
            SCOPED_TRACE(c.meses[i].competencia);
            EXPECT_EQ(r.meses[i].competencia, c.meses[i].competencia);
            EXPECT_EQ(r.meses[i].dias, R(c.meses[i].dias));
            EXPECT_EQ(r.meses[i].baseInss, R(c.meses[i].baseInss));
            EXPECT_EQ(r.meses[i].inss, R(c.meses[i].inss));
        }
        EXPECT_EQ(r.inss, R(c.inss));
        EXPECT_EQ(r.irrf.deduction, c.deducao);
        EXPECT_EQ(r.baseIr, R(c.baseIr));
        EXPECT_EQ(r.irrf.table.tax, R(c.irTabela));
        EXPECT_EQ(r.irrf.reduction, R(c.reducao));
        EXPECT_EQ(r.ir, R(c.ir));
        EXPECT_EQ(r.liquido, R(c.liquido));
        EXPECT_EQ(r.proventos - r.descontos, r.liquido);
        // FGTS on vacation pay and third only
        EXPECT_EQ(r.baseFgts, r.ferias + r.medias + r.terco);
        EXPECT_EQ(r.diasDobro, Currency());
    }
}

// The period of 03/02/2024 to 02/02/2025 could be granted until 02/02/2026 (CLT art. 134): 30 days
// from Monday 19/01/2026, to 17/02, enjoy 15 of them (03/02 to 17/02) after it, paid in double
// (art. 137, TST Súmula 81): 3.000,00 x 15/30 = 1.500,00 and its third 500,00, outside the INSS and
// FGTS bases, taxed with the vacation. INSS as ever on 4.000,00 by competence: January 13/30 =
// 1.733,33 pays 121,575 + 112,33 x 9 % = 131,68; February 2.266,67 pays 179,69; 311,37. IRRF on
// 6.000,00: legal 5.688,63 x 27,5 % - 908,73 = 655,64; simplified 5.392,80 -> 574,29, smaller;
// reduced by 978,62 - 0,133145 x 6.000,00 = 179,75: 394,54. FGTS 8 % of 4.000,00 = 320,00. Net
// 6.000,00 - 311,37 - 394,54 = 5.294,09. A start after the concessive period doubles all 30 days.
TEST(FeriasCalculo, DaysAfterTheConcessivePeriodArePaidInDouble) {
    TEntradaFerias e;
    e.salarioMensal = R("3.000,00");
    e.iniGozo = D("19/01/2026");
    e.diasGozo = R("30");
    e.fimPeriodoConcessivo = D("02/02/2026");
    const TResultadoFerias r = CalculaFerias(e, Tabelas2026());
    ASSERT_TRUE(r.erros.empty());
    EXPECT_EQ(r.fimGozo, D("17/02/2026"));
    EXPECT_EQ(r.diasDobro, R("15"));
    EXPECT_EQ(r.dobra, R("1.500,00"));
    EXPECT_EQ(r.tercoDobra, R("500,00"));
    EXPECT_EQ(r.inss, R("311,37"));
    EXPECT_EQ(r.baseInss, R("4.000,00"));
    EXPECT_EQ(r.irrf.deduction, IrrfDeduction::Simplified);
    EXPECT_EQ(r.irrf.table.tax, R("574,29"));
    EXPECT_EQ(r.irrf.reduction, R("179,75"));
    EXPECT_EQ(r.ir, R("394,54"));
    EXPECT_EQ(r.baseFgts, R("4.000,00"));
    EXPECT_EQ(r.fgts, R("320,00"));
    EXPECT_EQ(r.liquido, R("5.294,09"));

    e.iniGozo = D("09/02/2026");
    const TResultadoFerias todos = CalculaFerias(e, Tabelas2026());
    EXPECT_EQ(todos.diasDobro, R("30"));
    EXPECT_EQ(todos.dobra, R("3.000,00"));
    EXPECT_EQ(todos.tercoDobra, R("1.000,00"));
    e.fimPeriodoConcessivo = D("10/03/2026");
    EXPECT_EQ(CalculaFerias(e, Tabelas2026()).diasDobro, Currency()) << "ends on the last day of the concessive period";
}

TEST(FeriasCalculo, DaysInDoubleSkipTheUnionsHolidays) {
    // 03/02 to 17/02 hold the union's holiday of 10/02: 14 days after the concessive period.
    EXPECT_EQ(DiasEmDobro(D("19/01/2026"), D("18/02/2026"), R("30"), D("02/02/2026"), {D("10/02/2026")}), R("15"));
    EXPECT_EQ(DiasEmDobro(D("19/01/2026"), D("17/02/2026"), R("30"), D("02/02/2026"), {D("10/02/2026")}), R("14"));
    EXPECT_EQ(DiasEmDobro(D("19/01/2026"), D("17/02/2026"), R("30"), TDateTime_VEK()), Currency());
}

TEST(FeriasCalculo, MonthsOfTheVacationAddUpToItsAmounts) {
    TEntradaFerias e;
    e.salarioMensal = R("3.333,33");
    e.mediaVariaveis = R("111,11");
    e.iniGozo = D("25/11/2026");
    e.diasGozo = R("17");  // 25/11 to 11/12: 6 + 11 days
    const TResultadoFerias r = CalculaFerias(e, Tabelas2026());
    ASSERT_EQ(r.meses.size(), 2u);
    EXPECT_EQ(r.fimGozo, D("11/12/2026"));
    EXPECT_EQ(r.meses[0].dias + r.meses[1].dias, R("17"));
    EXPECT_EQ(r.meses[0].ferias + r.meses[1].ferias, r.ferias);
    EXPECT_EQ(r.meses[0].medias + r.meses[1].medias, r.medias);
    EXPECT_EQ(r.meses[0].terco + r.meses[1].terco, r.terco);
    // the 17 days: 3.333,33 x 17/30 = 1.888,887 = 1.888,89; November, 6 of them: 666,667 = 666,67
    EXPECT_EQ(r.meses[0].ferias, R("666,67"));
    EXPECT_EQ(r.meses[1].ferias, R("1.222,22"));
}

TEST(FeriasCalculo, AMissingInssTableOfAMonthIsReportedAndNothingIsCalculatedOnIt) {
    TTabelasFerias t = Tabelas2026();
    t.inssPorCompetencia.erase(202607);
    TEntradaFerias e;
    e.salarioMensal = R("3.000,00");
    e.iniGozo = D("16/06/2026");
    e.diasGozo = R("30");
    const TResultadoFerias r = CalculaFerias(e, t);
    ASSERT_EQ(r.erros.size(), 1u);
    EXPECT_EQ(r.erros[0], "Tabela de INSS não cadastrada para a competência 7/2026.");
}

TEST(FeriasCalculo, EndAndPaymentDates) {
    struct Case {
        const char* inicio;
        const char* dias;
        const char* fim;
        const char* pagamento;
    };
    const std::vector<Case> cases = {
        {"01/06/2026", "30", "30/06/2026", "29/05/2026"},   // Monday: the Saturday before becomes Friday 29
        {"03/06/2026", "30", "02/07/2026", "01/06/2026"},   // Wednesday: Monday
        {"04/06/2026", "14", "17/06/2026", "02/06/2026"},
        {"02/06/2026", "12,5", "14/06/2026", "29/05/2026"}, // Tuesday: Sunday 31 -> Friday 29
        {"15/12/2026", "20", "03/01/2027", "11/12/2026"},   // Tuesday: Sunday 13 -> Friday 11
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FimGozoFerias(D(c.inicio), R(c.dias)), D(c.fim)) << c.inicio;
        EXPECT_EQ(DataPagamentoFerias(D(c.inicio)), D(c.pagamento)) << c.inicio;
    }
}

TEST(FeriasCalculo, AverageOfOvertimeAtTheCurrentHourlySalary) {
    // 3.000,00 / 220 x 1,5 x 120 / 12 = 204,5454 -> 204,55
    EXPECT_EQ(MediaHorasExtras(R("3.000,00"), R("220"), R("120"), R("50")), R("204,55"));
    // 2.500,00 / 220 x 2 x 30,5 / 12 = 57,7651 -> 57,77
    EXPECT_EQ(MediaHorasExtras(R("2.500,00"), R("220"), R("30,5"), R("100")), R("57,77"));
    EXPECT_EQ(MediaHorasExtras(R("2.500,00"), R("220"), R("0"), R("50")), R("0"));
    EXPECT_THROW(MediaHorasExtras(R("2.500,00"), R("0"), R("10"), R("50")), Error);
}

// The 13th advance paid with a vacation of June 2026, 50 % of 3.000,00 by twelfths.
TEST(FeriasCalculo, ThirteenthAdvanceByItsProportionality) {
    using P = TProporcAd13;
    struct Case {
        P proporc;
        const char* admissao;
        int avos;
        const char* valor;
    };
    const std::vector<Case> cases = {
        {P::pa13_AteDezembro, "10/03/2020", 12, "1.500,00"},
        {P::pa13_AteMesAtual, "10/03/2020", 6, "750,00"},
        {P::pa13_AteMesAtual, "17/02/2026", 4, "500,00"},  // 12 days of February: Mar to Jun
        {P::pa13_AteMesAtual, "14/02/2026", 5, "625,00"},  // 15 days of February: Feb to Jun
        {P::pa13_AteDezembro, "20/03/2026", 9, "1.125,00"}, // 12 days of March: Apr to Dec
        {P::pa13_Apos1701, "17/01/2026", 12, "1.500,00"},   // 15 days of January: to December
        {P::pa13_Apos1701, "18/01/2026", 5, "625,00"},      // after 17/01: Feb to the current month
        {P::pa13_Apos1701, "18/01/2025", 12, "1.500,00"},   // admitted in an earlier year
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.admissao);
        TEntradaFerias e;
        e.salarioMensal = R("3.000,00");
        e.iniGozo = D("01/06/2026");
        e.diasGozo = R("30");
        e.calculaAdiantamento13 = true;
        e.proporcAd13 = c.proporc;
        e.admissao = D(c.admissao);
        const TResultadoFerias r = CalculaFerias(e, Tabelas2026());
        EXPECT_EQ(r.avosAdiantamento13, c.avos);
        EXPECT_EQ(r.adiantamento13, R(c.valor));
        // free of INSS and IRRF at payment; FGTS is due on it with the vacation's
        EXPECT_EQ(r.inss, R("368,60"));
        EXPECT_EQ(r.liquido, R("3.631,40") + R(c.valor));
        EXPECT_EQ(r.baseFgts, R("4.000,00") + R(c.valor));
        EXPECT_EQ(r.fgts, (R("4.000,00") + R(c.valor)).Percent(R("8"), 2, RoundingRule::HalfUp));
    }
}

// An apprentice's FGTS is 2 % (Lei 8.036, art. 15, § 7): 30 days of 3.000,00 with the 50 % advance
// up to December, 1.500,00: 2 % of 5.500,00 = 110,00 (8 % would be 440,00).
TEST(FeriasCalculo, AnApprenticesVacationDepositsTwoPercent) {
    TEntradaFerias e;
    e.salarioMensal = R("3.000,00");
    e.iniGozo = D("01/06/2026");
    e.diasGozo = R("30");
    e.calculaAdiantamento13 = true;
    e.proporcAd13 = TProporcAd13::pa13_AteDezembro;
    e.admissao = D("10/03/2020");
    e.aprendiz = true;
    const TResultadoFerias r = CalculaFerias(e, Tabelas2026());
    EXPECT_EQ(r.baseFgts, R("5.500,00"));
    EXPECT_EQ(r.fgts, R("110,00"));
    e.aprendiz = false;
    EXPECT_EQ(CalculaFerias(e, Tabelas2026()).fgts, R("440,00"));
}

}  // namespace
}  // namespace
}  // namespace pm

namespace pm {
namespace local_platform_paycontrols_ferias_CalculaFeriasTest {
namespace {

// Two periods of one collective vacation paid together: the second's IRRF is that of both, less
// what the first withheld. 10 days of 9.000,00: 3.000,00 + 1.000,00, INSS 368,60; IRRF simplified
// 3.392,80 x 22,5 % - 675,49 = 87,89, reduced to nothing up to 5.000,00. Then 15 days: 4.500,00 +
// 1.500,00, INSS 641,51; together 10.000,00 less 1.010,11 = 8.989,89 x 27,5 % - 908,73 = 1.563,49,
// no reduction above 7.350,00; alone it would be 385,10.
TEST(FeriasCalculo, TheIrrfOfAPeriodPaidWithAnEarlierOneIsTheirsTogether) {
    TEntradaFerias e;
    e.salarioMensal = R("9.000,00");
    e.iniGozo = D("01/07/2026");
    e.diasGozo = R("10");
    const TResultadoFerias primeira = CalculaFerias(e, Tabelas2026());
    ASSERT_TRUE(primeira.erros.empty());
    EXPECT_EQ(primeira.inss, R("368,60"));
    EXPECT_EQ(primeira.ir, R("0"));

    e.iniGozo = D("11/07/2026");
    e.diasGozo = R("15");
    e.irAnterior = {primeira.ferias + primeira.terco, primeira.inss, primeira.ir};
    const TResultadoFerias segunda = CalculaFerias(e, Tabelas2026());
    ASSERT_TRUE(segunda.erros.empty());
    EXPECT_EQ(segunda.inss, R("641,51"));
    EXPECT_EQ(segunda.baseIr, R("8.989,89"));
    EXPECT_EQ(segunda.ir, R("1.563,49"));
    EXPECT_EQ(segunda.liquido, R("3.795,00"));

    // what was withheld before comes off
    e.irAnterior.ir = R("100,00");
    EXPECT_EQ(CalculaFerias(e, Tabelas2026()).ir, R("1.463,49"));
}

// The INSS of a competence is one progressive calculation over all the employee's vacations in it:
// each takes the contribution over their bases together less what the others withheld. By hand
// from the 2026 table (ceiling 8.475,55 x 14 % - 198,4856 = 988,09).
TEST(FeriasCalculo, TheInssOfAMonthIsOneOverTheEmployeesVacationsInIt) {
    struct Caso {
        const char* nome;
        const char* salario;
        const char* inicio;
        const char* dias;
        std::map<int, TEntradaFerias::TInssAnterior> outras;
        std::vector<const char*> inssMeses;
        const char* inss;
    };
    const std::vector<Caso> casos = {
        // 15 days of 9.000,00 = 6.000,00 alone: 6.000,00 x 14 % - 198,4856 = 641,51
        {"alone", "9.000,00", "11/07/2026", "15", {}, {"641,51"}, "641,51"},
        // after 10 days of 4.000,00 (368,60): 10.000,00 is over the ceiling, 988,09 - 368,60
        {"over the ceiling together", "9.000,00", "11/07/2026", "15", {{202607, {R("4.000,00"), R("368,60")}}}, {"619,49"},
         "619,49"},
        // the others took the ceiling already: nothing more
        {"ceiling reached", "9.000,00", "11/07/2026", "15", {{202607, {R("9.000,00"), R("988,09")}}}, {"0,00"}, "0,00"},
        // 20 days of 3.000,00 from 22/07: 1.333,33 in July over an earlier 2.000,00 (155,69):
        // 3.333,33 x 12 % - 111,4002 = 288,60 - 155,69 = 132,91; August alone, 1.333,34 x 7,5 % = 100,00
        {"only the month shared", "3.000,00", "22/07/2026", "20", {{202607, {R("2.000,00"), R("155,69")}}},
         {"132,91", "100,00"}, "232,91"},
    };
    for (const Caso& c : casos) {
        TEntradaFerias e;
        e.salarioMensal = R(c.salario);
        e.iniGozo = D(c.inicio);
        e.diasGozo = R(c.dias);
        e.inssAnterior = c.outras;
        const TResultadoFerias r = CalculaFerias(e, Tabelas2026());
        ASSERT_TRUE(r.erros.empty()) << c.nome;
        ASSERT_EQ(r.meses.size(), c.inssMeses.size()) << c.nome;
        for (size_t i = 0; i < r.meses.size(); ++i) EXPECT_EQ(r.meses[i].inss, R(c.inssMeses[i])) << c.nome << " " << i;
        EXPECT_EQ(r.inss, R(c.inss)) << c.nome;
    }
}

}  // namespace
}  // namespace
}  // namespace pm
