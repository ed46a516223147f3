#pragma once
#include <optional>
#include <vector>

#include "platform/core/Currency.h"

namespace pm {

class TVerbasCalc;
struct TVerbaCalc;

// What a month's verbas deduct for consigned loans (the deductions of the consigned classification).
Currency DescontoConsignado(const std::vector<TVerbaCalc>& verbas);
Currency DescontoConsignado(const TVerbasCalc& verbas);
// What that deduction pays of each consigned instalment due in the month, taken in the order the
// loans were taken: each up to its amount (one without an amount takes what is left), zero at
// least; what the pay did not reach stays unpaid.
std::vector<Currency> DistribuiDescontoConsignado(Currency descontado, const std::vector<std::optional<Currency>>& parcelas);

}  // namespace pm
