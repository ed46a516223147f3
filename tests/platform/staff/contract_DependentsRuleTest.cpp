#include <gtest/gtest.h>

#include "platform/staff/contract/TDependente.h"
#include "contract_Fixture.h"

namespace pm {
namespace {

using test::D;

TEST(TDependente, SalarioFamiliaCountsChildrenThroughTheMonthTheyTurnFourteenAndTheDisabledAlways) {
    struct Caso {
        TDateTime_VEK nascimento;
        bool invalido;
        TDateTime_VEK data;
        bool conta;
    };
    // The quota ends from the month after the 14th birthday (Decreto 3.048/1999 art. 88 II).
    const Caso casos[] = {
        {D(10, 5, 2012), false, D(9, 5, 2026), true},    // the day before the 14th birthday
        {D(10, 5, 2012), false, D(10, 5, 2026), true},   // on it: the month is owed
        {D(10, 5, 2012), false, D(31, 5, 2026), true},
        {D(10, 5, 2012), false, D(1, 6, 2026), false},   // the month after
        {D(1, 1, 2012), false, D(31, 1, 2026), true},    // turning 14 on the month's first day
        {D(31, 1, 2012), false, D(31, 1, 2026), true},   // ... and on its last day
        {D(31, 1, 2012), false, D(28, 2, 2026), false},
        {D(29, 2, 2012), false, D(28, 2, 2026), true},   // born on 29/02: turns 14 on 01/03
        {D(29, 2, 2012), false, D(31, 3, 2026), false},  // whose month is February's
        {D(10, 5, 1990), true, D(31, 3, 2026), true},    // disabled: no limit
        {D(10, 5, 2026), false, D(31, 3, 2026), false},  // not born yet
        {{}, false, D(31, 3, 2026), false},              // age unknown
    };
    for (const auto& caso : casos) {
        TDependente filho;
        filho.salarioFamilia = true;
        filho.dataNascimento = caso.nascimento;
        filho.invalido = caso.invalido;
        EXPECT_EQ(ContaSalarioFamilia(filho, caso.data), caso.conta)
            << caso.nascimento.ToString() << " on " << caso.data.ToString();
    }
}

TEST(TDependente, EachCountNeedsItsFlagAndTheDateTheDependantWasRegisteredFrom) {
    TDependente dependente;
    dependente.dataNascimento = D(1, 1, 2020);
    dependente.dataEntrada = D(1, 4, 2026);
    EXPECT_FALSE(ContaIRRF(dependente, D(30, 4, 2026))) << "not an IRRF dependant";
    dependente.irrf = true;
    EXPECT_FALSE(ContaIRRF(dependente, D(31, 3, 2026))) << "registered only from April";
    EXPECT_TRUE(ContaIRRF(dependente, D(1, 4, 2026)));
    EXPECT_FALSE(ContaSalarioFamilia(dependente, D(1, 4, 2026))) << "not a salário-família dependant";
}

}  // namespace
}  // namespace pm
