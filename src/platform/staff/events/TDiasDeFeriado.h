#pragma once
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/staff/events/HolidayCalendar.h"

namespace pm {

class DbContext;
class TFeriadosMGR;

// The days off by holiday of many employees over the same periods, as TFeriadosMGR's
// GetDiasDeFeriado gives them: each period's holidays and each company's place are read once,
// the employee's union only for a period with union holidays. For one run: what is read is not read again.
class TDiasDeFeriado {
public:
    explicit TDiasDeFeriado(DbContext& db);
    ~TDiasDeFeriado();
    TDiasDeFeriado(const TDiasDeFeriado&) = delete;
    TDiasDeFeriado& operator=(const TDiasDeFeriado&) = delete;

    // The days off by holiday at the employee's place (his company's city and state and his union
    // at the competence of `first`; the company's alone when `employee` is 0) from `first` to
    // `last`, in date order, each once.
    std::vector<TDateTime_VEK> Dias(int company, int employee, const TDateTime_VEK& first, const TDateTime_VEK& last);

private:
    std::unique_ptr<TFeriadosMGR> feriados_;
    std::map<std::pair<TDateTime_VEK, TDateTime_VEK>, std::vector<THoliday>> periodos_;
    std::map<std::pair<int, int>, THolidayPlace> locais_;  // company and competence
};

}  // namespace pm
