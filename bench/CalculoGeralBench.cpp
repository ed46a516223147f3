// Times the general normal payroll of a demo company through its screen, run unattended as a task
// runs it (the company checks, the batches of 31 employees, the audit), beside the engine's floor
// measured in the same run (PayrollBench.h).
//   bench_calculo_geral [--employees N (1000 and 10000)] [--rounds R (5)]      databases in $TMPDIR
#include "BenchHost.h"
#include "PayrollBench.h"
#include "calc/general/TfrCalculoGeralFolhaNormal.h"
#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TCheckBox.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"

int main(int argc, char** argv) {
    using namespace pm::bench;
    return PayrollBenchMain(argc, argv, "bench_calculo_geral", "cálculo geral pela tela", [](const std::filesystem::path& file) {
        BenchHost host(file);
        pm::DbContext& db = host.Db();
        PayrollRun result;
        ResetPeak();
        result.startMb = StatusMb("VmRSS:");
        result.timing = Measure([&] {
            auto* tela = pm::Create<pm::TfrCalculoGeralFolhaNormal>(&host.App());
            tela->SetAutomatico(true);
            tela->edReferencia->SetData_AnoMesBD(kCompetencia);
            tela->ckCalcularDemitidos->SetChecked(true);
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
        // The batch rule commits before the 32nd employee and at each change of company.
        for (const pm::DbRow& company : t.Query("select count(*) from KPXF_EMP_TFOLHANORMAL where BDREFFN = ? "
                                                "group by BDCODEMP", {kCompetencia}).rows)
            result.commits += (company[0].AsInt32() + 30) / 31;
        t.Commit();
        return result;
    });
}
