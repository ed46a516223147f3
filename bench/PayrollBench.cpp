/*
 * Times a payroll run against the cost of merely inserting the rows it stored, and turns the
 * comparison into an exit code. For each size, one base database is made and then copied for every
 * round, so the run and its floor start from the same state. The first run's stored rows define
 * the floor, which later rounds reuse. Ratios are taken round by round and their median is judged,
 * along with memory and, across sizes, the growth of the time per employee.
 */
#include "PayrollBench.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EngineFloor.h"
#include "platform/core/Error.h"
#include "platform/db/Attachment.h"
#include "platform/db/EmbeddedMigrations.h"
#include "platform/db/Migrator.h"
#include "platform/db/ReferenceData.h"
#include "platform/db/Transaction.h"
#include "platform/staff/demo/DemoData.h"

namespace pm::bench {

namespace {

namespace fs = std::filesystem;

struct Options {
    std::vector<int> employees{1000, 10000};
    int rounds = 5;
};

// Options come in pairs. A missing or non-numeric value becomes 0, which both options refuse, so
// it ends in the usage error.
Options Parse(int argc, char** argv, const char* program) {
    Options options;
    bool own = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const int value = i + 1 < argc ? std::atoi(argv[++i]) : 0;
        if (option == "--employees" && value >= kMinimoColaboradoresDemo) {
            // The first --employees drops the default sizes and later ones add to the list: giving
            // 500 and then 2000 measures those two alone, if the demo minimum allows them.
            if (!own) options.employees.clear();
            own = true;
            options.employees.push_back(value);
        } else if (option == "--rounds" && value >= 1) {
            options.rounds = value;
        } else {
            throw Error(std::string("uso: ") + program + " [--employees N]... [--rounds R]");
        }
    }
    return options;
}

ConnectionSettings Settings(const fs::path& file) {
    ConnectionSettings settings;
    settings.database = file.string();
    return settings;
}

// What the run works on (a demo company of `employees` unless told) on a new database, its
// month's tables loaded.
void Base(const fs::path& file, int employees, int competencia, const BaseMaker& maker) {
    // The attachment is local to this function, so the caller copies the file only after it has
    // been let go.
    Attachment db = NewDatabase(file);
    Transaction t(db);
    if (maker)
        maker(t, employees, competencia);
    else
        GeraDadosDemonstracao(t, {employees, TReferencia_VEK(competencia)});
    t.Commit();
}

// Within this of its floor the run is as fast as its rows allow.
constexpr double kAlvoRazao = 1.5;
// The time per employee of the largest size within this of the smallest's: the cost is linear.
constexpr double kAlvoLinear = 1.2;
// The process holds no more than this above where the run started once the run is over: what the
// run used went back to the system.
constexpr double kAlvoMemoriaDepoisMb = 10;
// The process's peak while the run works: the batches bound what it holds, whatever the size.
constexpr double kAlvoPicoMb = 300;

// withinTarget covers the ratio and both memory limits of one size. The growth between sizes needs
// two results and is judged in PayrollBenchMain.
struct Result {
    bool withinTarget = false;
    double msPerEmployee = 0;
};

// Times the run beside its floor; not within target when the median of the rounds' ratios is above it.
Result Bench(const fs::path& folder, int employees, int rounds, int competencia, const char* what,
             const PayrollRunner& run, const BaseMaker& maker) {
    const fs::path base = folder / ("base" + std::to_string(employees) + ".fdb");
    Base(base, employees, competencia, maker);
    // Both outlive the rounds: they are filled after the first payroll, and the floor goes on
    // being used until the last line is printed.
    std::unique_ptr<EngineFloor> floor;
    std::optional<Attachment> fresh;
    // Each round's payroll beside the floor measured next to it: the ratio of the pair.
    std::vector<double> payrollMs, floorMs, committingMs, ratios, cpuRatios;
    PayrollRun last;
    double firstPeakMb = 0;  // before the floor's rows are held in memory
    // Starts far below any real difference, so the first round replaces it even when memory went
    // down.
    double keptMb = -1e9;    // the most a round's run left held above its start
    for (int round = 1; round <= rounds; ++round) {
        const fs::path payrollFile = folder / "payroll.fdb";
        const fs::path floorFile = folder / "floor.fdb";
        // Fresh copies each round: rows left by an earlier run would change the work and clash
        // with the floor's inserts.
        fs::copy_file(base, payrollFile, fs::copy_options::overwrite_existing);
        fs::copy_file(base, floorFile, fs::copy_options::overwrite_existing);
        auto runPayroll = [&] {
            last = run(payrollFile);
            // Read after the run has returned, when its local objects are gone, and before the
            // floor is built, whose rows would otherwise count as memory kept by the run.
            last.endMb = StatusMb("VmRSS:");
            // Happens once, in round 1. The floor is made from the database the run has just
            // written and the untouched base.
            if (!floor) {
                fresh = Attachment::Open(Settings(base));
                Attachment written = Attachment::Open(Settings(payrollFile));
                floor = std::make_unique<EngineFloor>(written, *fresh);
            }
        };
        Timing floorRun, committingRun;
        const fs::path committingFile = folder / "floor-commits.fdb";
        auto runFloor = [&] {
            {
                // Opening the database stays outside Measure; only the inserts and their commit
                // are timed.
                Attachment db = Attachment::Open(Settings(floorFile));
                Transaction t(db);
                floorRun = Measure([&] {
                    floor->Insert(t);
                    t.Commit();
                });
            }
            // Needs a copy of its own, since floorFile already holds the inserted rows. In even
            // rounds the floor goes first, so last.commits is still the count of the round before.
            if (last.commits > 0) {
                fs::copy_file(base, committingFile, fs::copy_options::overwrite_existing);
                Attachment db = Attachment::Open(Settings(committingFile));
                committingRun = Measure([&] { floor->InsertCommitting(db, last.commits); });
            }
        };
        // Alternating the order keeps either side from always running second. Round 1 has to start
        // with the payroll, because runFloor uses the floor that runPayroll creates.
        if (round % 2 == 1) {
            runPayroll();
            runFloor();
        } else {
            runFloor();
            runPayroll();
        }
        std::printf("  rodada %d: folha %.0f ms (CPU %.0f), piso %.0f ms (CPU %.0f), memória %.0f MB no início, "
                    "pico %.0f MB (%.0f MB acima do início), %.0f MB depois (%+.0f MB)\n",
                    round, last.timing.wallMs, last.timing.cpuMs, floorRun.wallMs, floorRun.cpuMs, last.startMb,
                    last.peakMb, last.peakMb - last.startMb, last.endMb, last.endMb - last.startMb);
        if (round == 1) firstPeakMb = last.peakMb;
        keptMb = std::max(keptMb, last.endMb - last.startMb);
        std::fflush(stdout);
        payrollMs.push_back(last.timing.wallMs);
        floorMs.push_back(floorRun.wallMs);
        // A run that commits by batches is compared with the floor committing as often.
        const Timing& pair = last.commits > 0 ? committingRun : floorRun;
        if (last.commits > 0) {
            std::printf("           piso com %d commits %.0f ms (CPU %.0f)\n", last.commits, committingRun.wallMs,
                        committingRun.cpuMs);
            committingMs.push_back(committingRun.wallMs);
            fs::remove(committingFile);
        }
        // Dividing within the round lets a slow moment of the machine weigh on both sides. A run
        // of 300 ms beside a floor of 200 ms gives 1.50, which still meets the target.
        ratios.push_back(last.timing.wallMs / pair.wallMs);
        cpuRatios.push_back(last.timing.cpuMs / pair.cpuMs);
        fs::remove(payrollFile);
        fs::remove(floorFile);
    }
    const double payroll = Mediana(payrollMs);
    std::printf("%d colaboradores: %d calculados, %d inconsistências, %zu linhas gravadas; a mediana de %d rodadas\n",
                employees, last.calculated, last.inconsistencies, floor->Rows(), rounds);
    // With 1000 employees in 500 ms this prints 2000 per second and 0.500 ms each.
    std::printf("  %s: %.0f ms, %.0f colaboradores/s, %.3f ms por colaborador, pico de memória do processo na primeira rodada %.0f MB\n",
                what, payroll, employees / (payroll / 1000), payroll / employees, firstPeakMb);
    for (const std::string& table : floor->Skipped()) std::printf("  fora do piso (tem BLOB): %s\n", table.c_str());
    std::printf("  piso (as mesmas linhas por inserts preparados, numa transação): %.0f ms\n", Mediana(floorMs));
    if (last.commits > 0)
        std::printf("  piso com os mesmos %d commits da regra de lotes: %.0f ms\n", last.commits, Mediana(committingMs));
    const double ratio = Mediana(ratios);
    std::printf("  folha / piso%s, mediana das rodadas em par: %.2f (CPU %.2f), alvo %.2f%s\n",
                last.commits > 0 ? " com commits" : "", ratio, Mediana(cpuRatios), kAlvoRazao,
                ratio > kAlvoRazao ? ": ACIMA DO ALVO" : "");
    std::printf("  memória depois da folha: até %+.0f MB do início, alvo até %+.0f MB%s\n", keptMb, kAlvoMemoriaDepoisMb,
                keptMb > kAlvoMemoriaDepoisMb ? ": ACIMA DO ALVO" : "");
    std::printf("  pico de memória da folha na primeira rodada: %.0f MB, alvo até %.0f MB%s\n", firstPeakMb, kAlvoPicoMb,
                firstPeakMb > kAlvoPicoMb ? ": ACIMA DO ALVO" : "");
    // Lets go of the base before its file is removed.
    fresh.reset();
    fs::remove(base);
    // The limits themselves pass, in step with the strict comparisons that print the warnings
    // above.
    return {ratio <= kAlvoRazao && keptMb <= kAlvoMemoriaDepoisMb && firstPeakMb <= kAlvoPicoMb, payroll / employees};
}

}  // namespace

