#pragma once
#include <string>
#include <vector>

#include "platform/core/TDateTime_VEK.h"
#include "platform/core/TReferencia_VEK.h"

namespace pm {

// A holiday on a date, as SP_TFERIADOS lists it. It is the union's when `unionCode` is set, else
// the company's when `company` is, else the city's, else the state's, else national.
struct THoliday {
    TDateTime_VEK date;
    int unionCode = 0;
    int company = 0;
    int city = 0;
    int state = 0;
    bool bank = false;  // a bank holiday: the banks close, the employees work
    std::string description;
};

// Where an employee works, which decides the holidays he has off.
struct THolidayPlace {
    int company = 0;
    int city = 0;
    int state = 0;
    int unionCode = 0;  // 0: the holidays of no union
};

// The date is a day off by holiday at the place: a union holiday of the employee's union, a
// holiday of the company's city or state, a national holiday, or a yearly holiday of the company.
// A bank holiday is a working day.
bool IsFeriado(const std::vector<THoliday>& holidays, const TDateTime_VEK& date, const THolidayPlace& place);
// The dates among `holidays` that are days off at the place, in date order, each once.
std::vector<TDateTime_VEK> GetDiasDeFeriado(const std::vector<THoliday>& holidays, const THolidayPlace& place);

// The latest day not after `date` that is Monday to Friday and no holiday at the place: a payment
// must fall on a day the banks open. `holidays` must cover the days searched.
TDateTime_VEK GetUltimoDiaUtil(const std::vector<THoliday>& holidays, const TDateTime_VEK& date,
                               const THolidayPlace& place);

// The fifth working day of the month: counting from its first day the days Monday to Saturday
// that are no holiday, the fifth; a Saturday gives way to the last working day before it.
TDateTime_VEK GetQuintoDiaUtil(const std::vector<THoliday>& holidays, const TReferencia_VEK& month,
                               const THolidayPlace& place);

}  // namespace pm
