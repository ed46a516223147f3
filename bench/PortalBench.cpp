// Times 1,000 reports published through the report-portal client to a local portal (the stub of
// the tests, over TLS with its certificate verified) beside the floor measured in the same run:
// the platform's HTTPS client posting the same files' bytes to the same server, without the
// portal's form, credentials or answer reading. Rounds alternate the two; the median of the
// rounds' ratios counts (target 1.5), and the peak resident memory of the process (target 400 MB).
//   bench_portal [--files N (1000)] [--kb K (40)] [--rounds R (3)]   files in $TMPDIR
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "platform/core/Error.h"
#include "platform/veklink/TGestaoWeb.h"
#include "platform/veklink/THttpsClient.h"
#include "support/LocalReportPortal.h"
#include "support/TestCertificates.h"

namespace {

namespace fs = std::filesystem;
using namespace pm;
using bench::Measure;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) try {
    int arquivos = 1000, kb = 40, rounds = 3;
    for (int i = 1; i < argc; i += 2) {
        const std::string option = argv[i];
        const int value = i + 1 < argc ? std::atoi(argv[i + 1]) : 0;
        if (option == "--files" && value > 0) arquivos = value;
        else if (option == "--kb" && value > 0) kb = value;
        else if (option == "--rounds" && value > 0) rounds = value;
        else throw Error("uso: bench_portal [--files N] [--kb K] [--rounds R]");
    }
    const fs::path pasta = fs::temp_directory_path() / ("bench_portal_" + std::to_string(::getpid()));
    fs::create_directories(pasta);
    std::vector<std::string> nomes;
    std::mt19937 aleatorio(7);
    for (int i = 0; i < arquivos; ++i) {
        std::string bytes(static_cast<size_t>(kb) * 1024, '\0');
        for (char& c : bytes) c = static_cast<char>(aleatorio());
        nomes.push_back((pasta / ("E00001_RECIBOFERIAS_032026_" + std::to_string(i) + ".pdf")).string());
        std::ofstream(nomes.back(), std::ios::binary) << bytes;
    }
    test::TestCertificates certificados;
    test::LocalReportPortal portal(certificados);
    portal.CountOnly();
    HttpsOptions opcoes;
    opcoes.caFile = certificados.CaFile().string();

    std::vector<double> cliente, piso, razoes;
    for (int round = 0; round < rounds; ++round) {
        int falhas = 0;
        const bench::Timing t = Measure([&] {
            TGestaoWeb gestao({portal.Url(), test::LocalReportPortal::kUsuario, SecretText(test::LocalReportPortal::kSenha)}, opcoes);
            gestao.FItemRelatorio = "trfAvisoRecibo";
            gestao.FCodEmp = 1;
            gestao.FReferencia = 202603;
            for (const std::string& a : nomes) {
                gestao.FArquivo = a;
                if (!gestao.EnviaRelatorioNuvem(false)) ++falhas;
            }
        });
        if (falhas > 0) throw Error(std::to_string(falhas) + " arquivos não publicados");
        const bench::Timing f = Measure([&] {
            THttpsClient https(opcoes);
            for (const std::string& a : nomes) {
                std::ifstream in(a, std::ios::binary);
                HttpsRequest pedido;
                pedido.method = "POST";
                pedido.url = portal.RawUrl();
                pedido.headers = {{"Content-Type", "application/octet-stream"}};
                pedido.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
                if (https.Send(pedido).status != 200) throw Error("o envio direto falhou");
            }
        });
        cliente.push_back(t.wallMs);
        piso.push_back(f.wallMs);
        razoes.push_back(t.wallMs / f.wallMs);
        std::printf("  round %d: portal %.0f ms wall (%.0f cpu), raw posts %.0f ms wall (%.0f cpu), ratio %.2f\n", round + 1, t.wallMs,
                    t.cpuMs, f.wallMs, f.cpuMs, razoes.back());
    }
    const double razao = Median(razoes), memoria = bench::PeakResidentMb();
    std::printf("%d files of %d KB: median wall: portal %.0f ms, raw posts %.0f ms; median of the rounds' ratios %.2f (target 1.50); "
                "peak resident %.0f MB (target 400)\n",
                arquivos, kb, Median(cliente), Median(piso), razao, memoria);
    fs::remove_all(pasta);
    return razao <= 1.5 && memoria < 400 ? 0 : 2;
} catch (const std::exception& e) {
    std::fprintf(stderr, "bench_portal: %s\n", e.what());
    return 1;
}