// The migrations go first because the reference data needs their tables. The caller receives the
// database open and owns the attachment.
Attachment NewDatabase(const fs::path& file) {
    Attachment db = Attachment::Create(Settings(file));
    Migrator(db, EmbeddedMigrations()).Upgrade();
    LoadReferenceData(db, EmbeddedSeed());
    return db;
}

// The field is given with its colon, as in VmRSS:, and matched at the start of the line. The
// kernel reports kB, so 51200 kB comes back as 50. A field that isn't found gives 0.
double StatusMb(const char* field) {
    const std::string campo = field;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(campo, 0) == 0) return std::stod(line.substr(campo.size())) / 1024;
    return 0;
}

// On Linux, writing 5 here brings VmHWM down to the current resident size, so a later reading
// shows the peak since this call. The temporary stream is flushed at the end of the statement.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

int PayrollBenchMain(int argc, char** argv, const char* program, const char* what, const PayrollRunner& run,
                     int competencia, const BaseMaker& maker) {
    // The process id keeps two benchmarks running at once out of each other's files.
    const fs::path folder = fs::temp_directory_path() / (std::string("paymodule-") + program + "-" + std::to_string(getpid()));
    int result = 0;
    try {
        const Options options = Parse(argc, argv, program);
        fs::create_directories(folder);
        std::vector<std::pair<int, double>> perEmployee;
        for (int employees : options.employees) {
            const Result r = Bench(folder, employees, options.rounds, competencia, what, run, maker);
            // A size above its targets marks the result but doesn't stop the remaining sizes.
            if (!r.withinTarget) result = 1;
            perEmployee.emplace_back(employees, r.msPerEmployee);
        }
        // Sorted by size, so the ends are the smallest and the largest whatever the order on the
        // command line. From 0.50 ms to 0.55 ms per employee is a growth of 1.10, within the
        // target.
        std::sort(perEmployee.begin(), perEmployee.end());
        if (perEmployee.size() > 1) {
            const double growth = perEmployee.back().second / perEmployee.front().second;
            std::printf("por colaborador, de %d a %d colaboradores: %.2f vezes, alvo até %.2f%s\n", perEmployee.front().first,
                        perEmployee.back().first, growth, kAlvoLinear, growth > kAlvoLinear ? ": ACIMA DO ALVO" : "");
            if (growth > kAlvoLinear) result = 1;
        }
    } catch (const Error& e) {
        std::cerr << program << ": " << e.what() << '\n';
        result = 1;
    }
    std::error_code ignored;
    // Runs after an error too, and the error_code form keeps a failed removal from throwing or
    // changing the result.
    fs::remove_all(folder, ignored);
    return result;
}

}  // namespace pm::bench
