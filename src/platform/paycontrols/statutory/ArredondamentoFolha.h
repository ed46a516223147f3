#pragma once
#include "platform/core/RoundingRule.h"

namespace pm {

// The payroll's one rounding rule: every amount of a pay item, base and tax is rounded once, to
// cents, half away from zero, as the statutory tables and the slips count it.
inline constexpr RoundingRule kArredondamento = RoundingRule::HalfUp;
inline constexpr int kCentavos = 2;

}  // namespace pm
