#include "platform/paycontrols/statutory/WeeklyRestLost.h"

#include <algorithm>
#include <set>

namespace pm {
namespace {

constexpr int kDomingo = 1;

bool Feriado(const TDateTime_VEK& day, const std::vector<TDateTime_VEK>& holidays) {
    return std::find(holidays.begin(), holidays.end(), day) != holidays.end();
}

bool Descanso(const TDateTime_VEK& day, const std::vector<TDateTime_VEK>& holidays) {
    return day.GetDiaDaSemana() == kDomingo || Feriado(day, holidays);
}

// The Monday of the day's week (Monday to Sunday).
TDateTime_VEK Segunda(const TDateTime_VEK& day) {
    const int semana = day.GetDiaDaSemana();  // 1 Sunday .. 7 Saturday
    return day.AddDays(semana == kDomingo ? -6 : 2 - semana);
}

}  // namespace

std::vector<TDateTime_VEK> AbsentDays(const TDateTime_VEK& first, Currency days, const std::vector<TDateTime_VEK>& holidays) {
    std::vector<TDateTime_VEK> absent;
    if (first.IsEmpty() || days.Sign() <= 0) return absent;
    const int64_t whole = days.IntegerPart() + (days.RoundTo(0, RoundingRule::Truncate) == days ? 0 : 1);
    for (TDateTime_VEK day = first; static_cast<int64_t>(absent.size()) < whole; day = day.AddDays(1))
        if (!Descanso(day, holidays)) absent.push_back(day);
    return absent;
}

int RestDaysLostToAbsences(const std::vector<TDateTime_VEK>& absences, const std::vector<TDateTime_VEK>& holidays,
                           const std::vector<TDateTime_VEK>& lostBefore) {
    const auto semanas = [&](const std::vector<TDateTime_VEK>& days) {
        std::set<TDateTime_VEK> mondays;
        for (const TDateTime_VEK& day : days)
            if (!day.IsEmpty() && !Descanso(day, holidays)) mondays.insert(Segunda(day));
        return mondays;
    };
    std::set<TDateTime_VEK> weeks = semanas(absences);
    for (const TDateTime_VEK& monday : semanas(lostBefore)) weeks.erase(monday);
    int lost = 0;
    for (const TDateTime_VEK& monday : weeks)
        for (int i = 0; i < 7; ++i) lost += Descanso(monday.AddDays(i), holidays) ? 1 : 0;
    return lost;
}

}  // namespace pm
