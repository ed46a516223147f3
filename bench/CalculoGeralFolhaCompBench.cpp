// Times the general complementary payroll of a demo company (its normal payroll of the month stored,
// then every salary raised 6 % back to before it: each employee's complement of the month) through
// its screen, run unattended as a task runs it (the company checks at the payment date, each
// employee landing on his own, the audit), beside the engine's floor measured in the same run
// (PayrollBench.h).
//   bench_calculo_geral_folha_comp [--employees N (1000 and 10000)] [--rounds R (5)]      databases in $TMPDIR
#include "BenchHost.h"
#include "GeneralRunBench.h"
#include "calc/general/TfrCalculoGeralFolhaComp.h"
#include "calc/general/TfrCalculoGeralFolhaNormal.h"
#include "platform/core/Error.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/Transaction.h"
#include "platform/staff/demo/DemoData.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"

namespace {

// The complement of the competence paid on the 10th of the next month.
pm::TDateTime_VEK Pagamento(int competencia) {
    const pm::TReferencia_VEK seguinte = pm::TReferencia_VEK(competencia).AddMonths(1);
    return pm::TDateTime_VEK::FromYmd(seguinte.Year(), seguinte.Month(), 10);
}

// The demo company with its normal payroll of the month calculated by the general run and stored,
// then the salaries raised.
void Base(pm::Transaction& t, int colaboradores, int competencia) {
    const int empresa = pm::GeraDadosDemonstracao(t, {colaboradores, pm::TReferencia_VEK(competencia)}).empresa;
    // the normal payroll runs on its own connection over what is written so far
    t.CommitRetaining();
    pm::bench::BenchHost host(t.Connection().Settings().database, competencia);
    host.DialogsUnattended();
    auto* normal = pm::Create<pm::TfrCalculoGeralFolhaNormal>(&host.App());
    normal->edReferencia->SetData_AnoMesBD(competencia);
    normal->ckCalcularDemitidos->SetChecked(true);
    normal->SetAutomatico(true);
    if (!normal->ExecutaProcesso()) throw pm::Error("a folha normal da base falhou");
    host.App().DestroyComponent(normal);
    pm::Transaction aumento(host.Db().Connection(), host.Db().WriteOptions());
    aumento.Execute("update KPX_EMP_TCOLCON_CALCDIA set BDSALBASECOL = cast(BDSALBASECOL * 1.06 as numeric(18,2)) "
                    "where BDCODEMP = ?",
                    {empresa});
    aumento.Commit();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace pm::bench;
    GeneralRun run;
    run.abre = [](pm::TApplication& app) {
        auto* tela = pm::Create<pm::TfrCalculoGeralFolhaComp>(&app);
        // showing it sets its fields' enabling as the host opens it
        tela->Show();
        tela->edRefFNormal->SetData_AnoMesBD(kCompetencia);
        tela->edRefFNAte->SetData_AnoMesBD(kCompetencia);
        tela->edDataPagFolhaComp->SetData(Pagamento(kCompetencia));
        return tela;
    };
    run.gravados = "select count(*) from KPXF_EMP_TFOLHACOMP where BDREFFN = ? group by BDCODEMP";
    // each employee's complement lands on its own
    run.porLote = 1;
    run.base = Base;
    return GeneralBenchMain(argc, argv, "bench_calculo_geral_folha_comp", "folha complementar geral pela tela", run);
}
