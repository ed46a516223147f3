#pragma once
#include <filesystem>
#include <functional>

#include "BenchTiming.h"

namespace pm {
class Attachment;
class Transaction;
}

namespace pm::bench {

constexpr int kCompetencia = 202603;

// One run of the month's normal payroll over a demo database.
struct PayrollRun {
    Timing timing;
    double peakMb = 0;   // the process's resident high-water mark over the run
    double startMb = 0;  // resident when the run started (the floor's rows of earlier rounds among it)
    double endMb = 0;    // resident once the run's objects and its connection are gone (set by the bench)
    int calculated = 0;
    int inconsistencies = 0;
    // The transactions the run's rule commits its rows in (0: one); the floor is then measured
    // committing as often too.
    int commits = 0;
};

// Runs the month on the database file; the runner measures its own part with Measure and ResetPeak.
using PayrollRunner = std::function<PayrollRun(const std::filesystem::path& database)>;
// Writes, in the transaction, what a run of size `n` works on for the competence; by default a demo
// company of `n` employees.
using BaseMaker = std::function<void(Transaction& t, int n, int competencia)>;

// A new database file with the schema and the reference tables loaded.
Attachment NewDatabase(const std::filesystem::path& file);

// The process's resident memory in MB now (VmRSS) or its high-water mark since ResetPeak (VmHWM).
double StatusMb(const char* field);
void ResetPeak();

// Times `run` over demo companies of the sizes asked, made for the competence, beside the engine's
// floor measured in the same run: the same rows inserted into a copy of the same database by one
// prepared insert per table, in one transaction (and committing as often as the run, when it
// commits by batches). Each round runs both on fresh copies, in turns; the ratio is the median of
// the rounds' pairs. The program ends with 1 when it is above its target at any size, when a run
// leaves the process holding more than 10 MB above its start, when the process peaks above 300 MB
// during a run, or when the time per employee of the largest size is more than 20 % above the
// smallest's.
//   <program> [--employees N (1000 and 10000; 50000 on demand)] [--rounds R (5)]      databases in $TMPDIR
int PayrollBenchMain(int argc, char** argv, const char* program, const char* what, const PayrollRunner& run,
                     int competencia = kCompetencia, const BaseMaker& base = {});

}  // namespace pm::bench
