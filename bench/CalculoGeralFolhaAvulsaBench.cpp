// Times the general loose payroll of a demo company (a bonus of 800,00 typed on the loose worksheet
// for every employee on the 20th) through its screen, run unattended as a task runs it (the
// company and date checks, one payroll landing at a time, the audit), beside the engine's floor
// measured in the same run (PayrollBench.h).
//   bench_calculo_geral_folha_avulsa [--employees N (1000 and 10000)] [--rounds R (5)]      databases in $TMPDIR
#include "GeneralRunBench.h"
#include "calc/general/TfrCalculoGeralFolhaAvulsa.h"
#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/staff/demo/DemoData.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"

namespace {

constexpr int kTipo = 1, kVerba = 150, kDia = 20;

// The demo company with a bonus type calculated as a normal payroll and its worksheet entries.
void Base(pm::Transaction& t, int colaboradores, int competencia) {
    const pm::TReferencia_VEK mes(competencia);
    const int empresa = pm::GeraDadosDemonstracao(t, {colaboradores, mes}).empresa;
    t.Execute("insert into KPX_BASE_TTIPOCALCAVUL (BDCODTCA, BDDESCTCA, BDCODCTP, BDCLAVER) values (?, 'Gratificação', 1, '1')",
              {kTipo});
    t.Execute("update or insert into KPX_BASE_TVERBAS (BDCODVER, BDDESCVER, BDCLAVER, BDTIPOCODVER, BDORDEMVER, BDTIPOREFVER, "
              "BDINSSVER, BDIRVER, BDFGTSVER, BDATIVOVER) values (?, 'Gratificação avulsa', '1.001.0.0.001', 0, 21, 0, 1, 1, 1, "
              "'TRUE') matching (BDCODVER)",
              {kVerba});
    const pm::TDateTime_VEK dia = pm::TDateTime_VEK::FromYmd(mes.Year(), mes.Month(), kDia);
    t.Execute("insert into KPXF_EMP_TPLANLANC_FA (BDCODEMP, BDCODCOL, BDCODVER, BDCODTCA, BDDATALANCFA, BDCOMPFA, BDVALVFA) "
              "select BDCODEMP, BDCODCOL, ?, ?, ?, ?, ? from KPX_EMP_TCOLCON where BDCODEMP = ?",
              {kVerba, kTipo, dia, competencia, pm::Currency::FromInteger(800), empresa});
}

}  // namespace

int main(int argc, char** argv) {
    using namespace pm::bench;
    GeneralRun run;
    run.abre = [](pm::TApplication& app) {
        auto* tela = pm::Create<pm::TfrCalculoGeralFolhaAvulsa>(&app);
        const pm::TReferencia_VEK mes(kCompetencia);
        tela->edDataIni->SetData(mes.GetPriDiaToDate());
        tela->edDataFim->SetData(mes.GetUltDiaToDate());
        return tela;
    };
    run.gravados = "select count(*) from KPXF_EMP_TFOLHAAVULSA where BDREF = ? group by BDCODEMP";
    // each loose payroll lands on its own
    run.porLote = 1;
    run.base = Base;
    return GeneralBenchMain(argc, argv, "bench_calculo_geral_folha_avulsa", "folha avulsa geral pela tela", run);
}
