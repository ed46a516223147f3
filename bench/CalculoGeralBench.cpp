// Times the general normal payroll of a demo company through its screen, run unattended as a task
// runs it (the company checks, the batches of 31 employees, the audit), beside the engine's floor
// measured in the same run (PayrollBench.h).
//   bench_calculo_geral [--employees N (1000 and 10000)] [--rounds R (5)]      databases in $TMPDIR
#include "GeneralRunBench.h"
#include "calc/general/TfrCalculoGeralFolhaNormal.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"

int main(int argc, char** argv) {
    using namespace pm::bench;
    GeneralRun run;
    run.abre = [](pm::TApplication& app) {
        auto* tela = pm::Create<pm::TfrCalculoGeralFolhaNormal>(&app);
        tela->edReferencia->SetData_AnoMesBD(kCompetencia);
        tela->ckCalcularDemitidos->SetChecked(true);
        return tela;
    };
    run.gravados = "select count(*) from KPXF_EMP_TFOLHANORMAL where BDREFFN = ? group by BDCODEMP";
    return GeneralBenchMain(argc, argv, "bench_calculo_geral", "cálculo geral pela tela", run);
}
