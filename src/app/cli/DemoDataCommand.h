#pragma once
#include <iosfwd>
#include <string>

#include "platform/core/TReferencia_VEK.h"
#include "platform/db/ConnectionSettings.h"

namespace pm::cli {

// `paymodule demo-data`: creates the embedded database file when there is none (it takes its name only
// once whole, demo company included), or brings the database up to date (migrations and statutory
// tables) as `db upgrade` does, then writes the demo company with `employees` employees for the
// competence "MM/YYYY" (empty: the current month), all in one transaction that waits for a row
// another workstation holds only up to the settings' lock timeout. Error with a clear message for bad
// options, an unreachable database, a held row or a demo company already there (nothing is written then).
// The demo company's size when nobody says.
constexpr int kColaboradoresDemo = 40;

// The demo month of "MM/YYYY" (empty: the current month); Error for a text that is none.
TReferencia_VEK CompetenciaDemonstracao(const std::string& competence);

void DemoData(const ConnectionSettings& settings, int employees, const std::string& competence, std::ostream& out);

}  // namespace pm::cli
