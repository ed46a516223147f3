// Times demo-data for N employees (default 20,000; --employees N) on a new database beside the
// engine's floor measured in the same run: the same rows inserted into another new database by
// one prepared insert per table, in one transaction.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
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

template <class Work> double Milliseconds(Work work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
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
        const double demoMs = Milliseconds([&] {
            pm::Transaction transaction(demo);
            resumo = pm::GeraDadosDemonstracao(transaction, {employees, pm::TReferencia_VEK(202603)});
            transaction.Commit();
        });

        pm::Attachment floorDb = NewDatabase(folder / "floor.fdb");
        const pm::bench::EngineFloor floor(demo, floorDb);
        const double floorMs = Milliseconds([&] { floor.Insert(floorDb); });

        std::printf("demo-data: %d colaboradores e %d dependentes em %.0f ms (%.0f us por colaborador)\n",
                    resumo.colaboradores, resumo.dependentes, demoMs, demoMs * 1000 / resumo.colaboradores);
        std::printf("piso: as mesmas %zu linhas em %zu tabelas, inserts preparados numa transação, em %.0f ms\n",
                    floor.Rows(), floor.Tables(), floorMs);
        std::printf("demo-data / piso: %.2f\n", demoMs / floorMs);
    } catch (const pm::Error& e) {
        std::cerr << "bench_demo_data: " << e.what() << '\n';
        result = 1;
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return result;
}
