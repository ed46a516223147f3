// Times the month's accruals of the 13th salary and of the vacation of a demo company through their
// screens, run unattended as a task runs them (the lock test, the batches of ten employees, the
// audit), each beside the engine's floor measured in the same run: the same rows inserted by one
// prepared insert per table, committing as often (PayrollBench.h). Each fails above 1,5 times its
// floor or above 300 MB of resident memory.
//   bench_provisao [--employees N (1000 and 10000)] [--rounds R (5)]      databases in $TMPDIR
#include <cstdio>
#include <string>

#include "BenchHost.h"
#include "PayrollBench.h"
#include "calc/general/TfrProcessoProvisao13Salario.h"
#include "calc/general/TfrProcessoProvisaoFerias.h"
#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "platform/staff/demo/DemoData.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/ui/TCheckListBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"

namespace {

constexpr double kMemoriaMaximaMb = 300;
bool memoriaExcedida = false;

template <class Tela>
pm::bench::PayrollRunner Apuracao() {
    using namespace pm::bench;
    return [](const std::filesystem::path& file) {
        BenchHost host(file);
        int empresa = 0;
        {
            pm::Transaction t(host.Db().Connection(), pm::DbContext::ReadOptions());
            if (const auto demo = pm::EmpresaDemonstracao(t)) empresa = demo->empresa;
            t.Commit();
        }
        PayrollRun result;
        ResetPeak();
        result.startMb = StatusMb("VmRSS:");
        result.timing = Measure([&] {
            auto* tela = pm::Create<Tela>(&host.App());
            tela->SetAutomatico(true);
            // the demo company typed, as the task types it
            tela->edCODEMP->SetText(std::to_string(empresa));
            tela->edReferencia->SetData_AnoMesBD(kCompetencia);
            if (!tela->ExecutaProcesso()) {
                std::string motivo;
                for (const std::string& texto : tela->Inconsistencias->Textos()) motivo += "\n  " + texto;
                throw pm::Error("a provisão falhou" + motivo);
            }
            result.calculated = tela->ContaColaboradores();
            result.inconsistencies = tela->Inconsistencias->Count();
            result.commits = tela->Commits();
            host.App().DestroyComponent(tela);
        });
        result.peakMb = StatusMb("VmHWM:");
        if (result.peakMb > kMemoriaMaximaMb) {
            std::printf("  pico de %.0f MB: ACIMA DE %.0f MB\n", result.peakMb, kMemoriaMaximaMb);
            memoriaExcedida = true;
        }
        // The run's audit entries are text the floor does not copy: the floor is the accrual's rows.
        pm::Transaction t(host.Db().Connection(), host.Db().WriteOptions());
        t.Execute("delete from TLOG_EVENTOS");
        t.Commit();
        return result;
    };
}

}  // namespace

int main(int argc, char** argv) {
    using namespace pm::bench;
    const int decimo = PayrollBenchMain(argc, argv, "bench_provisao", "provisão de 13º salário pela tela",
                                        Apuracao<pm::TfrProcessoProvisao13Salario>());
    const int ferias = PayrollBenchMain(argc, argv, "bench_provisao", "provisão de férias pela tela",
                                        Apuracao<pm::TfrProcessoProvisaoFerias>());
    return decimo != 0 || ferias != 0 || memoriaExcedida ? 1 : 0;
}
