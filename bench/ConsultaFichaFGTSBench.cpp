// Times the company totals of the FGTS sheet tree over a demo company of N employees with 12
// months of stored normal payrolls (one month without its JAM coefficient, noted), beside its floor
// measured in the same run: the bare select of the sheet procedure over the same company and
// months. Rounds alternate the pair; the ratio is the median of the rounds' ratios. The peak of
// resident memory over the totals is printed. Ends with 1 when the ratio is above 1.5 or the peak
// above 300 MB.
//   bench_consulta_ficha_fgts [--employees N (10000)] [--rounds R (3)]   files in $TMPDIR
#include <malloc.h>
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
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/Attachment.h"
#include "platform/db/DbRows.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/staff/demo/DemoData.h"
#include "platform/ui/TTreeNode.h"
#include "platform/ui/TTreeView.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"
#include "records/TfrConsultaFichaFGTSTreeview.h"

namespace {

namespace fs = std::filesystem;
using namespace pm::bench;

constexpr double kLimite = 1.5;
constexpr double kMemoriaMb = 300;
constexpr int kMeses = 12;

// The demo company and twelve months of each employee's normal payroll with its FGTS; the JAM
// coefficient of every month but the last.
int Base(const fs::path& arquivo, int colaboradores) {
    pm::Attachment db = pm::bench::NewDatabase(arquivo);
    pm::Transaction t(db);
    const pm::TDemoResumo demo = pm::GeraDadosDemonstracao(t, {colaboradores, pm::TReferencia_VEK(kCompetencia)});
    t.Execute("update or insert into TUSUARIOS (BDCODUSU, BDNOMUSU, BDADMINISTRADOR, BDATIVO) values (?, ?, 'TRUE', 'TRUE') "
              "matching (BDCODUSU)",
              {1, "Tarefa"});
    auto folha = t.Prepared("update or insert into KPXF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDBFGTSFN, BDFGTSFN) "
                            "values (?, ?, ?, ?, ?) matching (BDCODEMP, BDCODCOL, BDREFFN)");
    auto indice = t.Prepared("update or insert into KPXF_BASE_TINDICEJAM (BDREF, BDINDICEJAM) values (?, 0.0025) matching (BDREF)");
    const pm::TReferencia_VEK ultimo(kCompetencia);
    for (int m = 1; m < kMeses; ++m) indice->Run({ultimo.AddMonths(-m).GetAnoMesDB()});
    for (int c = 1; c <= demo.colaboradores; ++c) {
        const pm::Currency base = pm::Currency::FromInteger(1500 + c % 4000);
        const pm::Currency fgts = base.Percent(pm::Currency::FromInteger(8), 2, pm::RoundingRule::HalfUp);
        for (int m = 0; m < kMeses; ++m) folha->Run({demo.empresa, c, ultimo.AddMonths(-m).GetAnoMesDB(), base, fgts});
    }
    t.Commit();
    return demo.empresa;
}

// The tree on the company, one employee looked at, then the company again: its totals. Returns the
// sum of the month's deposits shown.
pm::Currency Totais(pm::TfrConsultaFichaFGTSTreeview& tela, double& ms, double& pico) {
    pm::TTreeNode* empresa = tela.tvGrupos->Items().GetFirstNode();
    if (empresa == nullptr || empresa->GetFirstChild() == nullptr) throw pm::Error("a árvore não listou a empresa e seus colaboradores");
    tela.tvGrupos->UserSelectNode(empresa->GetFirstChild());
    ResetPeak();
    const Timing t = Measure([&] { tela.tvGrupos->UserSelectNode(empresa); });
    pico = std::max(pico, StatusMb("VmHWM:"));
    ms = t.cpuMs;
    pm::Currency soma;
    for (int r = 0; r < tela.grGrid->RegistroCount(); ++r) soma += tela.grGrid->Valor(r, "BDSOMAFGTS").AsCurrency();
    return soma;
}

pm::Currency Piso(pm::DbContext& db, int empresa, int ate) {
    pm::Transaction t(db.Connection(), pm::DbContext::ReadOptions());
    const pm::DbRows linhas = t.Query("select * from KPXF_SP_FICHAFGTS2(?, null, ?)", {empresa, ate});
    t.Commit();
    pm::Currency soma;
    for (size_t r = 0; r < linhas.rows.size(); ++r) soma += linhas.At(r, "BDSOMAFGTS").AsCurrency();
    return soma;
}

}  // namespace

int main(int argc, char** argv) try {
    int colaboradores = 10000, rodadas = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string opcao = argv[i];
        const int valor = std::atoi(argv[i + 1]);
        if (opcao == "--employees" && valor >= pm::kMinimoColaboradoresDemo) colaboradores = valor;
        else if (opcao == "--rounds" && valor > 0) rodadas = valor;
        else throw pm::Error("uso: bench_consulta_ficha_fgts [--employees N] [--rounds R]");
    }
    const fs::path pasta = fs::temp_directory_path() / ("bench_consulta_ficha_fgts_" + std::to_string(::getpid()));
    fs::create_directories(pasta);
    const fs::path base = pasta / "ficha_fgts.fdb";
    const int empresa = Base(base, colaboradores);
    std::printf("memória residente depois da base %.0f MB\n", StatusMb("VmRSS:"));
    BenchHost host(base);
    host.DialogsUnattended();
    auto* tela = pm::Create<pm::TfrConsultaFichaFGTSTreeview>(&host.App());
    tela->Show();
    const int ate = tela->FRefFinal;
    double ignorado = 0, pico = 0;
    std::printf("memória residente com a tela aberta %.0f MB (em uso no heap %.0f MB)\n", StatusMb("VmRSS:"),
                static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd) / 1048576.0);
    Totais(*tela, ignorado, ignorado);  // the engine's caches warm, as a clerk's second look
    std::vector<double> razoes;
    for (int r = 0; r < rodadas; ++r) {
        double ms = 0;
        const pm::Currency mostrado = Totais(*tela, ms, pico);
        pm::Currency lido;
        const double antes = StatusMb("VmRSS:");
        ResetPeak();
        const Timing piso = Measure([&] { lido = Piso(host.Db(), empresa, ate); });
        const double picoPiso = StatusMb("VmHWM:");
        if (mostrado != lido) throw pm::Error("a árvore e o piso somaram depósitos diferentes");
        razoes.push_back(ms / piso.cpuMs);
        std::printf("rodada %d: totais da empresa %.0f ms cpu, piso %.0f ms cpu (%.0f parede), depósitos %s; memória residente "
                    "antes do piso %.0f MB, pico no piso %.0f MB\n",
                    r + 1, ms, piso.cpuMs, piso.wallMs, mostrado.ToString().c_str(), antes, picoPiso);
    }
    host.App().DestroyComponent(tela);
    const double razao = Mediana(razoes);
    std::printf("totais da empresa na árvore da ficha de FGTS, %d colaboradores x %d meses: razão mediana %.2f (limite %.1f), "
                "pico %.0f MB (limite %.0f)\n",
                colaboradores, kMeses, razao, kLimite, pico, kMemoriaMb);
    fs::remove_all(pasta);
    return razao <= kLimite && pico <= kMemoriaMb ? 0 : 1;
} catch (const std::exception& e) {
    std::fprintf(stderr, "bench_consulta_ficha_fgts: %s\n", e.what());
    return 1;
}
