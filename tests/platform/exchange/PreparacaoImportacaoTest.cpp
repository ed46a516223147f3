#include "platform/exchange/TPreparacaoImportacao.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Error.h"
#include "platform/core/ExecutorLocal.h"
#include "platform/db/DbContext.h"
#include "platform/db/EDatabaseError.h"
#include "support/ChildProcess.h"
#include "support/TestDatabase.h"
#include "support/TestEngineLock.h"

namespace pm {
namespace local_platform_exchange_PreparacaoImportacaoTest {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
constexpr int kLote = static_cast<int>(TPreparacaoImportacao::kLinhasPorLote);

class PreparacaoImportacaoTest : public ::testing::Test {
protected:
    int64_t LinhasDa(int64_t chave) {
        return db.QueryValue("select count(*) from KPX_BASE_TIMPORT_LINHA where BDCODEXEC = ?", {chave}).AsInt64();
    }
    int StatusDa(int64_t chave) {
        return db.QueryValue("select BDSTATUS from KPX_BASE_TIMPORT_EXECUCAO where BDCODEXEC = ?", {chave}).AsInt32();
    }
    std::string MensagemDa(int64_t chave) {
        return db.QueryValue("select BDMENSAGEM from KPX_BASE_TIMPORT_EXECUCAO where BDCODEXEC = ?", {chave}).AsString();
    }
    std::vector<TLinhaPreparada> Lidas(TPreparacaoImportacao& execucao) {
        std::vector<TLinhaPreparada> lidas;
        execucao.Percorre([&](const TLinhaPreparada& l) { lidas.push_back(l); });
        return lidas;
    }

