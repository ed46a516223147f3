#pragma once

namespace pm {

// How a result that falls between two steps of its target is rounded. Every rounding of money
// names one of these.
enum class RoundingRule {
    HalfUp,    // half away from zero: 0,005 -> 0,01 and -0,005 -> -0,01 (the statutory rule)
    HalfEven,  // half to the even neighbour (banker's): 0,005 -> 0,00 and 0,015 -> 0,02
    Truncate,  // toward zero: 0,009 -> 0,00 and -0,009 -> 0,00
};

// numerator / denominator as an integer rounded by `rule`: the one rounding of the system.
// A zero denominator throws EZeroDivide.
__int128 DivideRounded(__int128 numerator, __int128 denominator, RoundingRule rule);

}  // namespace pm
