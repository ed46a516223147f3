#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/db/ConnectionSettings.h"

namespace pm {
class THostContext;
struct TDemoEmpresa;
}  // namespace pm

namespace pm::cli {

// A file the demo wrote: what it is and where.
struct TDocumentoDemo {
    std::string descricao;
    std::filesystem::path arquivo;
};

// The month's documents after its payroll, each by its own screen run unattended with the values a
// clerk types, into `pasta` (created when missing): the payroll's mirror and summary, the GPS
// (payment code 2100) due on the 20th of the next month, the DARF of the IRRF (561) of the month
// the payroll is paid in, due on the 20th after it (each the banks' working day before when they
// close), the SEFIP file (collection code 115), the accruals of the 13th salary and of vacations
// with their reports, and the termination's TRCT and GRRF report. Each run's occurrences are
// printed under its title; Error, naming the document, when a run records an error, does not
// finish or writes nothing. Answers the files written, in that order.
std::vector<TDocumentoDemo> DocumentosDoMes(const ConnectionSettings& settings, THostContext& host, const TDemoEmpresa& demo,
                                            const std::filesystem::path& pasta, std::ostream& out);

}  // namespace pm::cli
