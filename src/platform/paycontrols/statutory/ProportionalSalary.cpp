#include "platform/paycontrols/statutory/ProportionalSalary.h"

#include "platform/paycontrols/statutory/MonthDays.h"

namespace pm {

Currency SalaryForDays(Currency monthlySalary, int days) {
    return monthlySalary.Prorated(days, kCommercialMonthDays, 2, RoundingRule::HalfUp);
}

Currency SalaryForHours(Currency hourlyRate, Currency hours) {
    return hourlyRate.MultipliedBy(hours, 2, RoundingRule::HalfUp);
}

}  // namespace pm
