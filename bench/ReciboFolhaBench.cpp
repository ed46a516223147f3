// Times the pay slips of 1,000, 10,000 and 50,000 employees drawn by the slip models themselves
// (one employee's slip of a normal payroll per sheet, from the slip rows to the PDF file, written
// page by page as the screen writes it) beside the floor measured in the same run: pango and cairo
// drawing the same texts and rules at the same places, from a list made before the clock starts.
// The slip rows are made as the screen makes them - the query's columns, read from a migrated
// database, filled with a month's verbas and held compactly as they come, and the copies and
// sheets of the model - so that only the drawing is timed; the data load's peak is printed. Rounds alternate the two; the median of the rounds' ratios counts. Per
// size it prints the processor and wall ratios, the time per slip, the resident peak of the
// slips' run and what the process holds after it beside where it started. It ends with 2 above
// 1.5 times the floor at any size, a time per slip of the largest size more than 20 % above the
// smallest's, a peak of 300 MB or more, or a run that leaves more than 10 MB above its start.
//   bench_recibo_folha [--slips N]... (1000 10000 50000) [--rounds R (3)] [--model NAME]...   files in $TMPDIR
// Without --model: a laser sheet, a dot-matrix form and a pre-printed form.
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "LinhasReciboBench.h"
#include "PayrollBench.h"
#include "ReportFloor.h"
#include "platform/core/CpfCnpj.h"
#include "platform/core/Error.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/core/Texts.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportOutput.h"
#include "reports/TConsultaReciboFolha.h"
#include "reports/TFontesViasRecibo.h"
#include "reports/TLayoutReciboFolha.h"
#include "reports/TLinhasBancoRecibo.h"
#include "reports/TModeloReciboFolha.h"
#include "reports/TViasReciboFolha.h"
#include "support/TestDatabase.h"

