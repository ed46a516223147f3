#pragma once
#include <array>

#include "platform/core/Currency.h"

namespace pm {

class DbContext;

// The employee's night hours of a month. No work-schedule register keeps them, so they are read
// from the stored normal payroll of the month: the quantities of its night-premium pay items.
class TQHDiasMGR {
public:
    // Three figures in decimal hours, all the payroll's night hours (zero when the month has no
    // stored payroll or no night premium); `horasRelogio`: the company keeps hour quantities in
    // clock notation (7.20 is 7 h 20 min).
    static std::array<Currency, 3> GetHorasNoturnas(DbContext& db, int empresa, int colaborador, int anoMes, bool horasRelogio);
};

}  // namespace pm
