// Times the company detail of the IR record tree over a demo company of N employees with 12 months
// of stored IR rows (the normal payroll of every month, the 13th salary in December), beside its
// floor measured in the same run: the same rows read by bare selects of the IR procedures, once for
// the grid and once for each totals strip (the rows outside and inside the 13th salary). Rounds
// alternate the pair; the ratio is the median of the rounds' ratios. The peak of resident memory
// over the detail is printed. Ends with 1 when the ratio is above 1.5 or the peak above 300 MB.
//   bench_consulta_ficha_ir [--employees N (10000)] [--rounds R (3)]   files in $TMPDIR
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchHost.h"
#include "BenchTiming.h"
#include "PayrollBench.h"
#include "platform/core/Currency.h"
#include "platform/core/Error.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/Attachment.h"
#include "platform/db/DbRows.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/staff/demo/DemoData.h"
#include "platform/ui/TTreeNode.h"
#include "platform/ui/TTreeView.h"
#include "records/TTiposCalculoFichaIR.h"
#include "records/TfrConsultaFichaIRTreeview.h"

namespace {

namespace fs = std::filesystem;
using namespace pm::bench;

constexpr double kLimite = 1.5;
constexpr double kMemoriaMb = 300;
constexpr int kMeses = 12;
constexpr int kFolhaNormal = 0, kDecimoTerceiro = 10;  // the sheet's kind codes

// The demo company and the IR rows of twelve months of each employee as the calculations store
// them, the 13th salary paid in December; the bench's user sees every company.
int Base(const fs::path& arquivo, int colaboradores) {
    pm::Attachment db = pm::bench::NewDatabase(arquivo);
    pm::Transaction t(db);
    const pm::TDemoResumo demo = pm::GeraDadosDemonstracao(t, {colaboradores, pm::TReferencia_VEK(kCompetencia)});
    t.Execute("update or insert into TUSUARIOS (BDCODUSU, BDNOMUSU, BDADMINISTRADOR, BDATIVO) values (?, ?, 'TRUE', 'TRUE') "
          "matching (BDCODUSU)",
          {1, "Tarefa"});
    auto ficha = t.Prepared(
        "insert into KPXF_EMP_TFICHAIRRF (BDCODEMP, BDCODCOL, BDCODFIR, BDTIPOCALCFIR, BDREFFIR, BDREFIRFIR, BDDATAFIR, "
        "BDBASEIRFIR, BDVALINSSFIR, BDVALDEPFIR, BDVALIRFIR, BDVERCALCRRA) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)");
    const pm::TReferencia_VEK ultimo(kCompetencia);
    for (int c = 1; c <= demo.colaboradores; ++c) {
        const pm::Currency salario = pm::Currency::FromInteger(1500 + c % 4000);
        const pm::Currency inss = salario.Prorated(9, 100, 2, pm::RoundingRule::HalfUp);
        const pm::Currency ir = salario.Prorated(5, 100, 2, pm::RoundingRule::HalfUp);
        int codigo = 0;
        for (int m = 0; m < kMeses; ++m) {
            const pm::TReferencia_VEK ref = ultimo.AddMonths(-m);
            const pm::TReferencia_VEK pagamento = ref.AddMonths(1);
            const pm::TDateTime_VEK dia = pm::TDateTime_VEK::FromYmd(pagamento.Year(), pagamento.Month(), 5);
            ficha->Run({demo.empresa, c, ++codigo, kFolhaNormal, ref.GetAnoMesDB(), pagamento.GetAnoMesDB(), dia,
                        salario, inss, pm::Currency(), ir});
            if (ref.Month() == 12)
                ficha->Run({demo.empresa, c, ++codigo, kDecimoTerceiro, ref.GetAnoMesDB(), ref.GetAnoMesDB(),
                            pm::TDateTime_VEK::FromYmd(ref.Year(), 12, 20), salario, inss, pm::Currency(), ir});
        }
    }
    t.Commit();
    return demo.empresa;
}

// The tree opened on the company (its employees listed), one employee looked at, then the company
// selected again: the detail, whose rows are summed into the grid and the two strips. Returns the
// taxable income of the ordinary strip.
pm::Currency Detalhe(BenchHost& host, pm::TfrConsultaFichaIRTreeview& tela, double& ms, double& pico) {
    pm::TTreeNode* empresa = tela.tvGrupos->Items().GetFirstNode();
    if (empresa == nullptr || empresa->GetFirstChild() == nullptr) throw pm::Error("a árvore não listou a empresa e seus colaboradores");
    tela.tvGrupos->UserSelectNode(empresa->GetFirstChild());
    ResetPeak();
    const Timing t = Measure([&] { tela.tvGrupos->UserSelectNode(empresa); });
    pico = std::max(pico, StatusMb("VmHWM:"));
    ms = t.cpuMs;
    (void)host;
    for (const auto& [titulo, valor] : tela.Totais())
        if (titulo == "Rendimento tributável") return valor;
    throw pm::Error("a faixa de totais não mostrou o rendimento tributável");
}

// The same rows read bare: every IR procedure of the company over the year, for the grid, and its
// rows outside and inside the 13th salary, for the strips. Returns the taxable income outside it.
pm::Currency Piso(pm::DbContext& db, int empresa, int de, int ate) {
    pm::Transaction t(db.Connection(), pm::DbContext::ReadOptions());
    std::string uniao;
    pm::DbParams params;
    for (pm::TProcedimentoIR p : {pm::TProcedimentoIR::FN_INT, pm::TProcedimentoIR::FC, pm::TProcedimentoIR::AD,
                                  pm::TProcedimentoIR::FE, pm::TProcedimentoIR::P13_INT13, pm::TProcedimentoIR::C13,
                                  pm::TProcedimentoIR::FA}) {
        uniao += (uniao.empty() ? "select * from " : " union all select * from ") + std::string(pm::NomeProcedimentoIR(p)) +
                 "(?, null, ?, ?)";
        params.insert(params.end(), {empresa, de, ate});
    }
    std::string decimo;
    for (const pm::TTipoCalculoFichaIR& tipo : pm::TiposCalculoFichaIR())
        if (tipo.DecimoTerceiro())
            for (int c : tipo.codigos) decimo += (decimo.empty() ? " (" : ", ") + std::to_string(c);
    decimo += ")";
    pm::Currency fora;
    t.Query("select * from (" + uniao + ")", params);
    const pm::DbRows linhas = t.Query("select * from (" + uniao + ") F where F.BDTIPO not in" + decimo, params);
    for (size_t r = 0; r < linhas.rows.size(); ++r) {
        const pm::DbValue& v = linhas.At(r, "BDRENDTRIBUTAVEL");
        if (!v.IsNull()) fora += v.AsCurrency();
    }
    t.Query("select * from (" + uniao + ") F where F.BDTIPO in" + decimo, params);
    t.Commit();
    return fora;
}

}  // namespace

