#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "PayrollBench.h"
#include "platform/ui/TApplication.h"

namespace pm {
class TfrPadraoCalculo_Geral;
}  // namespace pm

namespace pm::bench {

// A general run through its screen, run unattended as a task runs it (the company checks, the
// batches, the audit) over a demo database: `abre` makes the screen with its fields filled,
// `gravados` counts, grouped by company, the rows the run stored for the competence (its one
// parameter), for the commits of the batch rule of `porLote` rows.
struct GeneralRun {
    int competencia = kCompetencia;
    std::function<pm::TfrPadraoCalculo_Geral*(pm::TApplication&)> abre;
    std::string gravados;
    // The rows the run's batch rule commits together (its maximum + 1).
    int porLote = 31;
    // What the run works on, when not a demo company (PayrollBench.h).
    BaseMaker base;
};

PayrollRun RunGeneral(const std::filesystem::path& database, const GeneralRun& run);

// PayrollBenchMain over RunGeneral.
int GeneralBenchMain(int argc, char** argv, const char* program, const char* what, const GeneralRun& run);

}  // namespace pm::bench
