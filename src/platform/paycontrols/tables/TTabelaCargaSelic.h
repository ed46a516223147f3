#pragma once
#include "platform/core/Currency.h"

namespace pm {

// The Selic rate of one competence (percent in the month) as the table services publish it.
struct TTabelaCargaSelic {
    int referencia = 0;  // YYYYMM
    Currency taxa;
    bool operator==(const TTabelaCargaSelic&) const = default;
};

}  // namespace pm
