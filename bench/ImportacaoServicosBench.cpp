// Times the import of a CSV file of self-employed services (each line stored with its calculation,
// in a transaction of its own), beside the engine's floor measured in the same run: the same rows
// inserted by prepared inserts, committing as often (PayrollBench.h).
//   bench_importacao_servicos [--employees N: lines (1000 and 10000)] [--rounds R (5)]      databases in $TMPDIR
#include <fstream>

#include "PayrollBench.h"
#include "ServicosAutonomoBase.h"
#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/autonomo/TImportacaoLanServTercCSVMgr.h"

int main(int argc, char** argv) {
    using namespace pm::bench;
    namespace fs = std::filesystem;
    ServicosAutonomo base;
    int linhas = 0;
    const auto prepara = [&](pm::Transaction& t, int servicos, int competencia) {
        base = BaseServicosAutonomo(t, servicos, competencia, false);
        linhas = servicos;
    };
    const auto importa = [&](const fs::path& database) {
        const fs::path csv = database.parent_path() / "servicos.csv";
        std::ofstream(csv, std::ios::binary) << CsvServicosAutonomo(base, linhas, kCompetencia);
        pm::ConnectionSettings settings;
        settings.database = database.string();
        pm::DbContext db(settings);
        PayrollRun result;
        ResetPeak();
        result.startMb = StatusMb("VmRSS:");
        pm::TImportacaoLanServTercCSVMgr::Resultado r;
        result.timing = Measure([&] { r = pm::TImportacaoLanServTercCSVMgr(db, 1).Importa(csv); });
        result.peakMb = StatusMb("VmHWM:");
        if (r.importados != linhas) throw pm::Error("a importação recusou linhas: " + (r.recusadas.empty() ? "" : r.recusadas.front()));
        result.calculated = r.importados;
        result.commits = r.importados;
        // The audit is text the floor does not copy: the floor is the services' rows alone.
        pm::Transaction t(db.Connection(), db.WriteOptions());
        t.Execute("delete from TLOG_EVENTOS");
        t.Commit();
        fs::remove(csv);
        return result;
    };
    return PayrollBenchMain(argc, argv, "bench_importacao_servicos", "importação de serviços de autônomos", importa, kCompetencia,
                            prepara);
}
