#pragma once
#include <cstdint>

#include "platform/core/Currency.h"

namespace pm {

// An amount built exactly from plain amounts, percentages of values and values times a
// six-decimal index, so that a statutory figure made of several terms (the shares of the INSS
// bands, base x rate - deduction) is rounded once, at the end, to its target.
class ExactAmount {
public:
    ExactAmount() = default;
    explicit ExactAmount(Currency amount) { Add(amount); }

    ExactAmount& Add(Currency amount);
    ExactAmount& Subtract(Currency amount);
    // + value x rate / 100 (rate 7,5 is 7,5 %).
    ExactAmount& AddPercent(Currency value, Currency rate);
    // - value x millionths / 1.000.000 (133145 is the index 0,133145).
    ExactAmount& SubtractMillionths(Currency value, int64_t millionths);

    Currency RoundTo(int decimals, RoundingRule rule) const;

private:
    // Terms of 4 decimals times factors of 6 decimals (a 4-decimal rate over 100, or an index)
    // have 10 decimals: held as a Currency counting 10^-10, i.e. scaled by 10^6. Its range
    // (R$ 922 million) is beyond any payroll amount; leaving it throws EOverflowError.
    static constexpr int64_t kExtraScale = 1'000'000;
    Currency scaled_;
};

}  // namespace pm
