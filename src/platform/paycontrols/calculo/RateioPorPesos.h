#pragma once
#include <vector>

#include "platform/core/Currency.h"

namespace pm {

// Splits an amount in cents over weights (percentages, or any proportion; all zero splits
// evenly): each share is rounded once to cents, half up, and the last takes what is left, so the
// shares always add up to the amount.
std::vector<Currency> RateiaPorPesos(Currency total, const std::vector<Currency>& pesos);

}  // namespace pm
