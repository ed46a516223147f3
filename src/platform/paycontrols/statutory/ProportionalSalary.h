#pragma once
#include "platform/core/Currency.h"

namespace pm {

// A monthly salary for `days` of the commercial month: salary / 30 x days, rounded once to cents
// half up (the day count from PaidDaysInMonth).
Currency SalaryForDays(Currency monthlySalary, int days);
// An hourly worker's pay: hours x hourly rate, rounded once to cents half up.
Currency SalaryForHours(Currency hourlyRate, Currency hours);

}  // namespace pm
