#pragma once
#include "platform/core/Currency.h"

namespace pm {

// The bases and taxes the calculation screens show on their bases panels, filled from the
// engine after each run.
struct TBasesFolha {
    Currency FSalarioBase;
    Currency FBaseINSSN, FValorINSSN, FBaseINSSFeFol, FValorINSSFeFol;
    Currency FBaseINSS13, FValorINSS13, FBaseIR13, FValorIR13;
    Currency FBaseFGTS13, FValorFGTS13, FBaseFGTSN, FBaseFGTSFer, FValorFGTSN, FBaseFGTSFeFol, FValorFGTSFeFol,
        FValorFGTSFer;
    Currency FBaseIRN, FBaseIRFer, FValorIRN, FValorIRFer;
    Currency FBaseSalFam, FValorSalFam, FBaseRais;
    Currency FDebito, FCredito;
    Currency FValorDepN, FValorDepFer, FValorDep13;
    Currency FBaseIRBruta, FValorIRBruto, FReducaoIR, FBaseIR13Bruta, FValorIR13Bruto, FReducaoIR13;
    // The IR of the other vacations paid in the month ("Outras férias").
    Currency FBaseIROut, FValorIROut;

    void ZeraBasesFolha() { *this = TBasesFolha{}; }
};

}  // namespace pm
