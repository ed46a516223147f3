// Times demo-data for N employees (default 20,000; --employees N) on a new database beside the
// engine's floor measured in the same run: the same rows inserted into another new database by
// one prepared insert per table, in one transaction.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <string>

#include "EngineFloor.h"
#include "platform/core/Errors.h"
#include "platform/db/Attachment.h"
#include "platform/db/EmbeddedMigrations.h"
#include "platform/db/Migrator.h"
#include "platform/db/ReferenceData.h"
#include "platform/db/Transaction.h"
#include "platform/staff/demo/DemoData.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kDefaultEmployees = 20000;

pm::Attachment NewDatabase(const fs::path& file) {
    pm::ConnectionSettings settings;
    settings.database = file.string();
    pm::Attachment attachment = pm::Attachment::Create(settings);
    pm::Migrator(attachment, pm::EmbeddedMigrations()).Upgrade();
    pm::LoadReferenceData(attachment, pm::EmbeddedSeed());
    return attachment;
}

// Wall time, and the processor time of the whole process (the embedded engine runs in it), which
// the disk and the other work of a shared machine disturb less.
struct Timing {
    double wallMs = 0;
    double cpuMs = 0;
};

double CpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

template <class Work> Timing Measure(Work work) {
    const auto start = Clock::now();
    const double cpu = CpuMs();
    work();
    return {std::chrono::duration<double, std::milli>(Clock::now() - start).count(), CpuMs() - cpu};
}

// One transaction's writes and its commit, timed apart.
struct Run {
    Timing writing;
    Timing commit;
    Timing Total() const { return {writing.wallMs + commit.wallMs, writing.cpuMs + commit.cpuMs}; }
};

template <class Work> Run InOneTransaction(pm::Attachment& db, Work work) {
    pm::Transaction transaction(db);
    Run run;
    run.writing = Measure([&] { work(transaction); });
    run.commit = Measure([&] { transaction.Commit(); });
    return run;
}

void Print(const char* what, const Run& run) {
    std::printf("%s: %.0f ms (escrita %.0f, commit %.0f), CPU %.0f ms (escrita %.0f, commit %.0f)\n", what,
                run.Total().wallMs, run.writing.wallMs, run.commit.wallMs, run.Total().cpuMs, run.writing.cpuMs,
                run.commit.cpuMs);
}

int Employees(int argc, char** argv) {
    if (argc == 1) return kDefaultEmployees;
    if (argc == 3 && std::strcmp(argv[1], "--employees") == 0) {
        const int employees = std::atoi(argv[2]);
        if (employees >= pm::kMinimoColaboradoresDemo) return employees;
    }
    throw pm::Error("uso: bench_demo_data [--employees N], N de " + std::to_string(pm::kMinimoColaboradoresDemo) +
                    " em diante (padrão " + std::to_string(kDefaultEmployees) + ")");
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path folder = fs::temp_directory_path() / ("paymodule-bench-" + std::to_string(getpid()));
    int result = 0;
    try {
        const int employees = Employees(argc, argv);
        pm::Attachment demo = NewDatabase(folder / "demo.fdb");
        pm::TDemoResumo resumo;
        const Run demoRun = InOneTransaction(demo, [&](pm::Transaction& transaction) {
            resumo = pm::GeraDadosDemonstracao(transaction, {employees, pm::TReferencia_VEK(202603)});
        });
        pm::Attachment floorDb = NewDatabase(folder / "floor.fdb");
        const pm::bench::EngineFloor floor(demo, floorDb);
        const Run floorRun = InOneTransaction(floorDb, [&](pm::Transaction& transaction) { floor.Insert(transaction); });

        std::printf("%d colaboradores e %d dependentes: %zu linhas em %zu tabelas\n", resumo.colaboradores,
                    resumo.dependentes, floor.Rows(), floor.Tables());
        Print("demo-data", demoRun);
        Print("piso (as mesmas linhas por inserts preparados, numa transação)", floorRun);
        std::printf("demo-data / piso: %.2f (CPU %.2f)\n", demoRun.Total().wallMs / floorRun.Total().wallMs,
                    demoRun.Total().cpuMs / floorRun.Total().cpuMs);
    } catch (const pm::Error& e) {
        std::cerr << "bench_demo_data: " << e.what() << '\n';
        result = 1;
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return result;
}
