#pragma once
#include <cstdint>

namespace pm {

// An exact number with more than four decimals (NUMERIC(18,6) and the like): raw * 10^scale.
struct DbDecimal {
    int64_t raw = 0;
    int scale = 0;  // negative: number of decimals
    bool operator==(const DbDecimal&) const = default;
};

// 10^n for the shifts between scales, n from 0 to 18 (the digits of an int64).
inline constexpr int64_t kDecimalPow10[] = {1,
                                            10,
                                            100,
                                            1000,
                                            10000,
                                            100000,
                                            1000000,
                                            10000000,
                                            100000000,
                                            1000000000,
                                            10000000000,
                                            100000000000,
                                            1000000000000,
                                            10000000000000,
                                            100000000000000,
                                            1000000000000000,
                                            10000000000000000,
                                            100000000000000000,
                                            1000000000000000000};

}  // namespace pm
