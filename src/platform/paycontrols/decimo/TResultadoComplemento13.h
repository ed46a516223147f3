#pragma once
#include "platform/core/Currency.h"

namespace pm {

// One calculated complement of the 13th salary: the year's 13th calculated again with what came
// after it was paid (the variable pay of December ...), less what the paid 13th already held.
struct TResultadoComplemento13 {
    int referenciaPaga = 0;  // the month the 13th was paid in
    // The 13th as paid.
    Currency bruto13, inss13, ir13;
    // The 13th of the year in full: the paid one with the complement.
    Currency brutoTotal, baseInssTotal, inssTotal, baseIrTotal, irTotal;
    Currency deducaoDependentes;
    // The complement: the difference of the gross and of its taxes.
    Currency salario, medias;  // the difference by its items
    Currency diferenca;        // salario + medias: the FGTS base
    Currency inss, ir;
    Currency baseFgts, fgts;
    Currency liquido;
};

}  // namespace pm
