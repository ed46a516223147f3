#pragma once
#include <filesystem>
#include <iosfwd>

namespace pm {
class DbContext;
struct TDemoEmpresa;
}  // namespace pm

namespace pm::cli {

// The demo month's eSocial events, asked of the event generators as a clerk asks them, in one
// transaction: the company's table events (S-1000 employer, S-1005 establishments, S-1010 the
// rubricas its stored payroll of the month pays, S-1020 lotações, S-1070 processes), then for
// every worker with a stored normal payroll of the month his remuneration (S-1200) and his payments
// (S-1210); the termination (S-2299) is the one the termination's calculation asked when it was
// saved. Each generator validates its event against the official schema; the month's events of the
// log are then written as XML files into `pasta` (created when missing; the event files of an
// earlier demo there are replaced), one line per event kind
// printed with the count and the folder. Error, with nothing written, when a generator names an
// inconsistency or an event broke its schema: each line names the event, the worker and the
// problem.
void DemoESocial(DbContext& db, const TDemoEmpresa& demo, const std::filesystem::path& pasta, std::ostream& out);

}  // namespace pm::cli
