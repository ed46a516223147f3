// Times the normal payroll of a demo company through the engine alone (select, calculate every
// employee, commit) beside the engine's floor measured in the same run (PayrollBench.h).
//   bench_folha_normal [--employees N (1000 and 10000)] [--rounds R (5)]      databases in $TMPDIR
#include "PayrollBench.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/calculo/TCalculo_FolhaNormal.h"
#include "platform/staff/contract/TParCalculo.h"
#include "platform/staff/contract/TTabelasCalculo.h"

int main(int argc, char** argv) {
    using namespace pm::bench;
    return PayrollBenchMain(argc, argv, "bench_folha_normal", "folha normal", [](const std::filesystem::path& file) {
        pm::ConnectionSettings settings;
        settings.database = file.string();
        pm::DbContext db(settings);
        PayrollRun result;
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
            pm::TSelecaoCalculo selecao;
            selecao.competencia = kCompetencia;
            motor->Select_Calc(selecao, tabelas, par);
            motor->ExecuteTodos();
            result.calculated = motor->Pendentes();
            motor->CommitCalculo();
            result.inconsistencies = inconsistencias.Count();
        });
        result.peakMb = StatusMb("VmHWM:");
        return result;
    });
}
