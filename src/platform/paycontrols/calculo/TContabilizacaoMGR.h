#pragma once
#include "platform/core/Currency.h"

namespace pm {

class TVerbasCalc;

// The accounting preview of the calculations of a run: the company's expense (earnings) on the
// debit side; what it owes the employees (net pay) and withholds for others (deductions) on the
// credit side. Informative items post nothing.
class TContabilizacaoMGR {
public:
    void ClearContabilizacao() { FValor_Debito = FValor_Credito = Currency(); }
    void Contabiliza(const TVerbasCalc& verbas);
    bool Debito_Credito_Lote_OK() const { return FValor_Debito == FValor_Credito; }

    Currency FValor_Debito;
    Currency FValor_Credito;
};

}  // namespace pm
