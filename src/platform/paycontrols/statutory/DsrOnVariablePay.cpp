/*
 * Prorates the variable pay in one step, after refusing a zero or negative divisor.
 */
#include "platform/paycontrols/statutory/DsrOnVariablePay.h"

#include <fmt/format.h>

#include "platform/core/Error.h"

namespace pm {

Currency DsrOnVariablePay(Currency variablePay, int workingDays, int restDays) {
    if (workingDays <= 0) throw Error(fmt::format("DSR sobre {} dias úteis: o mês precisa de dias úteis.", workingDays));
    // 1.000,00 with 26 working and 4 rest days gives 153,85.
    return variablePay.Prorated(restDays, workingDays, 2, RoundingRule::HalfUp);
}

}  // namespace pm