    test::TestDatabase db;
};

// A record of a delimited file as a reader hands it on: accents, a separator and quotes inside a
// field, an empty field.
std::vector<std::string> Registro(int i) {
    return {"123.456.789-0" + std::to_string(i % 10), "José da Conceição " + std::to_string(i), "texto; com \"aspas\"", "",
            std::to_string(i)};
}

// Rows of two sheets staged across a batch's end come back in their order, each with its source,
// position, key, values, status and message; a row marked later reads as marked. Another run open at
// the same time reads only its own rows. Concluded, the run is finished; discarded, its rows are gone
// and the run stays.
TEST_F(PreparacaoImportacaoTest, RowsComeBackInOrderWithTheirSourcePositionKeyAndValues) {
    TPreparacaoImportacao execucao(db.Context(), "ImportacaoTesteXlsx", "/dados/retorno março.xlsx");
    TPreparacaoImportacao outra(db.Context(), "ImportacaoTesteCSV", "/dados/outro.csv");
    EXPECT_NE(execucao.Chave(), outra.Chave());
    EXPECT_EQ(db.QueryValue("select BDEXECUTOR from KPX_BASE_TIMPORT_EXECUCAO where BDCODEXEC = ?", {execucao.Chave()}).AsString(),
              Maquina() + ":" + std::to_string(getpid()));
    EXPECT_EQ(db.QueryValue("select BDORIGEM from KPX_BASE_TIMPORT_EXECUCAO where BDCODEXEC = ?", {execucao.Chave()}).AsString(),
              "/dados/retorno março.xlsx");
    EXPECT_EQ(StatusDa(execucao.Chave()), 0);

    const int total = kLote + 3;
    for (int i = 1; i <= total; ++i) {
        const std::string origem = std::string("/dados/retorno março.xlsx, planilha ") + (i <= kLote ? "Ativos" : "Afastados");
        const std::string chave = i == 2 ? "" : "1234567890" + std::to_string(i) + "|" + std::to_string(i);
        const bool recusada = i == kLote + 1;
        EXPECT_EQ(execucao.Adiciona(origem, "linha " + std::to_string(i + 1), chave, Registro(i),
                                    recusada ? TStatusLinhaImportacao::Recusada : TStatusLinhaImportacao::Lida,
                                    recusada ? "CPF inválido: 123.456.789-01" : ""),
                  i);
        if (i % 2 == 0) outra.Adiciona("/dados/outro.csv", "linha " + std::to_string(i), "x", {"de outra"});
    }
    execucao.MarcaLinha(3, TStatusLinhaImportacao::Importada);

    const std::vector<TLinhaPreparada> lidas = Lidas(execucao);
    ASSERT_EQ(lidas.size(), static_cast<size_t>(total));
    for (int i = 1; i <= total; ++i) {
        const TLinhaPreparada& l = lidas[i - 1];
        SCOPED_TRACE(i);
        EXPECT_EQ(l.sequencia, i);
        EXPECT_EQ(l.origem, std::string("/dados/retorno março.xlsx, planilha ") + (i <= kLote ? "Ativos" : "Afastados"));
        EXPECT_EQ(l.posicao, "linha " + std::to_string(i + 1));
        EXPECT_EQ(l.chave, i == 2 ? "" : "1234567890" + std::to_string(i) + "|" + std::to_string(i));
        EXPECT_EQ(l.valores, Registro(i));
        EXPECT_EQ(l.status, i == kLote + 1 ? TStatusLinhaImportacao::Recusada
                            : i == 3       ? TStatusLinhaImportacao::Importada
                                           : TStatusLinhaImportacao::Lida);
        EXPECT_EQ(l.mensagem, i == kLote + 1 ? "CPF inválido: 123.456.789-01" : "");
    }
    EXPECT_EQ(Lidas(outra).size(), static_cast<size_t>(total / 2));

    execucao.Conclui();
    EXPECT_EQ(StatusDa(execucao.Chave()), 1);
    EXPECT_EQ(LinhasDa(execucao.Chave()), total) << "concluded, the rows stay for the import to land";
    execucao.Descarta();
    EXPECT_EQ(LinhasDa(execucao.Chave()), 0);
    EXPECT_EQ(StatusDa(execucao.Chave()), 1);
    EXPECT_THROW(execucao.Adiciona("a.csv", "linha 1", "", {"x"}), Error);
    EXPECT_EQ(LinhasDa(outra.Chave()), total / 2) << "another run's rows are its own";
}

// A run that ends without Conclui loses its rows, those of the batches committed and those of the open
// one, and stays failed with the reason: the caller's, or what the end of its scope tells.
TEST_F(PreparacaoImportacaoTest, ARunEndedWithoutConcludingLosesItsRowsAndKeepsTheReason) {
    struct Caso {
        const char* nome;
        std::function<void(std::unique_ptr<TPreparacaoImportacao>&)> termina;
        std::string mensagem;
    };
    const std::vector<Caso> casos = {
        {"a failure the caller names",
         [](std::unique_ptr<TPreparacaoImportacao>& e) { e->Falha("O arquivo /dados/a.csv tem 40 campos na linha 1201; o limite é 30."); },
         "O arquivo /dados/a.csv tem 40 campos na linha 1201; o limite é 30."},
        {"an exception that leaves the scope",
         [](std::unique_ptr<TPreparacaoImportacao>& e) {
             try {
                 struct Fim {
                     std::unique_ptr<TPreparacaoImportacao>& e;
                     ~Fim() { e.reset(); }
                 } fim{e};
                 throw std::runtime_error("leitor");
             } catch (const std::runtime_error&) {
             }
         },
         "A importação foi interrompida por um erro antes de ser concluída."},
        {"destroyed unconcluded", [](std::unique_ptr<TPreparacaoImportacao>& e) { e.reset(); },
         "A importação terminou sem ser concluída."},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto execucao = std::make_unique<TPreparacaoImportacao>(db.Context(), "ImportacaoTesteCSV", "/dados/a.csv");
        const int64_t chave = execucao->Chave();
        for (int i = 1; i <= kLote + 5; ++i) execucao->Adiciona("/dados/a.csv", "linha " + std::to_string(i), "", Registro(i));
        ASSERT_EQ(LinhasDa(chave), kLote) << "the first batch committed, the open one not";
        caso.termina(execucao);
        EXPECT_EQ(LinhasDa(chave), 0);
        EXPECT_EQ(StatusDa(chave), 2);
        EXPECT_EQ(MensagemDa(chave), caso.mensagem);
        if (execucao) {
            EXPECT_THROW(execucao->Conclui(), Error);
        }
    }
}

// The engine refuses a row in the middle of the second batch: the batch goes whole, the first stays
// until the caller ends the run with the engine's reason, and the run takes no more rows.
TEST_F(PreparacaoImportacaoTest, ARowRefusedInsideABatchUndoesTheWholeBatch) {
    db.Execute("create exception E_TESTE_LOTE 'linha recusada pelo banco'");
    db.Execute("create trigger TR_TESTE_LOTE for KPX_BASE_TIMPORT_LINHA before insert as begin"
               " if (new.BDPOSICAO = 'linha " + std::to_string(kLote + kLote / 2) + "') then exception E_TESTE_LOTE; end");
    TPreparacaoImportacao execucao(db.Context(), "ImportacaoTesteCSV", "/dados/a.csv");
    std::string motivo;
    try {
        for (int i = 1; i <= 2 * kLote; ++i) execucao.Adiciona("/dados/a.csv", "linha " + std::to_string(i), "", Registro(i));
        FAIL() << "the refused row was staged";
    } catch (const EDatabaseError& e) {
        motivo = e.what();
    }
    EXPECT_EQ(LinhasDa(execucao.Chave()), kLote) << "no part of the second batch";
    EXPECT_EQ(db.QueryValue("select max(BDSEQUENCIA) from KPX_BASE_TIMPORT_LINHA where BDCODEXEC = ?", {execucao.Chave()}).AsInt32(),
              kLote);
    EXPECT_THROW(execucao.Adiciona("/dados/a.csv", "linha 1", "", {"x"}), Error);
    EXPECT_THROW(execucao.Conclui(), Error);
    execucao.Falha(motivo);
    EXPECT_EQ(LinhasDa(execucao.Chave()), 0);
    EXPECT_EQ(StatusDa(execucao.Chave()), 2);
    EXPECT_NE(MensagemDa(execucao.Chave()).find("linha recusada pelo banco"), std::string::npos) << MensagemDa(execucao.Chave());
}

// Texts their columns cannot hold whole are refused by name, before anything is written.
TEST_F(PreparacaoImportacaoTest, TextsLongerThanTheirColumnsAreRefusedByName) {
    TPreparacaoImportacao execucao(db.Context(), "ImportacaoTesteCSV", "/dados/a.csv");
    try {
        execucao.Adiciona("/dados/a.csv", "linha 7", std::string(TPreparacaoImportacao::kTamanhoChave + 1, '9'), {"x"});
        FAIL() << "a key longer than its column was taken";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "a chave da linha 7 de /dados/a.csv passa de 200 caracteres");
    }
    // Characters, not bytes: 200 accented letters fit.
    std::string acentos;
    for (size_t i = 0; i < TPreparacaoImportacao::kTamanhoChave; ++i) acentos += "é";
    execucao.Adiciona("/dados/a.csv", "linha 8", acentos, {"x"});
    execucao.Conclui();
    EXPECT_EQ(LinhasDa(execucao.Chave()), 1);
}

constexpr const char* kBancoDoFilho = "PM_PREPARACAO_BANCO";
constexpr const char* kPastaDoFilho = "PM_PREPARACAO_PASTA";

std::string LeArquivoTeste(const fs::path& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The child: stages one batch and half of the next, tells its run's key, and waits at the gate.
TEST(PreparacaoImportacaoFilho, StagesABatchAndAHalfAndWaitsAtTheGate) {
    const char* banco = std::getenv(kBancoDoFilho);
    const char* pasta = std::getenv(kPastaDoFilho);
    if (banco == nullptr || pasta == nullptr) GTEST_SKIP() << "run by PreparacaoImportacaoTest as its child";
    ConnectionSettings settings;
    settings.database = banco;
    DbContext contexto(settings);
    TPreparacaoImportacao execucao(contexto, "ImportacaoTesteCSV", "/dados/morta.csv");
    for (int i = 1; i <= kLote + kLote / 2; ++i) execucao.Adiciona("/dados/morta.csv", "linha " + std::to_string(i), "k", Registro(i));
    {
        std::ofstream pronto(fs::path(pasta) / "pronto.tmp");
        pronto << execucao.Chave();
    }
    fs::rename(fs::path(pasta) / "pronto.tmp", fs::path(pasta) / "pronto");
    while (!fs::exists(fs::path(pasta) / "portao")) std::this_thread::sleep_for(20ms);
    ADD_FAILURE() << "the gate opened";
}

// A run killed with -9 after its first batch committed, in the middle of the second: its rows are the
// first batch only. The next run of this machine marks it failed as interrupted and deletes its rows,
// and reads none of them as its own. Running runs of a live process, of another machine and of a
// runner named otherwise keep their rows.
TEST_F(PreparacaoImportacaoTest, ARunKilledMidBatchIsCleanedByTheNextAndNoneOfItsRowsIsTaken) {
    db.CloseContext();

    const fs::path pasta = db.Folder();
    test::ChildProcess filho(fs::read_symlink("/proc/self/exe").string(), {"--gtest_filter=PreparacaoImportacaoFilho.*"},
                             {{std::string(kBancoDoFilho) + "=" + db.Path(), std::string(kPastaDoFilho) + "=" + pasta.string(),
                               "HOME=" + pasta.string(), test::SeparateEngineLock()}});
    const auto limite = std::chrono::steady_clock::now() + 2min;
    while (!fs::exists(pasta / "pronto")) {
        ASSERT_FALSE(filho.EndsWithin(20ms)) << "it ended before staging: " << filho.Output();
        ASSERT_LT(std::chrono::steady_clock::now(), limite) << filho.Output();
    }
    filho.Kill(SIGKILL);
    filho.Wait();
    ASSERT_EQ(filho.EndingSignal(), SIGKILL) << filho.Output();
    const int64_t morta = std::stoll(LeArquivoTeste(pasta / "pronto"));

    EXPECT_EQ(StatusDa(morta), 0) << "nothing ended it";
    EXPECT_EQ(LinhasDa(morta), kLote) << "the first batch, none of the second";
    const std::string executorMorto =
        db.QueryValue("select BDEXECUTOR from KPX_BASE_TIMPORT_EXECUCAO where BDCODEXEC = ?", {morta}).AsString();
    ASSERT_TRUE(executorMorto.starts_with(Maquina() + ":")) << executorMorto;
    EXPECT_NE(executorMorto, Maquina() + ":" + std::to_string(getpid()));

    // Running runs that must wait: of a live process of this machine, of another machine whose name
    // begins as this one's, and of a runner named otherwise, these two with the killed process's id.
    const std::string processoMorto = executorMorto.substr(Maquina().size() + 1);
    const std::string vivos[] = {Maquina() + ":" + std::to_string(getpid()), "outra-maquina:" + processoMorto,
                                 Maquina() + "x:" + processoMorto, "estação-9"};
    std::vector<int64_t> esperam;
    for (const std::string& executor : vivos) {
        const int64_t chave =
            db.QueryValue("select next value for GEN_KPX_BASE_TIMPORT_EXECUCAO from RDB$DATABASE").AsInt64();
        db.Insert("KPX_BASE_TIMPORT_EXECUCAO",
                  {{"BDCODEXEC", chave}, {"BDTIPO", "ImportacaoTesteCSV"}, {"BDORIGEM", "/dados/viva.csv"}, {"BDEXECUTOR", executor}});
        db.Insert("KPX_BASE_TIMPORT_LINHA", {{"BDCODEXEC", chave}, {"BDSEQUENCIA", 1}, {"BDORIGEM", "/dados/viva.csv"},
                                             {"BDPOSICAO", "linha 1"}, {"BDVALORES", "[\"viva\"]"}});
        esperam.push_back(chave);
    }

    TPreparacaoImportacao proxima(db.Context(), "ImportacaoTesteCSV", "/dados/morta.csv");
    EXPECT_GT(proxima.Chave(), morta);
    EXPECT_EQ(StatusDa(morta), 2);
    EXPECT_EQ(MensagemDa(morta), "A importação foi interrompida: o processo que a executava (" + executorMorto + ") não existe mais.");
    EXPECT_EQ(LinhasDa(morta), 0);
    EXPECT_TRUE(Lidas(proxima).empty());
    proxima.Adiciona("/dados/morta.csv", "linha 1", "k", Registro(1));
    proxima.Adiciona("/dados/morta.csv", "linha 2", "k", Registro(2));
    const std::vector<TLinhaPreparada> lidas = Lidas(proxima);
    ASSERT_EQ(lidas.size(), 2u);
    EXPECT_EQ(lidas[0].sequencia, 1);
    EXPECT_EQ(lidas[1].valores, Registro(2));
    proxima.Conclui();

    for (size_t i = 0; i < esperam.size(); ++i) {
        SCOPED_TRACE(vivos[i]);
        EXPECT_EQ(StatusDa(esperam[i]), 0);
        EXPECT_EQ(LinhasDa(esperam[i]), 1);
    }
}

}  // namespace
}  // namespace local_platform_exchange_PreparacaoImportacaoTest
}  // namespace pm
