// Times the general self-employed run over the services of a month (ten per contributor, reaching
// the INSS ceiling) through its screen, run unattended as a task runs it (the company and date
// checks, the batches of 11 services, the audit), beside the engine's floor measured in the same
// run (PayrollBench.h).
//   bench_calculo_geral_autonomo [--employees N: services (1000 and 10000)] [--rounds R (5)]      databases in $TMPDIR
#include "GeneralRunBench.h"
#include "ServicosAutonomoBase.h"
#include "calc/general/TfrCalculoGeralAutonomo.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"

int main(int argc, char** argv) {
    using namespace pm::bench;
    GeneralRun run;
    run.abre = [](pm::TApplication& app) {
        auto* tela = pm::Create<pm::TfrCalculoGeralAutonomo>(&app);
        const pm::TReferencia_VEK mes(kCompetencia);
        tela->edInicioServicos->SetData(mes.GetPriDiaToDate());
        tela->edFimServicos->SetData(mes.GetUltDiaToDate());
        return tela;
    };
    run.gravados = "select count(*) from KPXF_BASE_CALC_TERC where BDREFINSSSERV = ? group by BDCODEMP";
    run.porLote = 11;
    run.base = [](pm::Transaction& t, int servicos, int competencia) { BaseServicosAutonomo(t, servicos, competencia, true); };
    return GeneralBenchMain(argc, argv, "bench_calculo_geral_autonomo", "cálculo geral de autônomos pela tela", run);
}
