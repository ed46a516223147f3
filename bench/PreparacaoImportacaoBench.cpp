// Times the staging of imports (TPreparacaoImportacao) beside the engine's floor measured in the same
// run, on databases that sync the disk at each commit as the module's own do: the same rows inserted into the staging table by one prepared insert, committing every
// TPreparacaoImportacao::kLinhasPorLote rows, with no reader and no staging class.
//   1. the floor at batches of 100, 1,000, 10,000 rows and all rows in one transaction, which is what
//      the batch size is chosen by;
//   2. N rows staged from memory through the class (its own cost over the floor);
//   3. N lines of a delimited file (TLeitorDelimitado) and N/2 rows of a workbook (TLeitorXlsx, the
//      file written here with libxlsxwriter) read and staged.
// Each is within 1.5 times its floor (the median of the rounds' pairs), and what it adds to the
// floor's peak resident memory is the same, within a few MB, for half the rows as for all of them:
// nothing is kept per row. Ends with 1 when one is not.
//   bench_preparacao_importacao [--rows N (100000)] [--rounds R (3)]      databases in $TMPDIR
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include <xlsxwriter.h>

#include "BenchTiming.h"
#include "platform/core/Error.h"
#include "platform/db/Attachment.h"
#include "platform/db/DbContext.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/exchange/TPreparacaoImportacao.h"
#include "platform/vekbase/TLeitorDelimitado.h"
#include "platform/vekbase/TLeitorXlsx.h"
#include "support/TestDatabase.h"

