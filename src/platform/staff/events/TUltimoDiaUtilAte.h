#pragma once
#include <unordered_map>
#include <vector>

#include "platform/core/TDateTime_VEK.h"
#include "platform/staff/events/HolidayCalendar.h"

namespace pm {

class DbContext;

// The latest day the banks open up to a date at each employee's place
// (TFeriadosMGR::GetUltimoDiaUtilAte), for a run over many employees: the holidays before the
// date are read once per date and a company's city and state and its employees' unions once per
// company; only the last company is kept, so that what is held does not grow past it.
class TUltimoDiaUtilAte {
public:
    explicit TUltimoDiaUtilAte(DbContext& db) : db_(db) {}

    TDateTime_VEK Data(int empresa, int colaborador, const TDateTime_VEK& data);

private:
    DbContext& db_;
    TDateTime_VEK data_;
    std::vector<THoliday> feriados_;
    int empresa_ = 0;
    THolidayPlace localEmpresa_;
    std::unordered_map<int, int> sindicatos_;  // by employee
};

}  // namespace pm
