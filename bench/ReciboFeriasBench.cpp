// Times 10,000 vacation receipts of a demo company printed one PDF per employee by the receipt
// screen itself (the stored vacations read, their notice and return dates, the copies, the report
// drawn and split) beside the floor measured in the same run: pango and cairo drawing the same
// pages, each employee's into a file of its own, from a list made before the clock starts. Rounds
// alternate the two; the median of the rounds' ratios counts (target 1.5), and the peak resident
// memory of the screen's run (target 400 MB).
//   bench_recibo_ferias [--employees N (10000)] [--rounds R (3)]      files in $TMPDIR
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchHost.h"
#include "BenchTiming.h"
#include "PayrollBench.h"
#include "ReportFloor.h"
#include "platform/core/Currency.h"
#include "platform/core/Error.h"
#include "platform/db/Attachment.h"
#include "platform/db/DbRows.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/staff/demo/DemoData.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "reports/TfrRelatorioReciboFerias.h"

namespace {

namespace fs = std::filesystem;
using namespace pm::bench;

constexpr double kLimite = 1.5;

// The demo company, each employee with a vacation of 30 days from Monday 16/03/2026 stored with
// two earnings and two deductions.
int Base(const fs::path& arquivo, int colaboradores) {
    pm::Attachment db = pm::bench::NewDatabase(arquivo);
    pm::Transaction t(db);
    const pm::TDemoResumo demo = pm::GeraDadosDemonstracao(t, {colaboradores, pm::TReferencia_VEK(kCompetencia)});
    std::vector<int> verbas;
    for (int tipo : {0, 1}) {
        const pm::DbRows r = t.Query("select first 2 BDCODVER from KPX_BASE_TVERBAS where BDTIPOCODVER = ? order by BDCODVER", {tipo});
        for (const pm::DbRow& l : r.rows) verbas.push_back(l[0].AsInt32());
    }
    if (verbas.size() != 4) throw pm::Error("a base não tem verbas de provento e desconto");
    const pm::TDateTime_VEK aquisitivo = pm::TDateTime_VEK::FromYmd(2025, 2, 3), inicio = pm::TDateTime_VEK::FromYmd(2026, 3, 16);
    auto ferias = t.Prepared(
        "insert into KPX_EMP_TFERIAS (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDFIMPERAQUISFE, BDINIPERGOZOFE, "
        "BDFIMPERGOZOFE, BDQTDGOZOFE, BDQTDABONOFE, BDDATAPAGFE, BDSALBASEFE, BDLIQUIDO) values (?, ?, ?, 1, ?, ?, ?, 30, 0, ?, ?, ?)");
    auto verba = t.Prepared("insert into KPXF_EMP_TVERBAFE (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDCODVER, BDREFVFE, "
                            "BDVALVFE) values (?, ?, ?, 1, ?, ?, ?)");
    const pm::Currency valores[] = {pm::Currency::Parse("3000"), pm::Currency::Parse("1000"), pm::Currency::Parse("311,37"),
                                    pm::Currency::Parse("12,50")};
    for (int colaborador = 1; colaborador <= demo.colaboradores; ++colaborador) {
        ferias->Run({demo.empresa, colaborador, aquisitivo, aquisitivo.AddYears(1).AddDays(-1), inicio, inicio.AddDays(29),
                     inicio.AddDays(-2), valores[0], pm::Currency::Parse("3688,63")});
        for (size_t v = 0; v < 4; ++v) verba->Run({demo.empresa, colaborador, aquisitivo, verbas[v], pm::Currency::Parse("30"), valores[v]});
    }
    t.Commit();
    return demo.empresa;
}

struct Rodadas {
    std::vector<double> razoes;
    double pico = 0;
};

}  // namespace

int main(int argc, char** argv) try {
    int colaboradores = 10000, rodadas = 3;
    for (int i = 1; i < argc; i += 2) {
        const std::string opcao = argv[i];
        const int valor = i + 1 < argc ? std::atoi(argv[i + 1]) : 0;
        if (opcao == "--employees" && valor >= pm::kMinimoColaboradoresDemo) colaboradores = valor;
        else if (opcao == "--rounds" && valor > 0) rodadas = valor;
        else throw pm::Error("uso: bench_recibo_ferias [--employees N] [--rounds R]");
    }
    const fs::path pasta = fs::temp_directory_path() / ("bench_recibo_ferias_" + std::to_string(::getpid()));
    fs::create_directories(pasta);
    const fs::path base = pasta / "ferias.fdb";
    const int empresa = Base(base, colaboradores);
    BenchHost host(base);
    host.DialogsUnattended();
    Rodadas r;
    size_t arquivos = 0, paginas = 0;
    for (int rodada = 0; rodada < rodadas; ++rodada) {
        fs::remove_all(pasta / "recibos");
        fs::remove_all(pasta / "piso");
        fs::create_directories(pasta / "piso");
        auto* tela = pm::Create<pm::TfrRelatorioReciboFerias>(&host.App());
        tela->Show();
        tela->FProcessoRoboSemDlg = true;
        tela->FDirProcessoRoboSemDlg = (pasta / "recibos").string();
        tela->edCODEMP->SetText(std::to_string(empresa));
        tela->cbTipoReciboFerias->SetItemIndex(0);
        tela->edPeriodoAquisitivo->SetText("01/03/2026");
        tela->edPerFinal->SetText("31/03/2026");
        ResetPeak();
        const Timing t = Measure([&] { tela->spExportaPDFColaboradorClick(tela); });
        r.pico = std::max(r.pico, StatusMb("VmHWM:"));
        arquivos = tela->ArquivosGerados().size();
        if (arquivos == 0) throw pm::Error("os recibos não foram gravados");
        // The floor: the same pages of each employee into a file of its own.
        std::vector<std::vector<FloorPage>> folhas;
        std::vector<FloorFont> fontes;
        paginas = 0;
        // The files are drawn as their pages are laid out and keep none: the floor's pages are the
        // screen's preview of the same receipts, prepared outside the clock, cut into the run's files.
        std::vector<size_t> paginasPorArquivo;
        for (const auto& arquivo : tela->ArquivosGerados()) paginasPorArquivo.push_back(PdfPages(arquivo));
        tela->spPreviaImpressaoClick(tela);
        folhas = SplitPages(FloorPages(tela->Previa(), fontes), paginasPorArquivo);
        for (const auto& f : folhas) paginas += f.size();
        if (paginas == 0) throw pm::Error("a prévia do piso não tem páginas");
        const Timing f = Measure([&] {
            for (size_t i = 0; i < folhas.size(); ++i) DrawFloor(folhas[i], fontes, pasta / "piso" / (std::to_string(i) + ".pdf"));
        });
        r.razoes.push_back(t.cpuMs / f.cpuMs);
        std::printf("  round %d: receipts %.0f ms cpu (%.0f wall), floor %.0f ms cpu (%.0f wall), ratio %.2f, peak %.0f MB\n", rodada + 1,
                    t.cpuMs, t.wallMs, f.cpuMs, f.wallMs, r.razoes.back(), r.pico);
        host.App().DestroyComponent(tela);
    }
    const double razao = Median(r.razoes);
    std::printf("vacation receipts of %d employees: %zu files, %zu pages; median of the rounds' ratios %.2f (target %.2f); peak %.0f MB "
                "(target 400)\n",
                colaboradores, arquivos, paginas, razao, kLimite, r.pico);
    fs::remove_all(pasta);
    return razao <= kLimite && r.pico < 400 ? 0 : 2;
} catch (const std::exception& e) {
    std::fprintf(stderr, "bench_recibo_ferias: %s\n", e.what());
    return 1;
}
