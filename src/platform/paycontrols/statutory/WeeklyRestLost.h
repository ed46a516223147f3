#pragma once
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"

namespace pm {

// The days an absence of `days` days starting on `first` keeps the employee from work: the days
// from `first` on that are Monday to Saturday and none of `holidays` (a day of rest is no absence).
// A fraction of a day counts as the day: the week was not worked whole.
std::vector<TDateTime_VEK> AbsentDays(const TDateTime_VEK& first, Currency days, const std::vector<TDateTime_VEK>& holidays);

// The paid rest an unjustified absence loses (Lei 605/1949 art. 6): the rest days, Sunday and the
// `holidays`, of each week (Monday to Sunday) in which the employee missed a day of work, each week
// once, whatever month its rest days fall in. `holidays` are the days off by holiday at the
// employee's place and must cover those weeks. A week in which one of `lostBefore` falls (the
// absences of the month before, whose payroll took that week's rest already) is not lost again.
int RestDaysLostToAbsences(const std::vector<TDateTime_VEK>& absences, const std::vector<TDateTime_VEK>& holidays,
                           const std::vector<TDateTime_VEK>& lostBefore = {});

}  // namespace pm
