// Times the general intermittent payroll over the accepted calls of a month (one per intermittent
// worker of a demo company, 40 hours at 60,00) through its screen, run unattended as a task runs
// it (each call landing on its own with its INSS of the month, the audit), beside the engine's
// floor measured in the same run (PayrollBench.h).
//   bench_calculo_geral_folha_int [--employees N: calls (1000 and 10000)] [--rounds R (5)]      databases in $TMPDIR
#include <fmt/format.h>

#include "GeneralRunBench.h"
#include "calc/general/TfrCalculoGeralFolhaInt.h"
#include "platform/core/CpfCnpj.h"
#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/Transaction.h"
#include "platform/staff/demo/DemoData.h"
#include "platform/staff/employees/TEmployeeWriter.h"
#include "platform/ui/TEdit_Competencia_VEK.h"

namespace {

constexpr int kPrimeiro = 1001;

// The demo company with `chamados` intermittent workers, each with one accepted call of the month.
void Base(pm::Transaction& t, int chamados, int competencia) {
    const pm::TReferencia_VEK mes(competencia);
    const int empresa = pm::GeraDadosDemonstracao(t, {pm::kMinimoColaboradoresDemo, mes}).empresa;
    pm::TEmployeeWriter escritor(t);
    const auto dia = [&](int d) { return pm::TDateTime_VEK::FromYmd(mes.Year(), mes.Month(), d); };
    for (int codigo = kPrimeiro; codigo < kPrimeiro + chamados; ++codigo) {
        pm::TColaboradorContrato c;
        c.empresa = empresa;
        c.codigo = codigo;
        c.nome = fmt::format("Intermitente {}", codigo);
        c.cpf = pm::MakeCpf(fmt::format("{:09}", 400000000 + codigo));
        c.nascimento = pm::TDateTime_VEK::FromYmd(1990, 6, 15);
        c.admissao = pm::TDateTime_VEK::FromYmd(2025, 2, 3);
        c.classe = 1;
        c.sindicato = 1;
        c.planoFuncao = 1;
        c.funcao = 1;
        c.salario = pm::Currency::FromInteger(60);
        c.tipoSalario = pm::TTipoSalario::Horista;
        c.categoriaESocial = 111;
        c.horasDiarias = pm::Currency::FromInteger(8);
        escritor.Write(c, pm::TReferencia_VEK(202501));
        t.Execute("insert into KPX_EMP_TINTERMITENTE (BDCODEMP, BDCODCOL, BDCODCONTTI, BDDATAINISERVTI, BDDATAFIMSERVTI, "
                  "BDDATAPAGTI, BDHORASTI, BDCODCONTESOCIAL) values (?, ?, 1, ?, ?, ?, ?, 'CONV1')",
                  {empresa, codigo, dia(2), dia(6), dia(10), pm::Currency::FromInteger(40)});
        t.Execute("insert into KPX_EMP_TINTERMITENTE_ACEI (BDCODEMP, BDCODCOL, BDCODCONTTI, BDCODACEITETI, BDDATAACEITETI) "
                  "values (?, ?, 1, 1, ?)",
                  {empresa, codigo, dia(2)});
    }
}

}  // namespace

int main(int argc, char** argv) {
    using namespace pm::bench;
    GeneralRun run;
    run.abre = [](pm::TApplication& app) {
        auto* tela = pm::Create<pm::TfrCalculoGeralFolhaInt>(&app);
        tela->edReferencia->SetData_AnoMesBD(kCompetencia);
        return tela;
    };
    run.gravados = "select count(*) from KPXF_EMP_TFOLHAINT where BDREFFN = ? group by BDCODEMP";
    // each call lands on its own
    run.porLote = 1;
    run.base = Base;
    return GeneralBenchMain(argc, argv, "bench_calculo_geral_folha_int", "folha intermitente geral pela tela", run);
}
