// Times the collective vacation of 20 days from Monday 06/07/2026 over a demo company made for July
// through its screen, run unattended as a task runs it (each employee's periods, their leave events
// and portal rows with every batch), beside the engine's floor measured in the same run
// (PayrollBench.h).
//   bench_ferias_coletivas_geral [--employees N (1000 and 10000)] [--rounds R (5)]      databases in $TMPDIR
#include "GeneralRunBench.h"
#include "calc/general/TfrCalculoGeralFerias.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"

int main(int argc, char** argv) {
    using namespace pm::bench;
    GeneralRun run;
    run.competencia = 202607;
    run.abre = [](pm::TApplication& app) {
        auto* tela = pm::Create<pm::TfrCalculoGeralFerias>(&app);
        tela->edINIPERGOZOFE->SetData(pm::TDateTime_VEK::FromYmd(2026, 7, 6));
        tela->edQTDGOZOFE->SetText("20");
        tela->edQTDGOZOFEChange(nullptr);
        tela->edDATAPAGFE->SetData(pm::TDateTime_VEK::FromYmd(2026, 7, 3));  // the Friday before
        return tela;
    };
    // employees whose collective vacation of the month was stored
    run.gravados = "select count(distinct BDCODCOL) from KPX_EMP_TFERIAS_COLETIVAS where extract(year from BDINIFER) * 100 + "
                   "extract(month from BDINIFER) = ? group by BDCODEMP";
    run.porLote = 11;
    return GeneralBenchMain(argc, argv, "bench_ferias_coletivas_geral", "férias coletivas gerais pela tela", run);
}
