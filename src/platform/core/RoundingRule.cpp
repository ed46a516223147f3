/*
 * Divides with truncation, then moves the quotient one step away from zero when the rule and the
 * remainder ask for it.
 */
#include "platform/core/RoundingRule.h"

#include "platform/core/EZeroDivide.h"

namespace pm {

__int128 DivideRounded(__int128 numerator, __int128 denominator, RoundingRule rule) {
    if (denominator == 0) throw EZeroDivide("Divisão por zero");
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    __int128 quotient = numerator / denominator;
    __int128 remainder = numerator % denominator;
    if (remainder < 0) remainder = -remainder;
    // The remainder against the half, without doubling it (2 * remainder could overflow).
    const __int128 rest = denominator - remainder;
    bool away = false;
    switch (rule) {
        case RoundingRule::HalfUp: away = remainder >= rest; break;
        // On a tie the odd quotient moves: 15 / 10 goes from 1 to 2, while 25 / 10 stays at 2.
        case RoundingRule::HalfEven: away = remainder > rest || (remainder == rest && quotient % 2 != 0); break;
        case RoundingRule::Truncate: break;
    }
    // The sign comes from the numerator, as -5 / 10 has quotient 0 and must still give -1 under
    // HalfUp.
    if (away) quotient += numerator < 0 ? -1 : 1;
    return quotient;
}

}  // namespace pm
