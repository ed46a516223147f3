#pragma once
#include <optional>
#include <vector>

#include "platform/core/TDateTime_VEK.h"
#include "platform/staff/events/HolidayCalendar.h"

namespace pm {

// The payment date proposed for a row of the IR record sheet typed by hand, by the position of its
// kind in the entry's list, the company's payment option (1: within the month; any other: by the
// fifth working day of the next month) and the row's competence (YYYYMM):
//   normal payroll     the last working day of the month (Monday to Friday, no holiday), or the
//                      fifth day of the next month counted Monday to Saturday, holidays left out
//                      (CLT art. 459 §1; the fifth day may be a Saturday)
//   salary advance     day 15 of the month, or day 20
//   13th advance       30 November of the year (Lei 4.749/65)
//   13th salary        20 December of the year
// No date for the other kinds. `feriados` must cover the month concerned; `local` tells which of
// them are days off for the employee (city, state, union).
std::optional<TDateTime_VEK> DataPagamentoFichaIR(int posicaoTipo, int opcaoPagamento, int competencia,
                                                  const std::vector<THoliday>& feriados, const THolidayPlace& local);

// The month whose holidays DataPagamentoFichaIR reads: the competence, or the next one for a
// normal payroll paid in the following month; 0 when it reads none.
int MesFeriadosFichaIR(int posicaoTipo, int opcaoPagamento, int competencia);

}  // namespace pm
