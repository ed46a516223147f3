#include "platform/staff/events/HolidayCalendar.h"

#include <algorithm>

#include "platform/staff/managers/DataPagamentoFolha.h"

namespace pm {
namespace {

// Checked in the order union, company, city, state: the first code a holiday carries says whose it is.
bool AppliesAt(const THoliday& holiday, const THolidayPlace& place) {
    if (holiday.bank) return false;
    if (holiday.unionCode > 0) return holiday.unionCode == place.unionCode;
    if (holiday.company > 0) return holiday.company == place.company;
    if (holiday.city > 0) return holiday.city == place.city;
    if (holiday.state > 0) return holiday.state == place.state;
    return true;
}

}  // namespace

bool IsFeriado(const std::vector<THoliday>& holidays, const TDateTime_VEK& date, const THolidayPlace& place) {
    return std::any_of(holidays.begin(), holidays.end(), [&](const THoliday& holiday) {
        return holiday.date == date && AppliesAt(holiday, place);
    });
}

std::vector<TDateTime_VEK> GetDiasDeFeriado(const std::vector<THoliday>& holidays, const THolidayPlace& place) {
    std::vector<TDateTime_VEK> dates;
    for (const auto& holiday : holidays)
        if (AppliesAt(holiday, place)) dates.push_back(holiday.date);
    std::sort(dates.begin(), dates.end());
    dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
    return dates;
}

TDateTime_VEK GetUltimoDiaUtil(const std::vector<THoliday>& holidays, const TDateTime_VEK& date,
                               const THolidayPlace& place) {
    return UltimoDiaUtilBancario(date, GetDiasDeFeriado(holidays, place));
}

TDateTime_VEK GetQuintoDiaUtil(const std::vector<THoliday>& holidays, const TReferencia_VEK& month,
                               const THolidayPlace& place) {
    return QuintoDiaUtilPagamento(month, GetDiasDeFeriado(holidays, place));
}

}  // namespace pm
