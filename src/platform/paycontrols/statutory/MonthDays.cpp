/*
 * Counts the days of a month covered by an employment, either on the commercial month or on the
 * calendar. Both counts start from the same clipped period, with both ends included, and give zero
 * when it is empty.
 */
#include "platform/paycontrols/statutory/MonthDays.h"

#include <algorithm>

namespace pm {

namespace {

struct Covered {
    TDateTime_VEK first;
    TDateTime_VEK last;
    bool Empty() const { return first > last; }
};

Covered CoveredInMonth(const TReferencia_VEK& month, const TDateTime_VEK& admission, const TDateTime_VEK& termination) {
    // Starts from the whole month; an empty admission or termination leaves its end untouched, and
    // dates outside the month can leave first after last.
    Covered covered{month.GetPriDiaToDate(), month.GetUltDiaToDate()};
    if (!admission.IsEmpty()) covered.first = std::max(covered.first, admission);
    if (!termination.IsEmpty()) covered.last = std::min(covered.last, termination);
    return covered;
}

}  // namespace

int PaidDaysInMonth(const TReferencia_VEK& month, const TDateTime_VEK& admission, const TDateTime_VEK& termination,
                    int absenceDays) {
    const Covered covered = CoveredInMonth(month, admission, termination);
    if (covered.Empty()) return 0;
    const int first = std::min(covered.first.Day(), kCommercialMonthDays);
    // The month's last day counts as the commercial one, so a whole February is paid like any
    // other month. Capping the first day likewise keeps an admission on the 31st from giving zero
    // days.
    const int last = covered.last.IsLastDayOfMonth() ? kCommercialMonthDays : covered.last.Day();
    // From the 10th to the 19th with 2 absences: 19 - 10 + 1 - 2 = 8; excess absences stop at
    // zero.
    return std::max(0, last - first + 1 - absenceDays);
}

int CalendarDaysInMonth(const TReferencia_VEK& month, const TDateTime_VEK& admission, const TDateTime_VEK& termination) {
    const Covered covered = CoveredInMonth(month, admission, termination);
    return covered.Empty() ? 0 : covered.last - covered.first + 1;
}

}  // namespace pm
