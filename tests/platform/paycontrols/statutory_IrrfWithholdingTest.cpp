#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Error.h"
#include "platform/paycontrols/statutory/IrrfWithholding.h"
#include "statutory_OfficialTables.h"

namespace pm {
namespace local_platform_paycontrols_statutory_IrrfWithholdingTest {
namespace {

using test::R;
constexpr IrrfDeduction L = IrrfDeduction::Legal;
constexpr IrrfDeduction S = IrrfDeduction::Simplified;

TEST(StatutoryIrrf, TheTableTaxesTheBaseFromEachBandsLowerLimit) {
    struct Case {
        const char* base;
        int band;
        const char* tax;
    };
    const std::vector<Case> cases = {
        {"0", 0, "0"},
        {"2.428,80", 0, "0"},
        {"2.428,81", 1, "0"},          // 182,16075 - 182,16 = 0,00075
        {"2.500,00", 1, "5,34"},       // 187,50 - 182,16
        {"2.826,65", 1, "29,84"},      // 211,99875 - 182,16 = 29,83875
        {"2.826,66", 2, "29,84"},      // 423,999 - 394,16 = 29,839
        {"3.751,05", 2, "168,50"},     // 562,6575 - 394,16 = 168,4975
        {"3.751,06", 3, "168,50"},     // 843,9885 - 675,49 = 168,4985
        {"4.664,68", 3, "374,06"},     // 1.049,553 - 675,49 = 374,063
        {"4.664,69", 4, "374,06"},     // 1.282,78975 - 908,73 = 374,05975
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        const IrrfTableTax tax = IrrfTaxOnBase(test::Irrf202505(), R(c.base));
        EXPECT_EQ(tax.band, c.band);
        EXPECT_EQ(tax.tax, R(c.tax));
    }
}

TEST(StatutoryIrrf, TheReductionOf2026FollowsTheGrossIncome) {
    struct Case {
        const char* income;
        const char* tax;
        const char* reduction;
    };
    const std::vector<Case> cases = {
        {"5.000,00", "400,00", "312,89"},
        {"4.000,00", "100,00", "100,00"},   // never more than the tax
        {"3.000,00", "0", "0"},
        {"5.000,01", "400,00", "312,89"},   // 978,62 - 665,72633145 = 312,89366855
        {"6.000,00", "600,00", "179,75"},   // 978,62 - 798,87
        {"6.000,00", "100,00", "100,00"},
        {"7.000,00", "900,00", "46,61"},    // 978,62 - 932,015 = 46,605: half up on the exact figure
        {"7.349,00", "900,00", "0,14"},     // 978,62 - 978,482605 = 0,137395
        {"7.350,00", "900,00", "0"},        // 978,62 - 978,61575 = 0,00425
        {"7.350,01", "900,00", "0"},
        {"10.000,00", "2.000,00", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.income) + " tax " + c.tax);
        EXPECT_EQ(IrrfReduction(test::IrrfReduction2026(), R(c.income), R(c.tax)), R(c.reduction));
    }
}

struct Case {
    const char* income;
    const char* inss;
    int dependants;
    const char* alimony;
    bool reduction;
    const char* legalBase;
    const char* simplifiedBase;
    IrrfDeduction used;
    const char* tableTax;
    const char* reduced;
    const char* tax;
};

void Check(const Case& c) {
    SCOPED_TRACE(std::string(c.income) + " with " + std::to_string(c.dependants) + " dependants, alimony " + c.alimony +
                 (c.reduction ? ", reduced" : ""));
    const IrrfInput input{R(c.income), R(c.inss), c.dependants, R(c.alimony), c.reduction};
    const IrrfWithholding irrf = CalculateIrrf(test::Irrf202505(), test::IrrfReduction2026(), input);
    EXPECT_EQ(irrf.legalBase, R(c.legalBase));
    EXPECT_EQ(irrf.simplifiedBase, R(c.simplifiedBase));
    EXPECT_EQ(irrf.deduction, c.used);
    EXPECT_EQ(irrf.base, c.used == S ? irrf.simplifiedBase : irrf.legalBase);
    EXPECT_EQ(irrf.table.tax, R(c.tableTax));
    EXPECT_EQ(irrf.reduction, R(c.reduced));
    EXPECT_EQ(irrf.tax, R(c.tax));
}

// Salaries of 2026 with their INSS of 2026 (see the INSS cases); simplified discount 607,20.
TEST(StatutoryIrrf, MonthlyWithholdingOf2026) {
    const std::vector<Case> cases = {
        // legal 4.498,49 x 22,5 % - 675,49 = 336,67025; simplified 4.392,80 -> 988,38 - 675,49 = 312,89,
        // all of it reduced
        {"5.000,00", "501,51", 0, "0", true, "4.498,49", "4.392,80", S, "312,89", "312,89", "0"},
        // simplified 4.392,81 -> 312,89225; reduction 978,62 - 665,72633145 = 312,89366855
        {"5.000,01", "501,52", 0, "0", true, "4.498,49", "4.392,81", S, "312,89", "312,89", "0"},
        // legal 5.358,49 x 27,5 % - 908,73 = 564,85475 (simplified 5.392,80 -> 574,29); less 179,75
        {"6.000,00", "641,51", 0, "0", true, "5.358,49", "5.392,80", L, "564,85", "179,75", "385,10"},
        // legal 6.218,49 -> 1.710,08475 - 908,73 = 801,35475 (simplified 849,29); less 46,61
        {"7.000,00", "781,51", 0, "0", true, "6.218,49", "6.392,80", L, "801,35", "46,61", "754,74"},
        // legal 6.519,49 -> 1.792,85975 - 908,73 = 884,12975 (simplified 945,54); reduction 0,00425
        {"7.350,00", "830,51", 0, "0", true, "6.519,49", "6.742,80", L, "884,13", "0", "884,13"},
        {"7.350,01", "830,52", 0, "0", true, "6.519,49", "6.742,81", L, "884,13", "0", "884,13"},
        // legal 9.011,91 -> 2.478,27525 - 908,73 = 1.569,54525 (simplified 1.674,29)
        {"10.000,00", "988,09", 0, "0", true, "9.011,91", "9.392,80", L, "1.569,55", "0", "1.569,55"},
        // legal 2.751,40 x 7,5 % - 182,16 = 24,195; simplified 2.392,80 is exempt
        {"3.000,00", "248,60", 0, "0", true, "2.751,40", "2.392,80", S, "0", "0", "0"},
        // both exempt: the legal deductions stay
        {"2.000,00", "155,69", 0, "0", true, "1.844,31", "1.392,80", L, "0", "0", "0"},
        // alimony: legal 4.358,49 -> 980,66025 - 675,49 = 305,17025; less 179,75
        {"6.000,00", "641,51", 0, "1.000,00", true, "4.358,49", "5.392,80", L, "305,17", "179,75", "125,42"},
    };
    for (const Case& c : cases) Check(c);
}

// A calculation kind the reduction does not apply to shows the choice between the deductions.
TEST(StatutoryIrrf, DependantsAgainstTheSimplifiedDiscount) {
    const std::vector<Case> cases = {
        // one dependant: legal 3.441,81 x 15 % - 394,16 = 122,1115; simplified 3.392,80 -> 508,92 - 394,16
        {"4.000,00", "368,60", 1, "0", false, "3.441,81", "3.392,80", S, "114,76", "0", "114,76"},
        // two: legal 3.252,22 -> 487,833 - 394,16 = 93,673
        {"4.000,00", "368,60", 2, "0", false, "3.252,22", "3.392,80", L, "93,67", "0", "93,67"},
        // where the reduction applies, the whole tax goes up to 312,89
        {"4.000,00", "368,60", 1, "0", true, "3.441,81", "3.392,80", S, "114,76", "114,76", "0"},
        // deductions above the income leave a base of zero
        {"500,00", "37,50", 3, "0", false, "0", "0", L, "0", "0", "0"},
    };
    for (const Case& c : cases) Check(c);
}

TEST(StatutoryIrrf, MonthlyWithholdingOf2025WithoutReduction) {
    // 06/2025, INSS of 2025 on 5.000,00 509,60: legal 4.490,40 -> 1.010,34 - 675,49 = 334,85;
    // simplified 4.392,80 -> 312,89
    Check({"5.000,00", "509,60", 0, "0", false, "4.490,40", "4.392,80", S, "312,89", "0", "312,89"});
}

// Up to the table's minimum (R$ 10,00: Lei 9.430/1996 art. 67) nothing is withheld; above it, all.
TEST(StatutoryIrrf, ATaxUpToTheMinimumIsNotWithheld) {
    const IrrfTable table = test::Irrf202505();
    IrrfTable withoutMinimum = table;
    withoutMinimum.minimumWithheld = Currency();
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"0", "0"}, {"0,01", "0"}, {"9,99", "0"}, {"10,00", "0"}, {"10,01", "10,01"}, {"312,89", "312,89"}};
    for (const auto& [tax, withheld] : cases) {
        SCOPED_TRACE(tax);
        EXPECT_EQ(IrrfWithheld(table, R(tax)), R(withheld));
        EXPECT_EQ(IrrfWithheld(withoutMinimum, R(tax)), R(tax));
    }
}

TEST(StatutoryIrrf, TablesWithoutBandsAreAFault) {
    const IrrfInput input{R("5.000,00"), R("501,51"), 0, R("0"), true};
    IrrfTable noBands = test::Irrf202505();
    noBands.bands.clear();
    EXPECT_THROW(CalculateIrrf(noBands, test::IrrfReduction2026(), input), Error);
    try {
        CalculateIrrf(test::Irrf202505(), IrrfReductionTable{1, 202601, {}}, input);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Redução do IRRF da tabela 1 de 01/2026: não tem faixas; o IRRF não pode ser calculado.");
    }
    // without the reduction, none is needed
    EXPECT_EQ(CalculateIrrf(test::Irrf202505(), {}, {R("5.000,00"), R("501,51"), 0, R("0"), false}).tax, R("312,89"));
}

}  // namespace
}  // namespace
}  // namespace pm
