// Times 10,000 pay slips drawn by the slip models themselves (one employee's slip of a normal
// payroll per sheet, from the slip rows to the PDF file) beside the floor measured in the same run:
// pango and cairo drawing the same texts and rules at the same places, from a list made before the
// clock starts. The slip rows are made as the screen makes them - the query's columns, read from
// a migrated database, filled with a month's verbas, and the copies and sheets of the model - so
// that only the drawing is timed. Rounds alternate the two; the median of the rounds' ratios counts.
//   bench_recibo_folha [--slips N (10000)] [--rounds R (3)] [--model NAME]...   files in $TMPDIR
// Without --model: a laser sheet, a dot-matrix form and a pre-printed form.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "LinhasReciboBench.h"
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
using bench::Median;
using bench::Consulta;
using bench::kCompetencia;
using bench::kVerbas;

struct Resultado {
    size_t paginas = 0;
    double relatorio = 0, layout = 0, piso = 0;
    double razao = 0;  // the median of the rounds' own ratios to their floor
};

Resultado Mede(test::TestDatabase& db, const TModeloReciboFolha& modelo, int slips, int rounds, const fs::path& pasta) {
    TFiltrosReciboFolha filtros;
    filtros.competencia = kCompetencia;
    filtros.modelo = std::string(modelo.nome);
    const DbRows colunas = TConsultaReciboFolha::Executa(db.Context(), filtros, 1);
    const DbRows consulta = Consulta(colunas, slips, std::min<int>(std::size(kVerbas), modelo.linhasPorFolha));
    TFontesViasRecibo fontes(db.Context());
    TViasReciboFolha vias(fontes, filtros.modelo, 1, false, true);
    DbRows linhas = TViasReciboFolha::CriaLinhas(consulta);
    vias.GerarVias(consulta, 1, linhas);

    report::ReportDataset dados("Dados");
    dados.Load(linhas);
    dados.SetIndexFieldNames(TViasReciboFolha::OrdemLinhas(false, false));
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

    std::vector<bench::FloorFont> fonts;
    std::vector<bench::FloorPage> floorPages;
    floorPages = bench::FloorPages(report::ReportEngine(r).Prepare(), fonts);

    std::vector<double> relatorio, layout, piso, razoes;
    for (int round = 0; round < rounds; ++round) {
        double preparado = 0;
        const bench::Timing t = Measure([&] {
            std::vector<report::PreparedReport> documentos;
            preparado = Measure([&] { documentos = report::ReportEngine(r).Prepare(); }).cpuMs;
            report::WritePdf(documentos, pasta / "recibos.pdf");
        });
        const bench::Timing f = Measure([&] { bench::DrawFloor(floorPages, fonts, pasta / "piso.pdf"); });
        relatorio.push_back(t.cpuMs);
        layout.push_back(preparado);
        piso.push_back(f.cpuMs);
        razoes.push_back(t.cpuMs / f.cpuMs);
        std::printf("  round %d: slips %.0f ms cpu (%.0f wall, layout %.0f), floor %.0f ms cpu (%.0f wall), ratio %.2f\n", round + 1,
                    t.cpuMs, t.wallMs, preparado, f.cpuMs, f.wallMs, razoes.back());
    }
    return {floorPages.size(), Median(relatorio), Median(layout), Median(piso), Median(razoes)};
}

}  // namespace

int main(int argc, char** argv) try {
    int slips = 10000, rounds = 3;
    std::vector<std::string> modelos;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--model") {
            modelos.emplace_back(argv[i + 1]);
            continue;
        }
        const int value = std::atoi(argv[i + 1]);
        if (option == "--slips" && value > 0) slips = value;
        else if (option == "--rounds" && value > 0) rounds = value;
        else throw Error("uso: bench_recibo_folha [--slips N] [--rounds R] [--model NOME]...");
    }
    if (modelos.empty()) modelos = {"RECIBO FOLHA", "RECIBO VERDE COMPRIMIDO", "RECIBO PRÉ IMPRESSO 2"};
    const fs::path pasta = fs::temp_directory_path() / ("bench_recibo_folha_" + std::to_string(::getpid()));
    fs::create_directories(pasta);
    test::TestDatabase db(test::TestDatabase::Content::Seeded);
    int falhas = 0;
    for (const std::string& nome : modelos) {
        const TModeloReciboFolha& modelo = TModeloReciboFolha::Busca(nome);
        if (ToUpper(std::string(modelo.nome)) != ToUpper(nome)) throw Error("modelo desconhecido: " + nome);
        std::printf("%s (%d rows a sheet, %.0fx%.0f mm)\n", nome.c_str(), modelo.linhasPorFolha, modelo.largura, modelo.altura);
        const Resultado res = Mede(db, modelo, slips, rounds, pasta);
        const double ratio = res.razao;
        std::printf("  pages %zu, PDF %.1f MB; median cpu: slips %.0f ms (layout %.0f ms), floor %.0f ms; median of the rounds' "
                    "ratios %.2f (target 1.50)\n",
                    res.paginas, fs::file_size(pasta / "recibos.pdf") / 1e6, res.relatorio, res.layout, res.piso, ratio);
        if (ratio > 1.5) ++falhas;
    }
    fs::remove_all(pasta);
    return falhas == 0 ? 0 : 2;
} catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
}
