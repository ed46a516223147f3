#pragma once
#include "platform/core/Currency.h"

namespace pm {

// The paid weekly rest (DSR) on the month's variable pay (overtime, commissions): variable pay /
// working days x rest days (Sundays and holidays), rounded once to cents half up. A month
// without working days throws Error.
Currency DsrOnVariablePay(Currency variablePay, int workingDays, int restDays);

}  // namespace pm