namespace {

namespace fs = std::filesystem;
using namespace pm;
using bench::Measure;
using bench::Mediana;
using bench::StatusMb;
using bench::kCompetencia;
using bench::kVerbas;

constexpr double kAlvoRazao = 1.5;
constexpr double kAlvoLinear = 1.2;
constexpr double kAlvoPicoMb = 300;
constexpr double kAlvoDepoisMb = 10;

struct Resultado {
    size_t paginas = 0;
    double razaoCpu = 0, razaoWall = 0;  // the medians of the rounds' own ratios to their floor
    double relatorioMs = 0, pisoMs = 0;  // medians, processor time
    double picoMb = 0;                   // the highest resident peak of the slips' rounds
    double acimaMb = 0;                  // the most a round left above its start
};

std::string Carga() {
    std::ifstream in("/proc/loadavg");
    std::string um, cinco;
    in >> um >> cinco;
    return um + " " + cinco;
}

Resultado Mede(test::TestDatabase& db, const TModeloReciboFolha& modelo, int slips, int rounds, const fs::path& pasta) {
    TFiltrosReciboFolha filtros;
    filtros.competencia = kCompetencia;
    filtros.modelo = std::string(modelo.nome);
    TFontesViasRecibo fontes(db.Context());
    TViasReciboFolha vias(fontes, filtros.modelo, 1, false, true);
    report::CompactRows linhas;
    {
        // the query's rows held compactly as they are read, while the screen turns them into slip
        // rows, as its loop's local
        const DbRows colunas = TConsultaReciboFolha::Executa(db.Context(), filtros, 1);
        malloc_trim(0);
        const double antes = StatusMb("VmRSS:");
        bench::ResetPeak();
        report::CompactRows consulta(colunas.columns);
        bench::PercorreConsulta(colunas, slips, std::min<int>(std::size(kVerbas), modelo.linhasPorFolha),
                                [&](const DbRow& row) { consulta.Append(row); });
        const double consultaMb = consulta.HeldBytes() / 1e6;
        linhas = report::CompactRows(TViasReciboFolha::CriaLinhas(consulta.Columns()).columns);
        vias.GerarVias(std::move(consulta), 1, linhas);
        std::printf("  the data load: the query's rows %.1f MB and the slip rows %.1f MB; resident %.0f MB at its start, "
                    "%.0f after, peak %.0f\n",
                    consultaMb, linhas.HeldBytes() / 1e6, antes, StatusMb("VmRSS:"), StatusMb("VmHWM:"));
    }

    // the screen's dataset takes the slip rows over
    report::ReportDataset dados("Dados");
    dados.Load(std::move(linhas));
    dados.SetIndexFieldNames(TViasReciboFolha::OrdemLinhas(false, false));
    malloc_trim(0);
    std::printf("  resident with the slip rows and the report's dataset %.0f MB\n", StatusMb("VmRSS:"));
    report::Report r;
    r.AddDataset(dados);
    r.AddFunction("Documento", "function Documento(prNumero: String): String", "RH_FOLHA", "CPF ou CNPJ com máscara.",
                  [](const std::vector<DbValue>& args) { return DbValue(MaskDocument(args.empty() ? "" : args[0].AsString())); });
    // The bank lines as the screen answers them; the other values of the screen print nothing here.
    const TLinhasBancoRecibo banco(true, filtros.modelo);
    r.SetValueProvider([&](std::string_view nome) -> std::optional<DbValue> {
        const std::string n = ToUpper(nome);
        if (n == "ZEBRADOREL" || n == "IMPRIMIR CENTRO DE CUSTO:") return DbValue(false);
        if (n != "BANCOLINHA1" && n != "BANCOLINHA2" && n != "BANCOLINHA3" && n != "BANCOHORAS" && n != "CENTROCUSTO" &&
            n != "MENSAGENS" && n != "LOGOTIPO" && n != "FOTO" && n != "DESCBANCOHORAS")
            return std::nullopt;
        if (!n.starts_with("BANCOLINHA") || dados.Eof()) return DbValue(std::string());
        TLinhasBancoRecibo::Pagamento p;
        p.modo = dados.Value("Modo_Pagamento").AsInt32();
        p.banco = dados.Value("Nome_Banco").AsString();
        p.agencia = dados.Value("Agencia").AsString();
        p.digitoAgencia = dados.Value("Digito_Agencia").AsString();
        p.conta = dados.Value("Conta_Banco_Colaborador").AsString();
        p.digitoConta = dados.Value("Digito_Conta_Banco_Colaborador").AsString();
        return DbValue(n == "BANCOLINHA1" ? banco.Linha1(p) : n == "BANCOLINHA2" ? banco.Linha2(p) : banco.Linha3(p));
    });
    r.SetVariable("AliquotaEfetiva", DbValue(false));
    r.SetVariable("DataImpressao", DbValue(std::string(modelo.imprimeData ? "16/12/2026" : "")));
    r.SetVariable("ImprimeImagem", DbValue(false));
    TLayoutReciboFolha::Monta(r, modelo, std::string());

    Resultado res;
    std::vector<double> relatorio, piso, razoesCpu, razoesWall;
    for (int round = 0; round < rounds; ++round) {
        const double inicio = StatusMb("VmRSS:");
        bench::ResetPeak();
        const bench::Timing t = Measure([&] {
            report::ReportEngine engine(r);
            report::WritePdf(engine, pasta / "recibos.pdf");
        });
        const double pico = StatusMb("VmHWM:"), depois = StatusMb("VmRSS:");
        // The floor's list, made from the same pages before its clock starts, and gone before the
        // next round's slips start.
        std::vector<bench::FloorFont> fonts;
        bench::FloorPageSink floor(fonts);
        report::ReportEngine(r).Prepare(floor);
        const bench::Timing f = Measure([&] { bench::DrawFloor(floor.pages, fonts, pasta / "piso.pdf"); });
        res.paginas = floor.pages.size();
        floor.pages = {};
        malloc_trim(0);
        relatorio.push_back(t.cpuMs);
        piso.push_back(f.cpuMs);
        razoesCpu.push_back(t.cpuMs / f.cpuMs);
        razoesWall.push_back(t.wallMs / f.wallMs);
        res.picoMb = std::max(res.picoMb, pico);
        res.acimaMb = std::max(res.acimaMb, depois - inicio);
        std::printf("  round %d: slips %.0f ms cpu (%.0f wall), floor %.0f ms cpu (%.0f wall), ratio %.2f (wall %.2f); "
                    "resident %.0f MB at the start, peak %.0f, %.0f after (load %s)\n",
                    round + 1, t.cpuMs, t.wallMs, f.cpuMs, f.wallMs, razoesCpu.back(), razoesWall.back(), inicio, pico, depois,
                    Carga().c_str());
    }
    res.razaoCpu = Mediana(razoesCpu);
    res.razaoWall = Mediana(razoesWall);
    res.relatorioMs = Mediana(relatorio);
    res.pisoMs = Mediana(piso);
    return res;
}

}  // namespace

