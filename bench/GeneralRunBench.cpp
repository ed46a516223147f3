#include "GeneralRunBench.h"

#include "BenchHost.h"
#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/screens/paycontrols/TfrPadraoCalculo_Geral.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"

namespace pm::bench {

PayrollRun RunGeneral(const std::filesystem::path& database, const GeneralRun& run) {
    BenchHost host(database, run.competencia);
    pm::DbContext& db = host.Db();
    PayrollRun result;
    ResetPeak();
    result.startMb = StatusMb("VmRSS:");
    result.timing = Measure([&] {
        pm::TfrPadraoCalculo_Geral* tela = run.abre(host.App());
        tela->SetAutomatico(true);
        if (!tela->ExecutaProcesso()) throw pm::Error("o cálculo geral falhou");
        result.calculated = tela->ContaCalculos();
        result.inconsistencies = tela->Inconsistencias->Count();
        host.App().DestroyComponent(tela);
    });
    result.peakMb = StatusMb("VmHWM:");
    // The run's audit entry (one per company) is text the floor does not copy: the floor is the
    // payroll's rows alone.
    pm::Transaction t(db.Connection(), db.WriteOptions());
    t.Execute("delete from TLOG_EVENTOS");
    // The batch rule commits every `porLote` rows and at each change of company.
    for (const pm::DbRow& company : t.Query(run.gravados, {run.competencia}).rows)
        result.commits += (company[0].AsInt32() + run.porLote - 1) / run.porLote;
    t.Commit();
    return result;
}

int GeneralBenchMain(int argc, char** argv, const char* program, const char* what, const GeneralRun& run) {
    return PayrollBenchMain(
        argc, argv, program, what, [&](const std::filesystem::path& file) { return RunGeneral(file, run); },
        run.competencia, run.base);
}

}  // namespace pm::bench
