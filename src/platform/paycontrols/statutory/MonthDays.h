#pragma once
#include "platform/core/TDateTime_VEK.h"
#include "platform/core/TReferencia_VEK.h"

namespace pm {

// The commercial month of salary: every month is 30 days.
inline constexpr int kCommercialMonthDays = 30;

// Days of a month that a contract covers. An empty admission or termination, or one outside the
// month, leaves that end of the month whole; a contract that does not reach the month covers 0.

// Days of salary in the commercial month of 30 days, less `absenceDays`, never below zero. A
// whole month is 30 days, February too. Admission on day d pays 30 - (d - 1) days (the 16th pays
// 15 in every month; the 31st counts as the 30th and pays 1). Termination pays up to its day,
// the day included, and on the month's last day pays up to the 30th (the 31st and 28/02 of a
// common year pay 30). Admission and termination in the same month: from the one to the other.
int PaidDaysInMonth(const TReferencia_VEK& month, const TDateTime_VEK& admission, const TDateTime_VEK& termination,
                    int absenceDays = 0);

// Calendar days covered, both ends included (admission on 13/03 covers 19 days of March).
int CalendarDaysInMonth(const TReferencia_VEK& month, const TDateTime_VEK& admission, const TDateTime_VEK& termination);

}  // namespace pm
