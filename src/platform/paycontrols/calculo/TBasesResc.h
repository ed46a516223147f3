#pragma once
#include "platform/core/Currency.h"

namespace pm {

// The FGTS bases of a termination in the month, which the normal-payroll screen fills after a run.
struct TBasesResc {
    bool FTemRescisao = false;
    int FCodMotRescESocial = 0;
    Currency FPercMulta40, FPercMulta10;
    Currency FFGTSMes, FFGTSMesAnterior, FSaldoFGTS;

    void pZeraValores() { *this = TBasesResc{}; }
    // The fines on the FGTS of the link (balance + this month + the previous month when owed),
    // each rounded once to cents, half up.
    Currency GetTotalFGTS40() const { return Multa(FPercMulta40); }
    Currency GetTotalFGTS10() const { return Multa(FPercMulta10); }

private:
    Currency Multa(Currency percentual) const {
        return (FSaldoFGTS + FFGTSMes + FFGTSMesAnterior).Percent(percentual, 2, RoundingRule::HalfUp);
    }
};

}  // namespace pm
