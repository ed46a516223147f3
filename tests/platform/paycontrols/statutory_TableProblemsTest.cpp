/*
 * Checks the messages TableProblems gives for each kind of statutory table, from the official
 * tables, which have none, to copies damaged field by field. Each test starts from a good table or
 * a small literal, breaks chosen values and expects the full list of messages. ElementsAre fixes
 * their number and order as well as their text, so changing the sequence of the checks breaks
 * these tests even when the same problems are found.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/paycontrols/statutory/TableProblems.h"
#include "statutory_OfficialTables.h"

namespace pm {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using test::R;

TEST(StatutoryTableProblems, TheOfficialTablesHaveNone) {
    EXPECT_THAT(TableProblems(test::Inss2026()), IsEmpty());
    EXPECT_THAT(TableProblems(test::Inss2025()), IsEmpty());
    EXPECT_THAT(TableProblems(test::Irrf202505()), IsEmpty());
    EXPECT_THAT(TableProblems(test::IrrfReduction2026()), IsEmpty());
    EXPECT_THAT(TableProblems(test::SalarioFamilia2026()), IsEmpty());
}

TEST(StatutoryTableProblems, Inss) {
    InssTable swapped = test::Inss2026();
    // Limits 2 and 3 become 4.354,27 and 2.902,84. Band 4 is still above band 3, so only one pair
    // is out of order.
    std::swap(swapped.bands[1].limit, swapped.bands[2].limit);
    EXPECT_THAT(TableProblems(swapped),
                ElementsAre("Tabela de INSS 1 de 01/2026: a faixa 3 (2.902,84) não é maior que a faixa 2 (4.354,27)."));

    InssTable wrong = test::Inss2026();
    // A negative first limit is still below band 2, so it is reported once, for its sign, and not
    // for its order.
    wrong.bands[0].limit = R("-1.621,00");
    wrong.bands[1].rate = R("120");
    // Deductions have four decimals, so this one is shown as -24,3150, while limits and rates are
    // shown with two.
    wrong.bands[1].deduction = R("-24,315");
    wrong.bands[2].rate = R("-0,5");
    // Equal to the limit of band 3: limits must strictly increase, so a repeated one is a problem
    // too.
    wrong.bands[3].limit = R("4.354,27");
    EXPECT_THAT(TableProblems(wrong),
                ElementsAre("Tabela de INSS 1 de 01/2026: o limite da faixa 1 (-1.621,00) é negativo.",
                            "Tabela de INSS 1 de 01/2026: a alíquota da faixa 2 (120,00 %) não está entre 0 e 100 %.",
                            "Tabela de INSS 1 de 01/2026: a parcela a deduzir da faixa 2 (-24,3150) é negativa.",
                            "Tabela de INSS 1 de 01/2026: a alíquota da faixa 3 (-0,50 %) não está entre 0 e 100 %.",
                            "Tabela de INSS 1 de 01/2026: a faixa 4 (4.354,27) não é maior que a faixa 3 (4.354,27)."));

    // The heading is built from the table's own code and competence: 2 and 202502 give "2 de
    // 02/2025".
    EXPECT_THAT(TableProblems(InssTable{2, 202502, {}}), ElementsAre("Tabela de INSS 2 de 02/2025: não tem faixas."));
}

TEST(StatutoryTableProblems, Irrf) {
    IrrfTable wrong = test::Irrf202505();
    wrong.perDependant = R("-189,59");
    // Equal to the lower bound of band 2. IRRF bands are ordered by where they start, INSS bands
    // by where they end.
    wrong.bands[2].lower = R("2.826,66");
    wrong.bands[3].rate = R("275");
    // The rate of band 4 comes before the order of band 3: the values of all the bands are
    // reported first, and only then their sequence.
    EXPECT_THAT(TableProblems(wrong),
                ElementsAre("Tabela de IRRF 1 de 05/2025: o valor por dependente (-189,59) é negativo.",
                            "Tabela de IRRF 1 de 05/2025: a alíquota da faixa 4 (275,00 %) não está entre 0 e 100 %.",
                            "Tabela de IRRF 1 de 05/2025: a faixa 3 (2.826,66) não é maior que a faixa 2 (2.826,66)."));

    IrrfTable empty = test::Irrf202505();
    empty.bands.clear();
    // Having no bands does not stop the checks of the table's own values, so both problems are
    // listed.
    empty.simplifiedDiscount = R("-607,20");
    EXPECT_THAT(TableProblems(empty),
                ElementsAre("Tabela de IRRF 1 de 05/2025: o desconto simplificado (-607,20) é negativo.",
                            "Tabela de IRRF 1 de 05/2025: não tem faixas."));
}

TEST(StatutoryTableProblems, IrrfReduction) {
    IrrfReductionTable wrong = test::IrrfReduction2026();
    wrong.bands[0].amount = R("-312,89");
    wrong.bands[1].upTo = R("5.000,00");
    // The index is kept in millionths, so this is 1,331450, above the maximum of 1.
    wrong.bands[1].indexMillionths = 1'331'450;
    EXPECT_THAT(TableProblems(wrong),
                ElementsAre("Redução do IRRF da tabela 1 de 01/2026: a redução da faixa 1 (-312,89) é negativa.",
                            "Redução do IRRF da tabela 1 de 01/2026: o índice da faixa 2 (1,331450) não está entre 0 e 1.",
                            "Redução do IRRF da tabela 1 de 01/2026: a faixa 2 (5.000,00) não é maior que a faixa 1 (5.000,00)."));
}

TEST(StatutoryTableProblems, SalarioFamilia) {
    // The quota of band 2 is valid, so that band is reported only for its limit, which is below
    // 1.980,38.
    SalarioFamiliaTable wrong{202601, {{1, R("1.980,38"), R("-67,54")}, {2, R("1.000,00"), R("10,00")}}};
    EXPECT_THAT(TableProblems(wrong),
                ElementsAre("Tabela de salário-família de 01/2026: a cota da faixa 1 (-67,54) é negativa.",
                            "Tabela de salário-família de 01/2026: a faixa 2 (1.000,00) não é maior que a faixa 1 (1.980,38)."));
    EXPECT_THAT(TableProblems(SalarioFamiliaTable{202601, {}}),
                ElementsAre("Tabela de salário-família de 01/2026: não tem faixas."));
}

}  // namespace
}  // namespace pm
