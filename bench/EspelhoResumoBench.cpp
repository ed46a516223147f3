// Times the mirror of 10,000 employees' normal payrolls (the builder's datasets grouped from the slip
// query's rows as they stream in, related as the screen relates them, drawn by the mirror's template
// to a PDF) beside
// the floor measured in the same run: pango and cairo drawing the same texts and rules at the same
// places, from a list made before the clock starts. Rounds alternate the two; the median of the
// rounds' ratios counts (target 1.5), and the process's peak memory (target 400 MB).
//   bench_espelho_resumo [--employees N (10000)] [--rounds R (3)]   files in $TMPDIR
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "LinhasReciboBench.h"
#include "ReportFloor.h"
#include "platform/core/Error.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportOutput.h"
#include "reports/TConsultaReciboFolha.h"
#include "reports/TLayoutEspelhoResumo.h"
#include "reports/TRelEspelhoResumoFolhaMgr.h"
#include "reports/TfrRelatorioPreviaRescisao.h"
#include "support/TestDatabase.h"

namespace {

namespace fs = std::filesystem;
using namespace pm;
using bench::Measure;
using bench::Median;

}  // namespace

int main(int argc, char** argv) try {
    int colaboradores = 10000, rounds = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const int value = std::atoi(argv[i + 1]);
        if (option == "--employees" && value > 0) colaboradores = value;
        else if (option == "--rounds" && value > 0) rounds = value;
        else throw Error("uso: bench_espelho_resumo [--employees N] [--rounds R]");
    }
    const fs::path pasta = fs::temp_directory_path() / ("bench_espelho_resumo_" + std::to_string(::getpid()));
    fs::create_directories(pasta);
    test::TestDatabase db(test::TestDatabase::Content::Seeded);
    TFiltrosReciboFolha filtros;
    filtros.competencia = bench::kCompetencia;
    const DbRows colunas = TConsultaReciboFolha::Executa(db.Context(), filtros, 1);

    // The builder groups the slip rows as the query fetches them, one at a time.
    TRelEspelhoResumoFolhaMgr builder(db.Context(), false);
    TRelEspelhoResumoFolhaMgr::TCamposEspelho campos;
    campos.filtros = filtros;
    builder.pSetaCampos(campos);
    const double agrupa = Measure([&] {
                              builder.IniciaAgrupamento(colunas.columns);
                              bench::PercorreConsulta(colunas, colaboradores, static_cast<int>(std::size(bench::kVerbas)),
                                                      [&](const DbRow& linha) { builder.AgrupaLinha(linha); });
                              builder.FinalizaAgrupamento();
                          }).cpuMs;
    const double memoriaLinhas = bench::PeakResidentMb();

    report::Report r;
    TfrRelatorioPreviaRescisao::TDatasets datasets;
    TfrRelatorioPreviaRescisao::LigaDatasets(builder, ccFolhaNormal, coCodigo, 0, false, datasets, r);
    const double memoriaDatasets = bench::PeakResidentMb();
    const auto funcao = [&](const char* nome, DbValue valor) {
        const TLayoutEspelhoResumo::Funcao& f = TLayoutEspelhoResumo::Funcoes().at(nome);
        r.AddFunction(nome, f.declaracao, f.categoria, f.descricao, [valor](const std::vector<DbValue>&) { return valor; });
    };
    funcao("RetornaTitulo", DbValue(std::string("Espelho e resumo da folha mensal referente ao mês de MARÇO/2026")));
    funcao("GetRefFN", DbValue(bench::kCompetencia));
    funcao("GetRefPag", DbValue(bench::kCompetencia));
    funcao("GetDadosCad", DbValue(std::string("PIS: 12345678919  ")));
    r.SetVariable("AliquotaEfetiva", DbValue(false));
    r.SetVariable("TotalGeral", DbValue(false));
    r.SetVariable("ResumoDetalhado", DbValue(true));
    TLayoutEspelhoResumo::Monta(r, false, false);

    std::vector<bench::FloorFont> fonts;
    const std::vector<bench::FloorPage> floorPages = bench::FloorPages(report::ReportEngine(r).Prepare(), fonts);
    const double memoriaPaginas = bench::PeakResidentMb();
    std::vector<double> relatorio, piso, razoes;
    for (int round = 0; round < rounds; ++round) {
        const bench::Timing t = Measure([&] { report::WritePdf(report::ReportEngine(r).Prepare(), pasta / "espelho.pdf"); });
        const bench::Timing f = Measure([&] { bench::DrawFloor(floorPages, fonts, pasta / "piso.pdf"); });
        relatorio.push_back(t.cpuMs);
        piso.push_back(f.cpuMs);
        razoes.push_back(t.cpuMs / f.cpuMs);
        std::printf("  round %d: mirror %.0f ms cpu (%.0f wall), floor %.0f ms cpu (%.0f wall), ratio %.2f\n", round + 1, t.cpuMs,
                    t.wallMs, f.cpuMs, f.wallMs, razoes.back());
    }
    const double ratio = Median(razoes), memoria = bench::PeakResidentMb();
    std::printf("employees %d, pages %zu, PDF %.1f MB; slip rows made and grouped %.0f ms; median cpu: mirror %.0f ms, floor %.0f ms; median of the "
                "rounds' ratios %.2f (target 1.50); peak memory %.0f MB (target 400)\n",
                colaboradores, floorPages.size(), fs::file_size(pasta / "espelho.pdf") / 1e6, agrupa, Median(relatorio),
                Median(piso), ratio, memoria);
    // Where the peak comes from: the grouping of the streamed slip rows, the report's datasets, the prepared pages.
    std::printf("peak memory after the grouping %.0f MB, after the report's datasets %.0f MB, after the prepared pages %.0f MB\n",
                memoriaLinhas, memoriaDatasets, memoriaPaginas);
    fs::remove_all(pasta);
    return ratio <= 1.5 && memoria <= 400 ? 0 : 2;
} catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
}
