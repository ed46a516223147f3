// Times the files of remunerations for termination purposes (10,000 workers x 24 months by default)
// beside the floor measured in the same run: the same bytes written by plain writes into as many
// files, each synced and renamed into place as the files are. Ends with 1 when the median ratio of the rounds is above 1.5 or a run keeps more than
// 10 MB once its result is gone.
//   bench_remuneracoes_fgts_digital [--workers N (10000)] [--months M (24)] [--rounds R (5)]      files in $TMPDIR
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "PayrollBench.h"
#include "obligations/monthly/TArquivoRemuneracoesFGTSDigital.h"
#include "platform/core/CpfCnpj.h"

namespace {

namespace fs = std::filesystem;
using pm::TArquivoRemuneracoesFGTSDigital;

// Sorts its own copy, so the caller's rounds keep their order. With an even count it takes the
// upper of the two middle values: 1, 2, 3, 4 gives 3.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Builds one entry per worker and month, grouped by worker with the months ascending. The defaults
// give 240,000 entries.
std::vector<TArquivoRemuneracoesFGTSDigital::TMes> Meses(int trabalhadores, int meses) {
    std::vector<TArquivoRemuneracoesFGTSDigital::TMes> todos;
    // The cast comes before the product, so the multiplication is done in size_t and not in int.
    todos.reserve(static_cast<size_t>(trabalhadores) * meses);
    for (int c = 1; c <= trabalhadores; ++c) {
        // Gives each worker a distinct base of nine digits for the CPF: worker 1 gets 100000001.
        const std::string base = std::to_string(100000000 + c);
        TArquivoRemuneracoesFGTSDigital::TMes mes;
        // Subtracting 1 first keeps worker 2500 in company 1; worker 2501 opens company 2.
        mes.empresa = 1 + (c - 1) / 2500;  // companies of 2,500 workers
        mes.colaborador = c;
        mes.documentoEmpregador = "11222333000181";
        mes.cpf = pm::MakeCpf(base.substr(base.size() - 9));
        mes.matricula = std::to_string(c);
        mes.categoria = "101";
        mes.admissao = pm::TDateTime_VEK::FromYmd(2021, 1, 4);
        // The same object is reused for all the months of a worker, so each field that varies must
        // be assigned on every pass, the 13th salary included, or December's value would carry
        // into January.
        for (int m = 0; m < meses; ++m) {
            // Months count from January 2022: m = 0 gives 202201, m = 12 gives 202301 and m = 23
            // gives 202312.
            const int ano = 2022 + m / 12, mesDoAno = 1 + m % 12;
            mes.referencia = ano * 100 + mesDoAno;
            // Varies the amount by worker and month within a fixed range: worker 1 in the first
            // month has the raw value 30000000 + 1000 * 7 = 30007000.
            mes.remuneracao = pm::Currency::FromRaw(30000000 + 1000LL * ((c * 7 + m) % 997));
            mes.remuneracao13 = mesDoAno == 12 ? pm::Currency::FromInteger(3000) : pm::Currency();
            todos.push_back(mes);
        }
    }
    return todos;
}

// Returns the value after the first match of the name, or the default. The loop stops one short of
// the end so that argv[i + 1] is always an argument.
int Valor(int argc, char** argv, const char* nome, int padrao) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], nome) == 0) return std::stoi(argv[i + 1]);
    return padrao;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace pm::bench;
    const int trabalhadores = Valor(argc, argv, "--workers", 10000);
    const int meses = Valor(argc, argv, "--months", 24);
    const int rodadas = Valor(argc, argv, "--rounds", 5);
    // The process number in the name keeps two runs at the same time out of each other's files.
    const fs::path pasta = fs::temp_directory_path() / ("paymodule-bench-remuneracoes-" + std::to_string(getpid()));
    const fs::path arquivos = pasta / "arquivos", piso = pasta / "piso";
    fs::create_directories(arquivos);
    fs::create_directories(piso);
    const auto todos = Meses(trabalhadores, meses);
    std::vector<double> razoes, grava, plano;
    // Starts far below zero because the memory kept may be negative when a run gives pages back;
    // the first round must replace it either way.
    double maiorMantidoMb = -1e9, picoMb = 0;
    size_t bytes = 0, quantos = 0;
    // The floor writes the bytes of the files themselves, read once from a first run.
    std::vector<std::string> conteudos;
    // This run is not timed. It shows that the files can be written before any round starts and
    // supplies the exact bytes for the floor.
    TArquivoRemuneracoesFGTSDigital::TResultado primeira = TArquivoRemuneracoesFGTSDigital::Grava(todos, arquivos);
    if (primeira.falhou || !primeira.erros.empty()) {
        std::fprintf(stderr, "a gravação falhou\n");
        return 1;
    }
    quantos = primeira.arquivos.size();
    for (const fs::path& arquivo : primeira.arquivos) {
        std::ifstream in(arquivo, std::ios::binary);
        conteudos.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        bytes += conteudos.back().size();
        // Removed once read, so that the first timed run finds an empty folder as the later ones
        // do.
        fs::remove(arquivo);
    }
    for (int rodada = 1; rodada <= rodadas; ++rodada) {
        Timing tGrava, tPiso;
        auto gravaArquivos = [&] {
            // The peak is reset before the starting point is read, so VmHWM afterwards speaks of
            // this run and not of an earlier one. Memory already held, such as the entries and the
            // floor's contents, is in the starting value and cancels out.
            ResetPeak();
            const double inicio = StatusMb("VmRSS:");
            {
                // The result lives only in this inner block: it must be destroyed before VmRSS is
                // read below, or its own memory would count as kept.
                TArquivoRemuneracoesFGTSDigital::TResultado r;
                tGrava = Measure([&] { r = TArquivoRemuneracoesFGTSDigital::Grava(todos, arquivos); });
            }
            picoMb = std::max(picoMb, StatusMb("VmHWM:") - inicio);
            maiorMantidoMb = std::max(maiorMantidoMb, StatusMb("VmRSS:") - inicio);
        };
        auto gravaPiso = [&] {
            // As durable as the files: written under a partial name, synced, then renamed.
            tPiso = Measure([&] {
                int n = 0;
                for (const std::string& c : conteudos) {
                    const fs::path final = piso / (std::to_string(++n) + ".txt");
                    const fs::path parcial = piso / (std::to_string(n) + ".part");
                    const int fd = ::open(parcial.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                    // A short write counts as a failure too. The sync comes before the rename, so
                    // the final name is given only to contents already handed to the disk.
                    if (fd < 0 || ::write(fd, c.data(), c.size()) != static_cast<ssize_t>(c.size()) || ::fsync(fd) != 0) {
                        std::fprintf(stderr, "o piso não gravou %s\n", parcial.c_str());
                        std::exit(1);
                    }
                    ::close(fd);
                    fs::rename(parcial, final);
                }
            });
        };
        // Odd rounds write the files first and even rounds the floor, so neither side always meets
        // the disk as the other left it.
        if (rodada % 2 == 1) {
            gravaArquivos();
            gravaPiso();
        } else {
            gravaPiso();
            gravaArquivos();
        }
        std::printf("  rodada %d: arquivos %.0f ms (CPU %.0f), piso %.0f ms (CPU %.0f)\n", rodada, tGrava.wallMs, tGrava.cpuMs,
                    tPiso.wallMs, tPiso.cpuMs);
        grava.push_back(tGrava.wallMs);
        plano.push_back(tPiso.wallMs);
        razoes.push_back(tGrava.wallMs / tPiso.wallMs);
        // Empties both folders outside the clock, so each round creates its files anew instead of
        // replacing old ones.
        for (const fs::path& p : {arquivos, piso})
            for (const auto& e : fs::directory_iterator(p)) fs::remove(e.path());
    }
    const double razao = Median(razoes);
    std::printf("%d trabalhadores x %d meses: %zu arquivos, %zu bytes\n", trabalhadores, meses, quantos, bytes);
    std::printf("  arquivos: %.0f ms; piso (os mesmos bytes por escritas simples): %.0f ms\n", Median(grava), Median(plano));
    std::printf("  arquivos / piso, mediana das rodadas: %.2f, alvo 1.50%s\n", razao, razao > 1.5 ? ": ACIMA DO ALVO" : "");
    std::printf("  memória: pico %.0f MB acima do início, %+.0f MB depois, alvo até +10 MB%s\n", picoMb, maiorMantidoMb,
                maiorMantidoMb > 10 ? ": ACIMA DO ALVO" : "");
    std::error_code ignorado;
    // The overload with an error code does not throw, so a failed clean-up leaves the outcome of
    // the benchmark unchanged.
    fs::remove_all(pasta, ignorado);
    return razao > 1.5 || maiorMantidoMb > 10 ? 1 : 0;
}