int main(int argc, char** argv) try {
    std::vector<int> tamanhos;
    int rounds = 3;
    std::vector<std::string> modelos;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--model") {
            modelos.emplace_back(argv[i + 1]);
            continue;
        }
        const int value = std::atoi(argv[i + 1]);
        if (option == "--slips" && value > 0) tamanhos.push_back(value);
        else if (option == "--rounds" && value > 0) rounds = value;
        else throw Error("uso: bench_recibo_folha [--slips N]... [--rounds R] [--model NOME]...");
    }
    if (tamanhos.empty()) tamanhos = {1000, 10000, 50000};
    if (modelos.empty()) modelos = {"RECIBO FOLHA", "RECIBO VERDE COMPRIMIDO", "RECIBO PRÉ IMPRESSO 2"};
    const fs::path pasta = fs::temp_directory_path() / ("bench_recibo_folha_" + std::to_string(::getpid()));
    fs::create_directories(pasta);
    test::TestDatabase db(test::TestDatabase::Content::Seeded);
    int falhas = 0;
    for (const std::string& nome : modelos) {
        const TModeloReciboFolha& modelo = TModeloReciboFolha::Busca(nome);
        if (ToUpper(std::string(modelo.nome)) != ToUpper(nome)) throw Error("modelo desconhecido: " + nome);
        std::vector<double> porRecibo;
        for (int slips : tamanhos) {
            std::printf("%s, %d slips (%d rows a sheet, %.0fx%.0f mm; load %s)\n", nome.c_str(), slips, modelo.linhasPorFolha,
                        modelo.largura, modelo.altura, Carga().c_str());
            const Resultado res = Mede(db, modelo, slips, rounds, pasta);
            porRecibo.push_back(res.relatorioMs / slips);
            const bool acima = res.razaoCpu > kAlvoRazao || res.picoMb >= kAlvoPicoMb || res.acimaMb > kAlvoDepoisMb;
            std::printf("  pages %zu, PDF %.1f MB; median cpu: slips %.0f ms (%.3f ms a slip), floor %.0f ms; median of the "
                        "rounds' ratios %.2f cpu, %.2f wall (target %.2f); peak %.0f MB (target under %.0f), at most %+.0f MB "
                        "after a round (target %+.0f)%s\n",
                        res.paginas, fs::file_size(pasta / "recibos.pdf") / 1e6, res.relatorioMs, porRecibo.back(), res.pisoMs,
                        res.razaoCpu, res.razaoWall, kAlvoRazao, res.picoMb, kAlvoPicoMb, res.acimaMb, kAlvoDepoisMb,
                        acima ? ": ABOVE TARGET" : "");
            if (acima) ++falhas;
        }
        if (porRecibo.size() > 1) {
            const double espalhamento = porRecibo.back() / porRecibo.front();
            std::printf("%s: time a slip at %d slips is %.2fx the one at %d (target up to %.2f)%s\n", nome.c_str(), tamanhos.back(),
                        espalhamento, tamanhos.front(), kAlvoLinear, espalhamento > kAlvoLinear ? ": ABOVE TARGET" : "");
            if (espalhamento > kAlvoLinear) ++falhas;
        }
    }
    fs::remove_all(pasta);
    return falhas == 0 ? 0 : 2;
} catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
}
