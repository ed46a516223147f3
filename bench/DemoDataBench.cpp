// Times the demo company with a thousand employees on a new database.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>

#include "platform/core/Errors.h"
#include "platform/db/Attachment.h"
#include "platform/db/EmbeddedMigrations.h"
#include "platform/db/Migrator.h"
#include "platform/db/ReferenceData.h"
#include "platform/db/Transaction.h"
#include "platform/staff/demo/DemoData.h"

int main() {
    namespace fs = std::filesystem;
    using Clock = std::chrono::steady_clock;
    const fs::path folder = fs::temp_directory_path() / ("paymodule-bench-" + std::to_string(getpid()));
    int result = 0;
    try {
        pm::ConnectionSettings settings;
        settings.database = (folder / "bench.fdb").string();
        {
            pm::Attachment attachment = pm::Attachment::Create(settings);
            pm::Migrator(attachment, pm::EmbeddedMigrations()).Upgrade();
            pm::LoadReferenceData(attachment, pm::EmbeddedSeed());

            const auto start = Clock::now();
            pm::Transaction transaction(attachment);
            pm::TDemoResumo resumo = pm::GeraDadosDemonstracao(transaction, {1000, pm::TReferencia_VEK(202603)});
            transaction.Commit();
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
            std::cout << "demo-data: " << resumo.colaboradores << " colaboradores e " << resumo.dependentes << " dependentes em "
                      << ms << " ms (" << (ms * 1000 / resumo.colaboradores) << " us por colaborador)\n";
        }
    } catch (const pm::Error& e) {
        std::cerr << "bench_demo_data: " << e.what() << '\n';
        result = 1;
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return result;
}