namespace {

namespace fs = std::filesystem;
using pm::bench::Measure;
using pm::bench::Mediana;
using pm::bench::Timing;

constexpr double kAlvo = 1.5;
// Growth of what the staging adds to the floor's peak resident memory, from half the rows to all of
// them, that still counts as none per row: 50,000 rows of the fields below take some 10 MB in memory.
constexpr double kFolgaMemoriaMb = 4;
constexpr const char* kCabecalho =
    "CPF;Nome;Matrícula;Categoria;Data de Admissão;Empregador;Tomador;Competência Apuração;Competência Referência;"
    "Vencimento;Tipo de Depósito;Base;Valor;Juros;Atualização;Multa;Total;Origem";

double StatusMb(const char* campo) {
    std::ifstream status("/proc/self/status");
    std::string linha;
    const std::string nome = campo;
    while (std::getline(status, linha))
        if (linha.rfind(nome, 0) == 0) return std::stod(linha.substr(nome.size())) / 1024;
    return 0;
}
void ZeraPico() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The fields of the n-th record, as a FGTS worker report has them.
std::vector<std::string> Campos(int n) {
    const std::string cpf = std::to_string(10000000000LL + n);
    return {cpf.substr(0, 3) + "." + cpf.substr(3, 3) + "." + cpf.substr(6, 3) + "-" + cpf.substr(9, 2),
            "Colaborador de Número " + std::to_string(n),
            std::to_string(n),
            "101",
            "01/03/2023",
            "11.222.333/0001-81",
            "Sem Tomador",
            "03/2024",
            "03/2024",
            "20/04/2024",
            "Mensal",
            "3.000,00",
            "240,00",
            "0,00",
            "0,00",
            "0,00",
            "240,00",
            "eSocial"};
}
std::string Chave(const std::vector<std::string>& campos) { return campos[0] + "|" + campos[2]; }

struct Medida {
    Timing tempo;
    double crescimentoMb = 0;  // peak resident over the resident at the start
};

template <class Trabalho> Medida Mede(Trabalho trabalho) {
    ZeraPico();
    const double inicio = StatusMb("VmRSS:");
    Medida m;
    m.tempo = Measure(trabalho);
    m.crescimentoMb = StatusMb("VmHWM:") - inicio;
    return m;
}

// A fresh database of the schema that syncs the disk at each commit, as the module's databases do
// (the tests' template does without).
void ComoEmProducao(pm::test::TestDatabase& banco) {
    banco.CloseContext();
    pm::Attachment::Open(banco.Settings(), {.turnOnForcedWrites = true}).Detach();
}

// The floor: `linhas` rows written straight by one prepared insert, committing every `lote` (0: all in one).
Medida Piso(int linhas, size_t lote, const std::string& origem) {
    pm::test::TestDatabase banco;
    ComoEmProducao(banco);
    pm::DbContext& db = banco.Context();
    return Mede([&] {
        pm::Transaction cria(db.Connection(), db.WriteOptions());
        const int64_t chave = cria.Query("select next value for GEN_KPX_BASE_TIMPORT_EXECUCAO from RDB$DATABASE").rows.at(0).at(0).AsInt64();
        cria.Execute("insert into KPX_BASE_TIMPORT_EXECUCAO (BDCODEXEC, BDTIPO, BDORIGEM, BDEXECUTOR) values (?, 'Piso', ?, 'piso')",
                     {chave, origem});
        cria.Commit();
        std::optional<pm::Transaction> t;
        for (int n = 1; n <= linhas; ++n) {
            if (!t) t.emplace(db.Connection(), db.WriteOptions());
            const std::vector<std::string> campos = Campos(n);
            t->Prepared("insert into KPX_BASE_TIMPORT_LINHA (BDCODEXEC, BDSEQUENCIA, BDORIGEM, BDPOSICAO, BDCHAVE, BDVALORES, "
                        "BDSTATUS, BDMENSAGEM) values (?, ?, ?, ?, ?, ?, 0, ?)")
                ->Run({chave, n, origem, "linha " + std::to_string(n + 1), Chave(campos), nlohmann::json(campos).dump(), pm::DbValue()});
            if (lote != 0 && n % lote == 0) {
                t->Commit();
                t.reset();
            }
        }
        if (t) t->Commit();
    });
}

// A staged run over a fresh database: `le` hands each record to the run.
using Leitura = std::function<void(pm::TPreparacaoImportacao&)>;
Medida Preparado(const std::string& origem, int esperadas, const Leitura& le) {
    pm::test::TestDatabase banco;
    ComoEmProducao(banco);
    pm::DbContext& db = banco.Context();
    int64_t chave = 0;
    const Medida m = Mede([&] {
        pm::TPreparacaoImportacao execucao(db, "ImportacaoBench", origem);
        chave = execucao.Chave();
        le(execucao);
        execucao.Conclui();
    });
    const int64_t gravadas =
        banco.QueryValue("select count(*) from KPX_BASE_TIMPORT_LINHA where BDCODEXEC = ?", {chave}).AsInt64();
    if (gravadas != esperadas)
        throw pm::Error("a preparação gravou " + std::to_string(gravadas) + " de " + std::to_string(esperadas) + " linhas");
    return m;
}

struct Caso {
    std::string nome;
    int linhas;
    std::string origem;
    std::function<Leitura(int linhas)> leitura;  // the reading of `linhas` rows
};

// Floor and staging in turns, `rodadas` times; answers whether the case is within its goals.
bool Compara(const Caso& caso, int rodadas) {
    std::vector<double> razoes, pisos, preparados;
    for (int r = 0; r < rodadas; ++r) {
        const Medida piso = Piso(caso.linhas, pm::TPreparacaoImportacao::kLinhasPorLote, caso.origem);
        const Medida preparado = Preparado(caso.origem, caso.linhas, caso.leitura(caso.linhas));
        pisos.push_back(piso.tempo.wallMs);
        preparados.push_back(preparado.tempo.wallMs);
        razoes.push_back(preparado.tempo.wallMs / piso.tempo.wallMs);
    }
    const double razao = Mediana(razoes);
    // Memory: the staging of half the rows and of all of them, each over its floor (the engine's page
    // cache fills as the database grows, the same in both): what the staging adds stays the same.
    const Medida pisoMetade = Piso(caso.linhas / 2, pm::TPreparacaoImportacao::kLinhasPorLote, caso.origem);
    const Medida metade = Preparado(caso.origem, caso.linhas / 2, caso.leitura(caso.linhas / 2));
    const Medida pisoToda = Piso(caso.linhas, pm::TPreparacaoImportacao::kLinhasPorLote, caso.origem);
    const Medida toda = Preparado(caso.origem, caso.linhas, caso.leitura(caso.linhas));
    const double aMaisMetade = metade.crescimentoMb - pisoMetade.crescimentoMb;
    const double aMaisToda = toda.crescimentoMb - pisoToda.crescimentoMb;
    const bool tempoOk = razao <= kAlvo, memoriaOk = aMaisToda - aMaisMetade <= kFolgaMemoriaMb;
    std::printf("%-40s %7d linhas  piso %8.0f ms  preparação %8.0f ms  razão %.2f (alvo %.1f) %s\n", caso.nome.c_str(), caso.linhas,
                Mediana(pisos), Mediana(preparados), razao, kAlvo, tempoOk ? "ok" : "ACIMA");
    std::printf("%-40s memória: pico +%.1f MB (piso +%.1f) com %d linhas, +%.1f MB (piso +%.1f) com %d;"
                " a preparação acrescenta %.1f e %.1f MB (diferença %.1f MB, folga %.1f) %s\n",
                "", metade.crescimentoMb, pisoMetade.crescimentoMb, caso.linhas / 2, toda.crescimentoMb, pisoToda.crescimentoMb,
                caso.linhas, aMaisMetade, aMaisToda, aMaisToda - aMaisMetade, kFolgaMemoriaMb, memoriaOk ? "ok" : "ACIMA");
    return tempoOk && memoriaOk;
}

Leitura DaMemoria(int linhas, const std::string& origem) {
    return [linhas, origem](pm::TPreparacaoImportacao& execucao) {
        for (int n = 1; n <= linhas; ++n) {
            const std::vector<std::string> campos = Campos(n);
            execucao.Adiciona(origem, "linha " + std::to_string(n + 1), Chave(campos), campos);
        }
    };
}

void EscreveCsv(const fs::path& arquivo, int linhas) {
    std::ofstream csv(arquivo, std::ios::binary);
    csv << kCabecalho << "\r\n";
    for (int n = 1; n <= linhas; ++n) {
        const std::vector<std::string> campos = Campos(n);
        for (size_t c = 0; c < campos.size(); ++c) csv << (c ? ";" : "") << '"' << campos[c] << '"';
        csv << "\r\n";
    }
}

Leitura DoCsv(const fs::path& pasta, int linhas) {
    const fs::path arquivo = pasta / ("trabalhadores-" + std::to_string(linhas) + ".csv");
    if (!fs::exists(arquivo)) EscreveCsv(arquivo, linhas);
    return [arquivo](pm::TPreparacaoImportacao& execucao) {
        const pm::TLimitesTexto limites{1ull << 30, 1'000'000, 4096, 64};
        pm::TLeitorDelimitado leitor(arquivo, pm::TFormatoDelimitado{';', '"', pm::TCodificacaoTexto::Utf8}, limites);
        if (!leitor.Proximo()) throw pm::Error("o arquivo do benchmark não tem cabeçalho");
        const std::string origem = arquivo.string();
        while (leitor.Proximo())
            execucao.Adiciona(origem, "linha " + std::to_string(leitor.Linha()), Chave(leitor.Campos()), leitor.Campos());
    };
}

void EscreveXlsx(const fs::path& arquivo, int linhas) {
    lxw_workbook* pasta = workbook_new(arquivo.c_str());
    lxw_worksheet* planilha = workbook_add_worksheet(pasta, "Trabalhadores");
    std::vector<std::string> cabecalho;
    for (std::string resto = kCabecalho; !resto.empty();) {
        const size_t fim = resto.find(';');
        cabecalho.push_back(resto.substr(0, fim));
        resto = fim == std::string::npos ? "" : resto.substr(fim + 1);
    }
    for (size_t c = 0; c < cabecalho.size(); ++c) worksheet_write_string(planilha, 0, static_cast<lxw_col_t>(c), cabecalho[c].c_str(), nullptr);
    for (int n = 1; n <= linhas; ++n) {
        const std::vector<std::string> campos = Campos(n);
        for (size_t c = 0; c < campos.size(); ++c)
            worksheet_write_string(planilha, static_cast<lxw_row_t>(n), static_cast<lxw_col_t>(c), campos[c].c_str(), nullptr);
    }
    if (workbook_close(pasta) != LXW_NO_ERROR) throw pm::Error("a pasta de trabalho do benchmark não foi escrita");
}

Leitura DoXlsx(const fs::path& pasta, int linhas) {
    const fs::path arquivo = pasta / ("trabalhadores-" + std::to_string(linhas) + ".xlsx");
    if (!fs::exists(arquivo)) EscreveXlsx(arquivo, linhas);
    return [arquivo](pm::TPreparacaoImportacao& execucao) {
        const pm::TLimitesXlsx limites{1ull << 30, 1ull << 31, 1'000'000, 64};
        pm::TLeitorXlsx leitor(arquivo, limites);
        leitor.AbrePlanilha("Trabalhadores");
        if (!leitor.Proximo()) throw pm::Error("a planilha do benchmark não tem cabeçalho");
        const std::string origem = arquivo.string() + ", planilha Trabalhadores";
        while (leitor.Proximo())
            execucao.Adiciona(origem, "linha " + std::to_string(leitor.Linha()), Chave(leitor.Celulas()), leitor.Celulas());
    };
}

int ArgumentoInteiro(int argc, char** argv, const std::string& nome, int padrao) {
    for (int i = 1; i + 1 < argc; ++i)
        if (argv[i] == nome) return std::stoi(argv[i + 1]);
    return padrao;
}

}  // namespace

