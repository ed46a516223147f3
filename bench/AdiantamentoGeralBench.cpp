// Times the general salary advance of the 15th, 40 % of the salary for everybody, over a demo
// company through its screen, run unattended as a task runs it, beside the engine's floor measured
// in the same run (PayrollBench.h).
//   bench_adiantamento_geral [--employees N (1000 and 10000)] [--rounds R (5)]      databases in $TMPDIR
#include "GeneralRunBench.h"
#include "calc/general/TfrCalculoGeralAdiantamentoSalarial.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"

int main(int argc, char** argv) {
    using namespace pm::bench;
    GeneralRun run;
    run.abre = [](pm::TApplication& app) {
        auto* tela = pm::Create<pm::TfrCalculoGeralAdiantamentoSalarial>(&app);
        const pm::TDateTime_VEK dia = pm::TDateTime_VEK::FromYmd(kCompetencia / 100, kCompetencia % 100, 15);
        tela->edDataAd->SetData(dia);
        tela->edDataAdContr->SetData(dia);
        tela->edValPerAd->SetValor(pm::Currency::FromInteger(40));
        tela->ckCalcularDemitidos->SetChecked(true);
        return tela;
    };
    run.gravados = "select count(*) from KPXF_EMP_TADSAL where BDREFAD = ? group by BDCODEMP";
    run.porLote = 21;
    return GeneralBenchMain(argc, argv, "bench_adiantamento_geral", "adiantamento salarial geral pela tela", run);
}
