#pragma once
#include <iosfwd>
#include <string>

#include "platform/db/ConnectionSettings.h"

namespace pm {
class THostContext;
}

namespace pm::cli {

// `paymodule demo`: the demo database created or brought up to date, the demo company written when
// the database lacks it, the month's worksheet entries written when the month has none (overtime,
// absences, a commission, an alimony deduction and a consigned-loan instalment), the company's
// normal payroll of the month calculated by "Cálculo da folha normal geral" run unattended
// (replacing the month's stored calculation), then the stored result printed per employee and in
// total, then the month's pay slips written by "Recibo de salário" run unattended, as one PDF and
// as one PDF per employee, into `pastaRecibos` (empty: the folder "recibos" beside the database
// file), with the time taken and where the database and the slips are. The month is `competence`
// ("MM/YYYY"), else the one the demo company was written for (a new one: the current month).
// Error when the calculation or the slips record errors or do not finish.
void DemoMonth(const ConnectionSettings& settings, THostContext& host, const std::string& competence,
               const std::string& pastaRecibos, std::ostream& out);

}  // namespace pm::cli
