#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Error.h"
#include "platform/paycontrols/statutory/SelfEmployedService.h"
#include "statutory_OfficialTables.h"

namespace pm {
namespace local_platform_paycontrols_statutory_SelfEmployedServiceTest {
namespace {

using test::R;

SelfEmployedServiceResult Calcula(const SelfEmployedServiceInput& in) {
    return CalculateSelfEmployedService(test::Inss2026(), test::Irrf202505(), test::IrrfReduction2026(), in);
}

SelfEmployedServiceInput Servico(const char* valor) {
    SelfEmployedServiceInput in;
    in.inssIncome = R(valor);
    in.irIncome = R(valor);
    in.reductionApplies = true;
    in.simplifiedOption = true;
    return in;
}

// 11 % up to the ceiling of 8.475,55 (932,31), counting what the month already based.
TEST(StatutorySelfEmployed, InssIsElevenPercentUpToTheCeilingCountingTheMonth) {
    struct Case {
        const char* valor;
        const char* jaBaseado;
        const char* base;
        const char* inss;
        bool teto;
    };
    const std::vector<Case> cases = {
        {"3.000,00", "0", "3.000,00", "330,00", false},
        {"8.475,54", "0", "8.475,54", "932,31", false},   // 932,3094
        {"8.475,55", "0", "8.475,55", "932,31", true},    // 932,3105
        {"8.475,56", "0", "8.475,55", "932,31", true},
        {"10.000,00", "0", "8.475,55", "932,31", true},
        {"3.000,00", "6.000,00", "2.475,55", "272,31", true},   // 272,3105
        {"2.000,00", "6.000,00", "2.000,00", "220,00", false},
        {"3.000,00", "8.475,55", "0", "0", true},
        {"3.000,00", "9.000,00", "0", "0", true},
        {"1.234,57", "0", "1.234,57", "135,80", false},   // 135,8027
        {"1.234,50", "0", "1.234,50", "135,80", false},   // 135,795: half up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.valor) + " over " + c.jaBaseado);
        SelfEmployedServiceInput in = Servico(c.valor);
        in.otherInssBase = R(c.jaBaseado);
        const SelfEmployedServiceResult r = Calcula(in);
        EXPECT_EQ(r.inssBase, R(c.base));
        EXPECT_EQ(r.inss, R(c.inss));
        EXPECT_EQ(r.ceilingReached, c.teto);
        EXPECT_EQ(r.sestSenat, Currency());
    }
}

// The worked RPAs of the month, by hand from the 2026 tables (exempt up to 2.428,80; 189,59 per
// dependant; simplified 607,20; reduction 312,89 up to 5.000,00, 978,62 - 0,133145 x income up
// to 7.350,00).
TEST(StatutorySelfEmployed, WorkedServicesOf2026) {
    struct Case {
        const char* nome;
        SelfEmployedServiceInput in;
        const char* inss;
        const char* irBase;
        bool simplificado;
        const char* reducao;
        const char* irrf;
    };
    auto servico = [](const char* valor, auto&& ajuste) {
        SelfEmployedServiceInput in = Servico(valor);
        ajuste(in);
        return in;
    };
    const std::vector<Case> cases = {
        // 330,00 < 607,20: 3.000 - 607,20 = 2.392,80, exempt
        {"3.000,00 alone", Servico("3.000,00"), "330,00", "2.392,80", true, "0", "0"},
        // without the option: 2.670,00 x 7,5 % - 182,16 = 18,09, all of it reduced
        {"3.000,00 without the option", servico("3.000,00", [](auto& in) { in.simplifiedOption = false; }), "330,00",
         "2.670,00", false, "18,09", "0"},
        // 10.000 - 932,31 = 9.067,69 x 27,5 % - 908,73 = 1.584,88475; no reduction above 7.350
        {"10.000,00 at the ceiling", Servico("10.000,00"), "932,31", "9.067,69", false, "0", "1.584,88"},
        // other link based 6.000: 2.475,55 x 11 % = 272,31 < 607,20: 2.392,80 exempt
        {"3.000,00 over another link of 6.000", servico("3.000,00", [](auto& in) { in.otherInssBase = R("6.000,00"); }),
         "272,31", "2.392,80", true, "0", "0"},
        // second service of 4.000 after one of 3.000 (INSS 330, IRRF 0): INSS 440; month 7.000 -
        // 770 = 6.230 x 27,5 % - 908,73 = 804,52; reduction 978,62 - 932,015 = 46,61; 757,91
        {"second service of the month", servico("4.000,00",
                                                [](auto& in) {
                                                    in.otherInssBase = R("3.000,00");
                                                    in.earlierIrIncome = R("3.000,00");
                                                    in.earlierInss = R("330,00");
                                                }),
         "440,00", "6.230,00", false, "46,61", "757,91"},
        // the same second service when the first already withheld 100,00
        {"second service after a withholding", servico("4.000,00",
                                                       [](auto& in) {
                                                           in.otherInssBase = R("3.000,00");
                                                           in.earlierIrIncome = R("3.000,00");
                                                           in.earlierInss = R("330,00");
                                                           in.earlierIrrf = R("100,00");
                                                       }),
         "440,00", "6.230,00", false, "46,61", "657,91"},
        // 5.500: INSS 605 < 607,20: 4.892,80 x 27,5 % - 908,73 = 436,79; reduction 978,62 -
        // 732,2975 = 246,32; 190,47
        {"simplified larger than the deductions", Servico("5.500,00"), "605,00", "4.892,80", true, "246,32", "190,47"},
        // with a dependant 794,59 > 607,20: 4.705,41 x 27,5 % - 908,73 = 385,25775; - 246,32
        {"deductions larger than the simplified", servico("5.500,00", [](auto& in) { in.dependants = 1; }), "605,00",
         "4.705,41", false, "246,32", "138,94"},
        // 5.520: INSS 607,20 equal to the discount: the deductions stay
        {"deductions equal to the simplified", Servico("5.520,00"), "607,20", "4.912,80", false, "243,66", "198,63"},
        // alimony 1.000: 6.000 - 1.660 = 4.340 x 22,5 % - 675,49 = 301,01; reduction 179,75
        {"alimony", servico("6.000,00", [](auto& in) { in.alimony = R("1.000,00"); }), "660,00", "4.340,00", false,
         "179,75", "121,26"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        const SelfEmployedServiceResult r = Calcula(c.in);
        EXPECT_EQ(r.inss, R(c.inss));
        EXPECT_EQ(r.irBase, R(c.irBase));
        EXPECT_EQ(r.simplified, c.simplificado);
        EXPECT_EQ(r.reduction, R(c.reducao));
        EXPECT_EQ(r.irrf, R(c.irrf));
    }
}

// A month's tax of R$ 10,00 or less is not withheld (Lei 9.430/1996 art. 67, the table's minimum);
// once the month's services take it above, all of it is, less what was withheld. 2026 tables, with
// the option for the simplified discount.
TEST(StatutorySelfEmployed, AMonthsTaxUpToTheMinimumIsNotWithheld) {
    struct Case {
        const char* nome;
        SelfEmployedServiceInput in;
        const char* impostoDoMes;
        const char* irrf;
    };
    auto depois = [](const char* valor, const char* anterior, const char* inssAnterior, const char* irAnterior) {
        SelfEmployedServiceInput in = Servico(valor);
        in.otherInssBase = R(anterior);
        in.earlierIrIncome = R(anterior);
        in.earlierInss = R(inssAnterior);
        in.earlierIrrf = R(irAnterior);
        return in;
    };
    const std::vector<Case> cases = {
        // INSS 552,20 < 607,20: 4.412,80 x 22,5 % - 675,49 = 317,39; reduction 978,62 - 668,3879 =
        // 310,23; 7,16 is waived
        {"5.020,00", Servico("5.020,00"), "7,16", "0"},
        // INSS 553,30: 4.422,80 x 22,5 % - 675,49 = 319,64; reduction 978,62 - 669,71935 = 308,90
        {"5.030,00", Servico("5.030,00"), "10,74", "10,74"},
        // a second service of 100,00 after the 5.020,00 that withheld nothing: month 5.120,00, INSS
        // 563,20 < 607,20: 4.512,80 x 22,5 % - 675,49 = 339,89; reduction 978,62 - 681,7024 =
        // 296,92; the month's 42,97 is withheld whole
        {"100,00 after 5.020,00", depois("100,00", "5.020,00", "552,20", "0"), "42,97", "42,97"},
        // the minimum weighs the month's tax, not each service's share: 10,00 after the 5.030,00
        // that withheld 10,74: month 5.040,00, INSS 554,40: 4.432,80 x 22,5 % - 675,49 = 321,89;
        // reduction 978,62 - 671,0508 = 307,57; 14,32 - 10,74 = 3,58 withheld
        {"a share under the minimum of a month above it", depois("10,00", "5.030,00", "553,30", "10,74"), "14,32", "3,58"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        const SelfEmployedServiceResult r = Calcula(c.in);
        EXPECT_EQ(r.monthTax, R(c.impostoDoMes));
        EXPECT_EQ(r.irrf, R(c.irrf));
    }
}

// A month whose table has no simplified discount keeps the deductions whatever the option.
TEST(StatutorySelfEmployed, WithoutADiscountInTheTableTheDeductionsStay) {
    IrrfTable semDesconto = test::Irrf202505();
    semDesconto.simplifiedDiscount = Currency();
    const SelfEmployedServiceResult r =
        CalculateSelfEmployedService(test::Inss2026(), semDesconto, test::IrrfReduction2026(), Servico("3.000,00"));
    EXPECT_FALSE(r.simplified);
    EXPECT_EQ(r.irBase, R("2.670,00"));
}

// Freight: 20 % of it is the INSS remuneration, 1,5 % of that base is SEST and 1 % SENAT; 60 %
// (passengers) or 10 % (goods) is taxable.
TEST(StatutorySelfEmployed, FreightOfATransportWorker) {
    SelfEmployedServiceInput in = Servico("10.000,00");
    in.transport = true;
    in.transportInssPercent = R("20");
    in.transportIrPercent = R("60");
    in.sestPercent = R("1,5");
    in.senatPercent = R("1");
    // INSS 2.000 x 11 % = 220; SEST 30 + SENAT 20; IR 6.000 - 607,20 = 5.392,80 x 27,5 % - 908,73 =
    // 574,29; reduction 978,62 - 798,87 = 179,75; 394,54
    SelfEmployedServiceResult r = Calcula(in);
    EXPECT_EQ(r.inssBase, R("2.000,00"));
    EXPECT_EQ(r.inss, R("220,00"));
    EXPECT_EQ(r.sest, R("30,00"));
    EXPECT_EQ(r.senat, R("20,00"));
    EXPECT_EQ(r.sestSenat, R("50,00"));
    EXPECT_EQ(r.irIncome, R("6.000,00"));
    EXPECT_EQ(r.irBase, R("5.392,80"));
    EXPECT_EQ(r.reduction, R("179,75"));
    EXPECT_EQ(r.irrf, R("394,54"));

    // goods: 10 % taxable, 1.000 exempt; a freight of 50.000 bases 10.000, held at the ceiling
    in = Servico("50.000,00");
    in.transport = true;
    in.transportInssPercent = R("20");
    in.transportIrPercent = R("10");
    in.sestPercent = R("1,5");
    in.senatPercent = R("1");
    r = Calcula(in);
    EXPECT_EQ(r.inssBase, R("8.475,55"));
    EXPECT_EQ(r.inss, R("932,31"));
    // each rounded on its own: 127,13325 and 84,7555
    EXPECT_EQ(r.sest, R("127,13"));
    EXPECT_EQ(r.senat, R("84,76"));
    EXPECT_EQ(r.sestSenat, R("211,89"));
    EXPECT_EQ(r.irIncome, R("5.000,00"));
    EXPECT_EQ(r.irrf, R("0"));  // 5.000 - 932,31 = 4.067,69 x 22,5 % - 675,49 = 239,74; reduced by 312,89
}

TEST(StatutorySelfEmployed, ANonResidentPaysAQuarterOfTheGrossWithoutDeductions) {
    SelfEmployedServiceInput in = Servico("3.000,00");
    in.nonResident = true;
    in.dependants = 2;
    in.alimony = R("500,00");
    in.earlierIrIncome = R("9.000,00");
    const SelfEmployedServiceResult r = Calcula(in);
    EXPECT_EQ(r.inss, R("330,00"));
    EXPECT_FALSE(r.simplified);
    EXPECT_EQ(r.deductions, Currency());
    EXPECT_EQ(r.reduction, Currency());
    EXPECT_EQ(r.irrf, R("750,00"));
}

TEST(StatutorySelfEmployed, ANegativeIrBaseShowsZeroOnlyOnTheFirstServiceOfTheMonth) {
    struct Case {
        const char* base;
        bool primeiro;
        const char* mostrada;
    };
    const std::vector<Case> cases = {
        {"-150,00", true, "0"}, {"-150,00", false, "-150,00"}, {"0", true, "0"}, {"320,00", true, "320,00"},
        {"320,00", false, "320,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.base) + (c.primeiro ? " first" : " later"));
        EXPECT_EQ(ShownSelfEmployedIrBase(R(c.base), c.primeiro), R(c.mostrada));
    }
    // 300 with two dependants and the option off: 300 - 33 - 379,18 = -112,18
    SelfEmployedServiceInput in = Servico("300,00");
    in.simplifiedOption = false;
    in.dependants = 2;
    EXPECT_EQ(Calcula(in).irBase, R("-112,18"));
    EXPECT_EQ(Calcula(in).irrf, Currency());
}

TEST(StatutorySelfEmployed, SestSenatWasHalvedFromAprilToJune2020ForCarriers) {
    struct Case {
        int referencia;
        bool reduzido;
    };
    for (const Case& c : std::vector<Case>{{202003, false}, {202004, true}, {202006, true}, {202007, false}}) {
        SCOPED_TRACE(c.referencia);
        EXPECT_EQ(SestSenatHalved(c.referencia), c.reduzido);
    }
    for (int categoria : {15, 16, 18, 23, 25}) EXPECT_TRUE(IsTransportCategory(categoria)) << categoria;
    for (int categoria : {0, 13, 17, 24}) EXPECT_FALSE(IsTransportCategory(categoria)) << categoria;
}

TEST(StatutorySelfEmployed, TablesWithoutBandsAreRefused) {
    IrrfTable semFaixas = test::Irrf202505();
    semFaixas.bands.clear();
    EXPECT_THROW(CalculateSelfEmployedService(test::Inss2026(), semFaixas, test::IrrfReduction2026(), Servico("1.000,00")), Error);
    InssTable inss = test::Inss2026();
    inss.bands.clear();
    EXPECT_THROW(CalculateSelfEmployedService(inss, test::Irrf202505(), test::IrrfReduction2026(), Servico("1.000,00")), Error);
}

}  // namespace
}  // namespace
}  // namespace pm
