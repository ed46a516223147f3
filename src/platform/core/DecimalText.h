#pragma once
#include <cstdint>
#include <string>

namespace pm {

// The exact number raw / 10^rawDecimals in Brazilian form with exactly `decimals` decimals, both
// 0 to 18, rounded half up: "1.234.567,89", "-1.234,50", "0,000000"; `thousands` false leaves
// the dots out ("1234567,89"). A value that rounds to zero has no sign.
std::string FormatDecimal(int64_t raw, int rawDecimals, int decimals, bool thousands = true);

}  // namespace pm
