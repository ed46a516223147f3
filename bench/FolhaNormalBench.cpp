// Times the normal payroll of a demo company (select, calculate every employee, commit) beside the
// engine's floor measured in the same run: the same header, verba and detail rows inserted into a
// copy of the same database by one prepared insert per table, in one transaction. Each round runs
// both on fresh copies, in turns; the best of the rounds counts. Peak memory is the process's
// resident high-water mark over the payroll run alone.
//   bench_folha_normal [--employees N (1000 and 10000)] [--rounds R (3)]      databases in $TMPDIR
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "EngineFloor.h"
#include "platform/core/Error.h"
#include "platform/db/Attachment.h"
#include "platform/db/DbContext.h"
#include "platform/db/EmbeddedMigrations.h"
#include "platform/db/Migrator.h"
#include "platform/db/ReferenceData.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/TCalculo_FolhaNormal.h"
#include "platform/staff/contract/TParCalculo.h"
#include "platform/staff/contract/TTabelasCalculo.h"
#include "platform/staff/demo/DemoData.h"

namespace {

namespace fs = std::filesystem;
using pm::bench::Measure;
using pm::bench::Timing;
constexpr int kCompetencia = 202603;

struct Options {
    std::vector<int> employees{1000, 10000};
    int rounds = 3;
};

Options Parse(int argc, char** argv) {
    Options options;
    bool own = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const int value = i + 1 < argc ? std::atoi(argv[++i]) : 0;
        if (option == "--employees" && value >= pm::kMinimoColaboradoresDemo) {
            if (!own) options.employees.clear();
            own = true;
            options.employees.push_back(value);
        } else if (option == "--rounds" && value >= 1) {
            options.rounds = value;
        } else {
            throw pm::Error("uso: bench_folha_normal [--employees N]... [--rounds R]");
        }
    }
    return options;
}

pm::ConnectionSettings Settings(const fs::path& file) {
    pm::ConnectionSettings settings;
    settings.database = file.string();
    return settings;
}


// A line of the process's status in MB: VmRSS now, VmHWM the resident high-water mark since the
// last reset.
double StatusMb(const std::string& campo) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(campo, 0) == 0) return std::stod(line.substr(campo.size())) / 1024;
    return 0;
}

void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// A demo company of `employees` on a new database, its month's tables loaded.
void Base(const fs::path& file, int employees) {
    pm::Attachment db = pm::Attachment::Create(Settings(file));
    pm::Migrator(db, pm::EmbeddedMigrations()).Upgrade();
    pm::LoadReferenceData(db, pm::EmbeddedSeed());
    pm::Transaction t(db);
    pm::GeraDadosDemonstracao(t, {employees, pm::TReferencia_VEK(kCompetencia)});
    t.Commit();
}

struct Payroll {
    Timing timing;
    double peakMb = 0;
    double startMb = 0;  // resident when the run started (the floor's rows of earlier rounds among it)
    int calculated = 0;
    int inconsistencies = 0;
};

Payroll RunPayroll(const fs::path& file) {
    pm::DbContext db(Settings(file));
    Payroll result;
    ResetPeak();
    result.startMb = StatusMb("VmRSS:");
    result.timing = Measure([&] {
        auto motor = pm::TCalculo_FolhaNormal::Create(db, nullptr, "dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON", 0, 0);
        motor->pGravaCalculo(false);
        pm::TInconsistenciasCalc inconsistencias;
        motor->SetInconsistencia(inconsistencias);
        pm::TTabelasCalculo tabelas;
        pm::TParCalculo par;
        par.wFiltraRescisoes = 2;
        par.wIntermitentes = 1;
        motor->Select_Calc(nullptr, kCompetencia, "", "", "", "", "", "", tabelas, par, "", "");
        motor->ExecuteTodos();
        result.calculated = motor->Pendentes();
        motor->CommitCalculo();
        result.inconsistencies = inconsistencias.Count();
    });
    result.peakMb = StatusMb("VmHWM:");
    return result;
}

void Bench(const fs::path& folder, int employees, int rounds) {
    const fs::path base = folder / ("base" + std::to_string(employees) + ".fdb");
    Base(base, employees);
    std::unique_ptr<pm::bench::EngineFloor> floor;
    std::optional<pm::Attachment> fresh;
    Timing bestPayroll, bestFloor;
    Payroll last;
    double firstPeakMb = 0;  // before the floor's rows are held in memory
    for (int round = 1; round <= rounds; ++round) {
        const fs::path payrollFile = folder / "payroll.fdb";
        const fs::path floorFile = folder / "floor.fdb";
        fs::copy_file(base, payrollFile, fs::copy_options::overwrite_existing);
        fs::copy_file(base, floorFile, fs::copy_options::overwrite_existing);
        auto runPayroll = [&] {
            last = RunPayroll(payrollFile);
            if (!floor) {
                fresh = pm::Attachment::Open(Settings(base));
                pm::Attachment written = pm::Attachment::Open(Settings(payrollFile));
                floor = std::make_unique<pm::bench::EngineFloor>(written, *fresh);
            }
        };
        Timing floorRun;
        auto runFloor = [&] {
            pm::Attachment db = pm::Attachment::Open(Settings(floorFile));
            pm::Transaction t(db);
            floorRun = Measure([&] {
                floor->Insert(t);
                t.Commit();
            });
        };
        if (round % 2 == 1) {
            runPayroll();
            runFloor();
        } else {
            runFloor();
            runPayroll();
        }
        std::printf("  rodada %d: folha %.0f ms (CPU %.0f), piso %.0f ms (CPU %.0f), pico %.0f MB (%.0f MB acima do início)\n",
                    round, last.timing.wallMs, last.timing.cpuMs, floorRun.wallMs, floorRun.cpuMs, last.peakMb,
                    last.peakMb - last.startMb);
        if (round == 1) firstPeakMb = last.peakMb;
        std::fflush(stdout);
        if (round == 1 || last.timing.wallMs < bestPayroll.wallMs) bestPayroll = last.timing;
        if (round == 1 || floorRun.wallMs < bestFloor.wallMs) bestFloor = floorRun;
        fs::remove(payrollFile);
        fs::remove(floorFile);
    }
    std::printf("%d colaboradores: %d calculados, %d inconsistências, %zu linhas gravadas; a melhor de %d rodadas\n",
                employees, last.calculated, last.inconsistencies, floor->Rows(), rounds);
    std::printf("  folha normal: %.0f ms, %.0f colaboradores/s, pico de memória do processo na primeira rodada %.0f MB\n",
                bestPayroll.wallMs, employees / (bestPayroll.wallMs / 1000), firstPeakMb);
    std::printf("  piso (as mesmas linhas por inserts preparados, numa transação): %.0f ms\n", bestFloor.wallMs);
    std::printf("  folha / piso: %.2f (CPU %.2f)\n", bestPayroll.wallMs / bestFloor.wallMs, bestPayroll.cpuMs / bestFloor.cpuMs);
    fresh.reset();
    fs::remove(base);
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path folder = fs::temp_directory_path() / ("paymodule-bench-folha-" + std::to_string(getpid()));
    int result = 0;
    try {
        const Options options = Parse(argc, argv);
        fs::create_directories(folder);
        for (int employees : options.employees) Bench(folder, employees, options.rounds);
    } catch (const pm::Error& e) {
        std::cerr << "bench_folha_normal: " << e.what() << '\n';
        result = 1;
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return result;
}