int main(int argc, char** argv) try {
    int colaboradores = 10000, rodadas = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string opcao = argv[i];
        const int valor = std::atoi(argv[i + 1]);
        if (opcao == "--employees" && valor >= pm::kMinimoColaboradoresDemo) colaboradores = valor;
        else if (opcao == "--rounds" && valor > 0) rodadas = valor;
        else throw pm::Error("uso: bench_consulta_ficha_ir [--employees N] [--rounds R]");
    }
    const fs::path pasta = fs::temp_directory_path() / ("bench_consulta_ficha_ir_" + std::to_string(::getpid()));
    fs::create_directories(pasta);
    const fs::path base = pasta / "ficha_ir.fdb";
    const int empresa = Base(base, colaboradores);
    BenchHost host(base);
    host.DialogsUnattended();
    auto* tela = pm::Create<pm::TfrConsultaFichaIRTreeview>(&host.App());
    tela->Show();
    const int de = tela->FRefInicial, ate = tela->FRefFinal;
    double ignorado = 0, pico = 0;
    Detalhe(host, *tela, ignorado, ignorado);  // the engine's caches warm, as a clerk's second look
    std::vector<double> razoes;
    for (int r = 0; r < rodadas; ++r) {
        double ms = 0;
        const pm::Currency mostrado = Detalhe(host, *tela, ms, pico);
        pm::Currency lido;
        const Timing piso = Measure([&] { lido = Piso(host.Db(), empresa, de, ate); });
        if (mostrado != lido) throw pm::Error("a árvore e o piso somaram rendimentos diferentes");
        razoes.push_back(ms / piso.cpuMs);
        std::printf("rodada %d: detalhe da empresa %.0f ms cpu, piso %.0f ms cpu (%.0f parede), rendimento %s\n", r + 1, ms,
                    piso.cpuMs, piso.wallMs, mostrado.ToString().c_str());
    }
    host.App().DestroyComponent(tela);
    const double razao = Mediana(razoes);
    std::printf("detalhe da empresa na árvore da ficha de IR, %d colaboradores x %d meses: razão mediana %.2f (limite %.1f), "
                "pico %.0f MB (limite %.0f)\n",
                colaboradores, kMeses, razao, kLimite, pico, kMemoriaMb);
    fs::remove_all(pasta);
    return razao <= kLimite && pico <= kMemoriaMb ? 0 : 1;
} catch (const std::exception& e) {
    std::fprintf(stderr, "bench_consulta_ficha_ir: %s\n", e.what());
    return 1;
}
