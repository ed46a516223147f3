// Times the associated-verbas report of 5,000 employees through its screen (the employees and the
// four levels of verbas read from the database, laid out and written as PDF) beside the floor
// measured in the same run: pango and cairo drawing the same texts at the same places. Rounds
// alternate the two; the median of each counts, and the ratio is the report's time over the
// floor's. The peak of resident memory over the report's rounds is printed with it.
//   bench_verbas_associadas [--employees N (5000)] [--rounds R (3)]      files in $TMPDIR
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
#include "frame/verbas/TfrRelatorioVerbasAssociadas.h"
#include "platform/core/Error.h"
#include "platform/db/Attachment.h"
#include "platform/db/Transaction.h"
#include "platform/staff/demo/DemoData.h"

namespace {

namespace fs = std::filesystem;
using namespace pm::bench;

// A demo company of `employees`, each with two verbas sim of his own (one ended), and verbas of
// the company, of every union and every job function the demo gives.
void Base(const fs::path& file, int employees) {
    pm::Attachment db = pm::bench::NewDatabase(file);
    pm::Transaction t(db);
    const pm::TDemoResumo demo = pm::GeraDadosDemonstracao(t, {employees, pm::TReferencia_VEK(kCompetencia)});
    const std::vector<pm::DbRow> verbas =
        t.Query("select first 4 BDCODVER from KPX_BASE_TVERBAS where char_length(BDCLAVER) = 13 order by BDCODVER").rows;
    if (verbas.size() < 4) throw pm::Error("a base de demonstração não tem verbas bastantes");
    for (int colaborador = 1; colaborador <= demo.colaboradores; ++colaborador) {
        t.Execute("insert into KPXF_EMP_TVSCOL (BDCODEMP, BDCODCOL, BDCODVER, BDDIAINIVSCOL, BDMESINIVSCOL, BDANOINIVSCOL) "
                  "values (?, ?, ?, 0, 1, 2026)",
                  {demo.empresa, colaborador, verbas[0][0]});
        t.Execute("insert into KPXF_EMP_TVSCOL (BDCODEMP, BDCODCOL, BDCODVER, BDDIAINIVSCOL, BDMESINIVSCOL, BDANOINIVSCOL, "
                  "BDDIAFIMVSCOL, BDMESFIMVSCOL, BDANOFIMVSCOL) values (?, ?, ?, 1, 1, 2025, 31, 12, 2025)",
                  {demo.empresa, colaborador, verbas[1][0]});
    }
    t.Execute("insert into KPXF_EMP_TVNEMP (BDCODEMP, BDCODVER) values (?, ?)", {demo.empresa, verbas[2][0]});
    t.Execute("insert into KPXF_BASE_TVSSIND (BDCODSINTRAB, BDCODVER) select BDCODSINTRAB, ? from KPX_BASE_TSINDTRAB",
              {verbas[3][0]});
    t.Execute("insert into KPXF_FUNCOES_TVSFUC (BDCODPLAFUC, BDCODTFUC, BDCODVER) select BDCODPLAFUC, BDCODTFUC, ? "
              "from KPX_FUNCOES_TFUC",
              {verbas[2][0]});
    t.Commit();
}

}  // namespace

int main(int argc, char** argv) try {
    int employees = 5000, rounds = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const int value = std::atoi(argv[i + 1]);
        if (option == "--employees" && value >= pm::kMinimoColaboradoresDemo) employees = value;
        else if (option == "--rounds" && value > 0) rounds = value;
        else throw pm::Error("uso: bench_verbas_associadas [--employees N] [--rounds R]");
    }
    const fs::path folder = fs::temp_directory_path() / ("bench_verbas_associadas_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path base = folder / "base.fdb";
    Base(base, employees);

    BenchHost host(base);
    host.DialogsUnattended();
    pm::TApplication* app = &host.App();

    std::vector<double> reportMs, floorMs;
    double peakMb = 0;
    size_t pages = 0, texts = 0;
    for (int round = 0; round < rounds; ++round) {
        auto* tela = pm::Create<pm::TfrRelatorioVerbasAssociadas>(app);
        tela->Show();
        tela->FProcessoRoboSemDlg = true;
        tela->FDirProcessoRoboSemDlg = (folder / "relatorio").string();
        ResetPeak();
        const Timing report = Measure([&] { tela->spExportaPDFClick(tela); });
        peakMb = std::max(peakMb, StatusMb("VmHWM:"));
        if (tela->ArquivosGerados().empty()) throw pm::Error("o relatório não foi gravado");
        // The file is drawn as its pages are laid out and keeps none: the floor's pages are the
        // screen's preview of the same report, prepared outside the clock.
        tela->spPreviaImpressaoClick(tela);
        std::vector<FloorFont> fonts;
        const std::vector<FloorPage> floorPages = FloorPages(tela->Previa(), fonts);
        if (floorPages.empty()) throw pm::Error("a prévia do piso não tem páginas");
        pages = floorPages.size();
        texts = 0;
        for (const auto& page : floorPages) texts += page.texts.size();
        const Timing floor = Measure([&] { DrawFloor(floorPages, fonts, folder / "floor.pdf"); });
        reportMs.push_back(report.cpuMs);
        floorMs.push_back(floor.cpuMs);
        std::printf("round %d: report %.0f ms cpu (%.0f wall), floor %.0f ms cpu (%.0f wall)\n", round + 1, report.cpuMs,
                    report.wallMs, floor.cpuMs, floor.wallMs);
        app->DestroyComponent(tela);
    }
    const double r = Median(reportMs), f = Median(floorMs);
    std::printf("employees %d, pages %zu, texts %zu; peak resident memory %.0f MB\n", employees, pages, texts, peakMb);
    std::printf("median cpu: report %.0f ms, floor %.0f ms; ratio %.2f (target 1.50)\n", r, f, r / f);
    fs::remove_all(folder);
    return 0;
} catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
}
