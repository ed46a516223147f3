#pragma once
#include "platform/core/Currency.h"
#include "platform/paycontrols/statutory/SalarioFamiliaTable.h"

namespace pm {

struct SalarioFamiliaInput {
    // The remuneration of the whole month, as it would be due without absences or the proportion
    // of admission and termination: it decides the right to the quota.
    Currency remuneration;
    int eligibleChildren = 0;
    // Calendar days of the month the company pays the quota for (CalendarDaysInMonth in the
    // month of admission or termination) and the days of the month; equal in any other month.
    int daysPaid = 30;
    int daysOfMonth = 30;
};

struct SalarioFamiliaQuotas {
    int band = 0;            // order of the band the remuneration falls in; 0: none, no quota
    Currency quotaPerChild;  // the band's quota, in proportion to the days paid
    Currency total;          // quotaPerChild x eligible children
};

// The quotas of the month: the first band whose limit the remuneration does not exceed gives its
// quota per eligible child; in a month paid in part, quota x days paid / days of the month,
// rounded once to cents half up, per child. Days paid outside 0 to the days of the month throw
// Error.
SalarioFamiliaQuotas CalculateSalarioFamilia(const SalarioFamiliaTable& table, const SalarioFamiliaInput& input);

}  // namespace pm
