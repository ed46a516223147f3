// Times the mirror's one PDF per employee over a demo company whose month was calculated by the
// general run (the mirror's whole pipeline once per person, each file written whole) beside the
// floor measured in the same run: as many files of the same pages (a person's mirror, prepared
// once), drawn by pango and cairo one file each. Rounds alternate the
// two; the median of the rounds' ratios counts (target 2.0), and the process's peak memory (target
// 400 MB).
//   bench_espelho_por_colaborador [--employees N (1000)] [--rounds R (3)]      files in $TMPDIR
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BenchHost.h"
#include "BenchTiming.h"
#include "GeneralRunBench.h"
#include "PayrollBench.h"
#include "ReportFloor.h"
#include "calc/general/TfrCalculoGeralFolhaNormal.h"
#include "platform/core/Error.h"
#include "platform/db/Attachment.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/staff/demo/DemoData.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "reports/TGeraPdfPorColaborador.h"
#include "reports/TfrRelatorioEspelhoResumoFolha.h"

namespace {

namespace fs = std::filesystem;
using namespace pm::bench;

// A demo company of `employees` with the month's normal payroll calculated and stored.
void Base(const fs::path& file, int employees) {
    {
        pm::Attachment db = NewDatabase(file);
        pm::Transaction t(db);
        pm::GeraDadosDemonstracao(t, {employees, pm::TReferencia_VEK(kCompetencia)});
        t.Commit();
    }
    GeneralRun run;
    run.abre = [](pm::TApplication& app) {
        auto* tela = pm::Create<pm::TfrCalculoGeralFolhaNormal>(&app);
        tela->edReferencia->SetData_AnoMesBD(kCompetencia);
        tela->ckCalcularDemitidos->SetChecked(true);
        return tela;
    };
    run.gravados = "select count(*) from KPXF_EMP_TFOLHANORMAL where BDREFFN = ? group by BDCODEMP";
    const PayrollRun calculo = RunGeneral(file, run);
    std::printf("payrolls calculated %d in %.0f ms\n", calculo.calculated, calculo.timing.wallMs);
}

}  // namespace

int main(int argc, char** argv) try {
    int employees = 1000, rounds = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const int value = std::atoi(argv[i + 1]);
        if (option == "--employees" && value >= pm::kMinimoColaboradoresDemo) employees = value;
        else if (option == "--rounds" && value > 0) rounds = value;
        else throw pm::Error("uso: bench_espelho_por_colaborador [--employees N] [--rounds R]");
    }
    const fs::path folder = fs::temp_directory_path() / ("bench_espelho_por_colaborador_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path base = folder / "base.fdb";
    Base(base, employees);

    const fs::path saida = folder / "pdfs";
    BenchHost host(base);
    host.DialogsUnattended();
    {
        pm::Transaction t(host.Db().Connection(), host.Db().WriteOptions());
        t.Execute("insert into KPXF_BASE_DIR_REL (BDCODIGO, BDDIRETORIO) values (1, ?)", {saida.string()});
        t.Commit();
    }
    auto* tela = pm::Create<pm::TfrRelatorioEspelhoResumoFolha>(&host.App());
    tela->Show();

    std::vector<double> geracao, piso, razoes;
    double memoria = 0;
    size_t arquivos = 0, paginasArquivos = 0, paginasPiso = 0;
    for (int round = 0; round < rounds; ++round) {
        fs::remove_all(saida);
        fs::create_directories(saida);
        ResetPeak();
        const Timing t = Measure([&] { pm::TGeraPdfPorColaborador(*tela).Executa(); });
        memoria = std::max(memoria, StatusMb("VmHWM:"));
        std::vector<fs::path> gravados;
        for (const auto& e : fs::directory_iterator(saida)) gravados.push_back(e.path());
        std::sort(gravados.begin(), gravados.end());
        std::vector<size_t> paginasPorArquivo;
        for (const auto& g : gravados) paginasPorArquivo.push_back(PdfPages(g));
        arquivos = gravados.size();
        paginasArquivos = 0;
        for (const size_t p : paginasPorArquivo) paginasArquivos += p;
        if (arquivos < static_cast<size_t>(employees) / 2) throw pm::Error("os arquivos por colaborador não foram gravados");

        // The floor: the preview of the whole selection (the files are drawn as laid out and keep
        // no pages), prepared outside the clock, cut into the run's files, one file each.
        tela->FProcessoRoboSemDlg = true;
        tela->spPreviaImpressaoClick(tela);
        tela->FProcessoRoboSemDlg = false;
        std::vector<FloorFont> fonts;
        const std::vector<std::vector<FloorPage>> paginas = SplitPages(FloorPages(tela->Previa(), fonts), paginasPorArquivo);
        paginasPiso = paginasArquivos;
        const fs::path pastaPiso = folder / "piso";
        fs::create_directories(pastaPiso);
        const Timing f = Measure([&] {
            for (size_t a = 0; a < paginas.size(); ++a) DrawFloor(paginas[a], fonts, pastaPiso / ("piso" + std::to_string(a) + ".pdf"));
        });
        fs::remove_all(pastaPiso);
        geracao.push_back(t.cpuMs);
        piso.push_back(f.cpuMs);
        razoes.push_back(t.cpuMs / f.cpuMs);
        std::printf("round %d: per-employee PDFs %.0f ms cpu (%.0f wall), floor %.0f ms cpu (%.0f wall), ratio %.2f\n",
                    round + 1, t.cpuMs, t.wallMs, f.cpuMs, f.wallMs, razoes.back());
    }
    host.App().DestroyComponent(tela);
    const double ratio = Median(razoes);
    std::printf("employees %d, files %zu with %zu pages, floor pages %zu; median cpu: per-employee %.0f ms, floor %.0f ms; "
                "median of the rounds' ratios %.2f (target 2.00); peak memory %.0f MB (target 400)\n",
                employees, arquivos, paginasArquivos, paginasPiso, Median(geracao), Median(piso), ratio, memoria);
    fs::remove_all(folder);
    return ratio <= 2.0 && memoria <= 400 ? 0 : 2;
} catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
}
