#include "platform/paycontrols/statutory/ExactAmount.h"

namespace pm {

ExactAmount& ExactAmount::Add(Currency amount) {
    scaled_ += amount * kExtraScale;
    return *this;
}

ExactAmount& ExactAmount::Subtract(Currency amount) {
    scaled_ -= amount * kExtraScale;
    return *this;
}

ExactAmount& ExactAmount::AddPercent(Currency value, Currency rate) {
    // value x rate / 100 in ten-thousandths is raw x rate.raw / 10^6: exactly raw x rate.raw here.
    scaled_ += value * rate.Raw();
    return *this;
}

ExactAmount& ExactAmount::SubtractMillionths(Currency value, int64_t millionths) {
    scaled_ -= value * millionths;
    return *this;
}

Currency ExactAmount::RoundTo(int decimals, RoundingRule rule) const {
    return scaled_.DividedBy(kExtraScale, decimals, rule);
}

}  // namespace pm
