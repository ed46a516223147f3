// Times 10,000 intermittent-work slips (one call of one employee each, from the slip rows to the
// PDF file) beside the floor measured in the same run: pango and cairo drawing the same texts and
// rules at the same places, from a list made before the clock starts. The rows are made as the
// screen makes them - the statement's columns, its rows turned into slip rows one at a time with
// the effective INSS rate against the seeded table and the consigned-credit check of each slip -
// so that only the drawing is timed. Rounds alternate the two; the median of the rounds' ratios counts,
// and the process's resident high-water mark is reported beside it.
//   bench_recibo_intermitente [--slips N (10000)] [--rounds R (3)]      files in $TMPDIR
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "LinhasReciboBench.h"
#include "ReportFloor.h"
#include "platform/core/Currency.h"
#include "platform/core/Error.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportOutput.h"
#include "platform/db/DbContext.h"
#include "platform/staff/events/TFiltrosReciboIntermitente.h"
#include "platform/staff/events/TKPX_EMP_TINTERMITENTEMGR.h"
#include "platform/staff/events/TKPX_EMP_TPARCELAMENTOS_ITENSMGR.h"
#include "reports/TLayoutReciboIntermitente.h"
#include "reports/TViasReciboIntermitente.h"
#include "support/TestDatabase.h"

namespace {

namespace fs = std::filesystem;
using namespace pm;
using bench::Measure;
using bench::Median;

constexpr int kReferencia = 202603;
// A call's slip: a few earnings, the INSS and two other deductions, and the informative bases.
constexpr int kVerbasDoRecibo[] = {0, 1, 2, 3, 4, 5, 10, 11, 12, 13, 18, 19};

// The rows the slip statement gives for `slips` calls, in the statement's own columns, one at a
// time as the screen reads them.
void PercorreConsulta(DbContext& db, int slips, TViasReciboIntermitente& vias, report::CompactRows& linhas) {
    TFiltrosReciboIntermitente filtros;
    filtros.inicio = TDateTime_VEK::FromYmd(2026, 3, 1);
    filtros.fim = TDateTime_VEK::FromYmd(2026, 3, 31);
    const SqlCommand comando = TKPX_EMP_TINTERMITENTEMGR::GetSQLReciboIntermitente(filtros);
    auto intermitentes = TKPX_EMP_TINTERMITENTEMGR::CreateMgr(db, nullptr);
    intermitentes->CommandText(comando.sql, CommandMode::Open, comando.params);
    DbRows consulta = intermitentes->RowsHeld();
    if (consulta.columns.empty()) throw Error("a consulta do recibo não trouxe colunas");
    vias.Inicia(consulta.columns, 1, true, linhas);
    const auto set = [&](DbRow& row, std::string_view coluna, DbValue valor) {
        const int i = consulta.IndexOf(coluna);
        if (i < 0) throw Error("campo do recibo ausente: " + std::string(coluna));
        row[static_cast<size_t>(i)] = std::move(valor);
    };
    for (int colaborador = 1; colaborador <= slips; ++colaborador) {
        int ordem = 0;
        for (int v : kVerbasDoRecibo) {
            const bench::Verba& verba = bench::kVerbas[v];
            DbRow row(consulta.columns.size());
            set(row, "BDCODEMP", 1);
            set(row, "BDCODCOL", colaborador);
            set(row, "BDCODCONTTI", 1);
            set(row, "BDREFFN", kReferencia);
            set(row, "BDCODVER", verba.codigo);
            set(row, "BDDESCVER", verba.descricao);
            set(row, "BDCLAVER", verba.codigo == 101 ? "9.010.0.0" : "1.000");
            set(row, "BDTIPOCODVER", verba.tipo);
            set(row, "BDORDEMTIPOCODVER", verba.tipo);
            set(row, "BDORDEMVER", ++ordem);
            set(row, "BDVALVFN", Currency::Parse(verba.valor));
            set(row, "BDREFVFN", Currency::Parse(verba.referencia));
            set(row, "BDREFAUXVFN", verba.codigo == 101 ? Currency::Parse("5.169,02") : Currency());
            set(row, "BDNOMEMP", "Eventos Praia Serviços de Buffet Ltda");
            set(row, "BDCNPJEMP", "11222333000181");
            set(row, "BDNOMCOL", "Colaboradora de Número " + std::to_string(colaborador) + " da Silva Souza");
            set(row, "BDCODCBO", "513435");
            set(row, "BDDESCTFUC", "Garçom");
            set(row, "BDDATAINISERVTI", TDateTime_VEK::FromYmd(2026, 3, 2));
            set(row, "BDDATAFIMSERVTI", TDateTime_VEK::FromYmd(2026, 3, 6));
            set(row, "BDDATAPGTOFN", TDateTime_VEK::FromYmd(2026, 3, 10));
            set(row, "BDSALBASECOL", Currency::Parse("12,00"));
            set(row, "BDBINSSFN", Currency::Parse("5.169,02"));
            set(row, "BDFGTSFN", Currency::Parse("413,52"));
            set(row, "BDLIQUIDO", Currency::Parse("2.974,26"));
            vias.Adiciona(row);
        }
    }
    vias.Finaliza();
}

struct Resultado {
    size_t paginas = 0;
    double relatorio = 0, piso = 0, razao = 0;
};

Resultado Mede(test::TestDatabase& db, int slips, int rounds, const fs::path& pasta) {
    auto parcelas = TKPX_EMP_TPARCELAMENTOS_ITENSMGR::CreateMgr(db.Context(), nullptr);
    TViasReciboIntermitente vias(db.Context(), *parcelas);
    report::CompactRows linhas = TViasReciboIntermitente::CriaLinhas();
    PercorreConsulta(db.Context(), slips, vias, linhas);
    TViasReciboIntermitente::Ordena(linhas, 0, false);
    const double memoriaLinhas = bench::PeakResidentMb();

    report::ReportDataset dados("Dados");
    dados.Load(std::move(linhas));
    const double memoriaDados = bench::PeakResidentMb();
    dados.SetIndexFieldNames(TViasReciboIntermitente::OrdemLinhas(0, false));
    report::Report r;
    r.AddDataset(dados);
    TLayoutReciboIntermitente::Monta(r);

    std::vector<bench::FloorFont> fonts;
    const std::vector<bench::FloorPage> floorPages = bench::FloorPages(report::ReportEngine(r).Prepare(), fonts);
    // Where the peak comes from: the slip rows, the report's dataset, the prepared pages.
    std::printf("  peak resident after the slip rows %.0f MB, after the dataset %.0f MB, after the prepared pages %.0f MB\n",
                memoriaLinhas, memoriaDados, bench::PeakResidentMb());
    std::vector<double> relatorio, piso, razoes;
    for (int round = 0; round < rounds; ++round) {
        const bench::Timing t = Measure([&] { report::WritePdf(report::ReportEngine(r).Prepare(), pasta / "recibos.pdf"); });
        const bench::Timing f = Measure([&] { bench::DrawFloor(floorPages, fonts, pasta / "piso.pdf"); });
        relatorio.push_back(t.cpuMs);
        piso.push_back(f.cpuMs);
        razoes.push_back(t.cpuMs / f.cpuMs);
        std::printf("  round %d: slips %.0f ms cpu (%.0f wall), floor %.0f ms cpu (%.0f wall), ratio %.2f\n", round + 1, t.cpuMs,
                    t.wallMs, f.cpuMs, f.wallMs, razoes.back());
    }
    return {floorPages.size(), Median(relatorio), Median(piso), Median(razoes)};
}

}  // namespace

