#pragma once
#include <cstdint>

namespace pm {

// An exact number with more than four decimals (NUMERIC(18,6) and the like): raw * 10^scale.
struct DbDecimal {
    int64_t raw = 0;
    int scale = 0;  // negative: number of decimals
    bool operator==(const DbDecimal&) const = default;
};

}  // namespace pm
