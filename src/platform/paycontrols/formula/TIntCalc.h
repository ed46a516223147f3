#pragma once
#include "platform/core/Currency.h"

namespace pm {

class IResolvedorFormula;
class TFormula;

// The formula interpreter of the payroll engine: evaluates compiled formulas against the
// variables and pay items of one calculation. No I/O of its own; what it reads comes from the
// resolver. Stateless besides the resolver, so one interpreter serves every formula of an employee.
class TIntCalc {
public:
    explicit TIntCalc(IResolvedorFormula& resolvedor) : resolvedor_(resolvedor) {}

    // Every intermediate result keeps the 4 decimals of Currency: each product and quotient is
    // computed exactly and rounded once to 4 decimals, half up. Throws EFormulaError, naming the
    // formula and the position, for an unknown variable or pay item, a division by zero, a result
    // out of range or a bad function argument; the resolver's own exceptions pass unchanged.
    Currency Avaliar(const TFormula& formula) const;

private:
    IResolvedorFormula& resolvedor_;
};

}  // namespace pm
