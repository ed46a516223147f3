// Times the general 13th-salary run of December over a demo company through its screen, run
// unattended as a task runs it, beside the engine's floor measured in the same run (PayrollBench.h).
//   bench_calculo_geral_13 [--employees N (1000 and 10000)] [--rounds R (5)]      databases in $TMPDIR
#include "GeneralRunBench.h"
#include "calc/general/TfrCalculoGeral13Salario.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"

int main(int argc, char** argv) {
    using namespace pm::bench;
    GeneralRun run;
    run.competencia = 202612;
    run.abre = [](pm::TApplication& app) {
        auto* tela = pm::Create<pm::TfrCalculoGeral13Salario>(&app);
        tela->edReferencia->SetData_AnoMesBD(202612);
        tela->ckCalcularDemitidos->SetChecked(true);
        return tela;
    };
    run.gravados = "select count(*) from KPXF_EMP_T13SAL where BDREF13 = ? group by BDCODEMP";
    return GeneralBenchMain(argc, argv, "bench_calculo_geral_13", "13º salário geral pela tela", run);
}
