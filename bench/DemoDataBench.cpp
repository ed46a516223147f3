// Times demo-data for N employees on a new database beside the engine's floor measured in the same
// run: the same rows inserted into another new database by one prepared insert per table, in one
// transaction. Each round writes both on new databases, in turns; the best of the rounds counts,
// as the disk of a shared machine only ever adds to a time.
//   bench_demo_data [--employees N (20000)] [--rounds R (3)]      databases in $TMPDIR
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "BenchTiming.h"
#include "EngineFloor.h"
#include "platform/core/Error.h"
#include "platform/db/Attachment.h"
#include "platform/db/EmbeddedMigrations.h"
#include "platform/db/Migrator.h"
#include "platform/db/ReferenceData.h"
#include "platform/db/Transaction.h"
#include "platform/staff/demo/DemoData.h"

namespace {

namespace fs = std::filesystem;
using pm::bench::Measure;
using pm::bench::Timing;

struct Options {
    int employees = 20000;
    int rounds = 3;
};

Options Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const int value = i + 1 < argc ? std::atoi(argv[++i]) : 0;
        if (option == "--employees" && value >= pm::kMinimoColaboradoresDemo)
            options.employees = value;
        else if (option == "--rounds" && value >= 1)
            options.rounds = value;
        else
            throw pm::Error("uso: bench_demo_data [--employees N] [--rounds R], N de " +
                            std::to_string(pm::kMinimoColaboradoresDemo) + " em diante (padrão 20000), R de 1 em diante (padrão 3)");
    }
    return options;
}

pm::Attachment NewDatabase(const fs::path& file) {
    pm::ConnectionSettings settings;
    settings.database = file.string();
    pm::Attachment attachment = pm::Attachment::Create(settings);
    pm::Migrator(attachment, pm::EmbeddedMigrations()).Upgrade();
    pm::LoadReferenceData(attachment, pm::EmbeddedSeed());
    return attachment;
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

// The best of the rounds: the run of the least wall time, and the least processor time.
struct Best {
    Run run;
    double cpuMs = 0;
    int rounds = 0;
    void Add(const Run& other) {
        if (rounds == 0 || other.Total().wallMs < run.Total().wallMs) run = other;
        cpuMs = rounds == 0 ? other.Total().cpuMs : std::min(cpuMs, other.Total().cpuMs);
        ++rounds;
    }
};

void Print(const char* what, const Best& best) {
    std::printf("%s: %.0f ms (escrita %.0f, commit %.0f), CPU %.0f ms\n", what, best.run.Total().wallMs,
                best.run.writing.wallMs, best.run.commit.wallMs, best.cpuMs);
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path folder = fs::temp_directory_path() / ("paymodule-bench-" + std::to_string(getpid()));
    int result = 0;
    try {
        const Options options = Parse(argc, argv);
        const pm::TDemoOpcoes demo{options.employees, pm::TReferencia_VEK(202603)};
        pm::TDemoResumo resumo;
        std::optional<pm::Attachment> fresh;
        std::unique_ptr<pm::bench::EngineFloor> floor;
        Best demoBest, floorBest;
        for (int round = 1; round <= options.rounds; ++round) {
            const fs::path demoFile = folder / ("demo" + std::to_string(round) + ".fdb");
            const fs::path floorFile = folder / ("floor" + std::to_string(round) + ".fdb");
            auto runDemo = [&] {
                pm::Attachment db = NewDatabase(demoFile);
                const Run run = InOneTransaction(db, [&](pm::Transaction& t) { resumo = pm::GeraDadosDemonstracao(t, demo); });
                if (!floor) {
                    fresh = NewDatabase(folder / "fresh.fdb");
                    floor = std::make_unique<pm::bench::EngineFloor>(db, *fresh);
                }
                return run;
            };
            auto runFloor = [&] {
                pm::Attachment db = NewDatabase(floorFile);
                return InOneTransaction(db, [&](pm::Transaction& t) { floor->Insert(t); });
            };
            // The floor's rows come from the first demo; afterwards the two take turns at going first.
            Run demoRun, floorRun;
            if (round % 2 == 1) {
                demoRun = runDemo();
                floorRun = runFloor();
            } else {
                floorRun = runFloor();
                demoRun = runDemo();
            }
            std::printf("rodada %d: demo-data %.0f ms (CPU %.0f), piso %.0f ms (CPU %.0f)\n", round, demoRun.Total().wallMs,
                        demoRun.Total().cpuMs, floorRun.Total().wallMs, floorRun.Total().cpuMs);
            std::fflush(stdout);
            demoBest.Add(demoRun);
            floorBest.Add(floorRun);
            fs::remove(demoFile);
            fs::remove(floorFile);
        }

        std::printf("%d colaboradores e %d dependentes: %zu linhas em %zu tabelas; a melhor de %d rodadas\n",
                    resumo.colaboradores, resumo.dependentes, floor->Rows(), floor->Tables(), options.rounds);
        Print("demo-data", demoBest);
        Print("piso (as mesmas linhas por inserts preparados, numa transação)", floorBest);
        std::printf("demo-data / piso: %.2f (CPU %.2f)\n", demoBest.run.Total().wallMs / floorBest.run.Total().wallMs,
                    demoBest.cpuMs / floorBest.cpuMs);
    } catch (const pm::Error& e) {
        std::cerr << "bench_demo_data: " << e.what() << '\n';
        result = 1;
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return result;
}