int main(int argc, char** argv) {
    const int linhas = ArgumentoInteiro(argc, argv, "--rows", 100000);
    const int rodadas = ArgumentoInteiro(argc, argv, "--rounds", 3);
    if (linhas < 2 || rodadas < 1) {
        std::cerr << "uso: bench_preparacao_importacao [--rows N (100000)] [--rounds R (3)]\n";
        return 2;
    }
    const fs::path pasta = fs::temp_directory_path() / ("paymodule-bench-preparacao-" + std::to_string(getpid()));
    int resultado = 0;
    try {
        fs::create_directories(pasta);
        std::printf("piso por tamanho de lote, %d linhas (lote da preparação: %zu)\n", linhas,
                    pm::TPreparacaoImportacao::kLinhasPorLote);
        for (size_t lote : {size_t{100}, size_t{1000}, size_t{10000}, size_t{0}}) {
            std::vector<double> ms;
            for (int r = 0; r < rodadas; ++r) ms.push_back(Piso(linhas, lote, "/dados/trabalhadores.csv").tempo.wallMs);
            const double mediana = Mediana(ms);
            std::printf("  lote %7s  %8.0f ms  %6.2f ms por mil linhas\n", lote ? std::to_string(lote).c_str() : "todas", mediana,
                        mediana * 1000 / linhas);
        }
        std::vector<Caso> casos = {
            {"preparação sem leitor", linhas, "/dados/trabalhadores.csv",
             [](int n) { return DaMemoria(n, "/dados/trabalhadores.csv"); }},
        };
        casos.push_back({"arquivo delimitado (TLeitorDelimitado)", linhas, (pasta / "trabalhadores.csv").string(),
                         [&](int n) { return DoCsv(pasta, n); }});
        casos.push_back({"planilha XLSX (TLeitorXlsx)", linhas / 2, (pasta / "trabalhadores.xlsx").string() + ", planilha Trabalhadores",
                         [&](int n) { return DoXlsx(pasta, n); }});
        for (const Caso& caso : casos)
            if (!Compara(caso, rodadas)) resultado = 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_preparacao_importacao: %s\n", e.what());
        resultado = 1;
    }
    std::error_code erro;
    fs::remove_all(pasta, erro);
    return resultado;
}
