// Times the general termination preview of a demo company through its screen, run unattended as a
// task runs it (each employee's preview termination and its calculation committed on their own, the
// audit), beside the engine's floor measured in the same run (PayrollBench.h).
//   bench_previa_rescisao_geral [--employees N (1000 and 10000)] [--rounds R (5)]      databases in $TMPDIR
#include "GeneralRunBench.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "termination/TfrCalcGeralPrevRescisao.h"

int main(int argc, char** argv) {
    using namespace pm::bench;
    GeneralRun run;
    run.abre = [](pm::TApplication& app) {
        auto* tela = pm::Create<pm::TfrCalcGeralPrevRescisao>(&app);
        tela->edDataNotificacao->SetData(pm::TDateTime_VEK::FromYmd(2026, 3, 13));
        tela->edCODPRES->SetText("1");  // dismissal without cause, notice indemnified
        tela->edCODPRESChange(nullptr);
        return tela;
    };
    // employees whose preview of the month was stored
    run.gravados = "select count(*) from KPXF_EMP_TFOLHANORMAL_PREV_RESC where BDREFFN = ? group by BDCODEMP";
    // each employee's preview lands on its own
    run.porLote = 1;
    return GeneralBenchMain(argc, argv, "bench_previa_rescisao_geral", "prévia de rescisão geral pela tela", run);
}