int main(int argc, char** argv) try {
    int slips = 10000, rounds = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const int value = std::atoi(argv[i + 1]);
        if (option == "--slips" && value > 0) slips = value;
        else if (option == "--rounds" && value > 0) rounds = value;
        else throw Error("uso: bench_recibo_intermitente [--slips N] [--rounds R]");
    }
    const fs::path pasta = fs::temp_directory_path() / ("bench_recibo_intermitente_" + std::to_string(::getpid()));
    fs::create_directories(pasta);
    test::TestDatabase db(test::TestDatabase::Content::Seeded);
    std::printf("intermittent slips: %d\n", slips);
    const Resultado res = Mede(db, slips, rounds, pasta);
    const double memoria = bench::PeakResidentMb();
    std::printf("  pages %zu, PDF %.1f MB; median cpu: slips %.0f ms, floor %.0f ms; median of the rounds' ratios %.2f (target "
                "1.50); peak resident %.0f MB (target 400)\n",
                res.paginas, fs::file_size(pasta / "recibos.pdf") / 1e6, res.relatorio, res.piso, res.razao, memoria);
    fs::remove_all(pasta);
    return res.razao <= 1.5 && memoria < 400 ? 0 : 2;
} catch (const std::exception& e) {
    std::fprintf(stderr, "bench_recibo_intermitente: %s\n", e.what());
    return 1;
}
