/*
 * Exercises automatic tasks run directly by class name, taken from the database queue, and killed
 * halfway in a child process. Small task classes defined here are registered, created by name and
 * observed through the task log table, static members and the queue row's status. A queue row is
 * enqueued, taken by a named runner under a timed lock and then marked with its outcome; a row
 * whose runner died becomes free for another. The checking centre is tested alongside, since its
 * records must appear whole or not at all. The child case lives in this same binary and is started
 * by its parent tests through a gtest filter and environment variables.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <string>
#include <vector>

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/ui/TApplication.h"
#include "platform/vekcontrols/TCentralConferenciaImpostoTolve.h"
#include "platform/vekmodule/TAutoThreadPushPadrao.h"
#include "platform/vekmodule/TExecutorAutoThread.h"
#include "platform/vekmodule/TFilaAutoThread.h"
#include "support/ChildProcess.h"
#include "support/ChildScreen.h"
#include "support/DbScreenTest.h"
#include "support/TestEngineLock.h"
#include "support/TestScreens.h"

namespace pm {
namespace local_platform_vekmodule_AutoThreadTest {
namespace {

using nlohmann::ordered_json;
using namespace std::chrono_literals;

// A task that writes what it was given to the task log, runs on the main loop and fails when asked.
class TAutoThreadEcoTeste : public TAutoThreadPushPadrao {
public:
    // The counter goes up here and down in the destructor, so a test reading 0 after a run knows
    // the executor freed the task, also when Execute threw.
    explicit TAutoThreadEcoTeste(TComponent* owner) : TAutoThreadPushPadrao(owner) { ++vivas; }
    ~TAutoThreadEcoTeste() override { --vivas; }
    bool DeveSincronizarThread() const override { return true; }
    // Extends the base's list instead of replacing it, so "cod_empresa" and "referencia" stay
    // accepted beside these three. "faltando" is declared but given by no test, which shows what
    // reading a value that was left out yields.
    TParametrosExecucao DeclaraParametros() const override {
        TParametrosExecucao p = TAutoThreadPushPadrao::DeclaraParametros();
        p.Adiciona({"texto", TTipoParametro::Texto, "Texto do eco"});
        p.Adiciona({"faltando", TTipoParametro::Texto, "Nunca dado"});
        p.Adiciona({"falhar", TTipoParametro::Marcacao, "Falha de propósito"});
        return p;
    }
    // The base call comes first because it writes the "Tarefa ... iniciada" line; the tests count
    // on that line standing just before the echo line.
    void Execute() override {
        TAutoThreadPushPadrao::Execute();
        Log("empresa=" + std::to_string(GetParametroInteiro("cod_empresa")) + " texto=" + GetParametro("texto") +
            " faltando=[" + GetParametro("faltando") + "]");
        // Flags are compared as the text "TRUE". The tests give both JSON true and the text
        // "TRUE", and both must arrive here in that form. The exception leaves Execute, so its
        // message ends up with the caller or in the queue row.
        if (GetParametro("falhar") == "TRUE") throw std::runtime_error("falhou de propósito");
    }
    static inline int vivas = 0;
};

// A task beside the main loop: it finishes once the main loop ran what was posted to it.
class TAutoThreadAoLadoTeste : public TAutoThreadPadrao {
public:
    explicit TAutoThreadAoLadoTeste(TComponent* owner) : TAutoThreadPadrao(owner) {}
    // The posted closure can run only if the main loop keeps turning while this task waits. The
    // wait is bounded at 400 x 5 ms, about 2 seconds, so a stopped loop becomes an exception
    // rather than a hanging test.
    void Execute() override {
        Application()->Post([] { rodouNoLaco = true; });
        for (int i = 0; i < 400 && !rodouNoLaco; ++i) std::this_thread::sleep_for(5ms);
        if (!rodouNoLaco) throw std::runtime_error("o laço principal parou");
    }
    // Atomic because the main loop writes it while the task reads it from its own thread. It is
    // static and outlives the task, so the test must reset it before a run.
    static inline std::atomic<bool> rodouNoLaco = false;
};

// Registers the two tasks as kind Task, so the executor can find them by name, and offers the task
// log as text lines to compare.
class AutoThreadTest : public test::DbScreenTest {
protected:
    AutoThreadTest() {
        classes.RegisterUnit(ClassUnit<TAutoThreadEcoTeste>("uAutoThreadEcoTeste", TClassKind::Task, "Eco"));
        classes.RegisterUnit(ClassUnit<TAutoThreadAoLadoTeste>("uAutoThreadAoLadoTeste", TClassKind::Task, "Ao lado"));
    }

    // Gives one string per log row, as "queue code class: text", oldest first by BDCODLOG. The
    // transaction is opened on each call, so lines committed by a task that has just ended are
    // seen.
    std::vector<std::string> Log() {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        std::vector<std::string> linhas;
        for (const DbRow& r : t.Query("select BDCODFILA, BDCLASSE, BDTEXTO from KQX_TLOG_AUTOTHREAD order by BDCODLOG").rows)
            linhas.push_back(r.at(0).AsString() + " " + r.at(1).AsString() + ": " + r.at(2).AsString());
        return linhas;
    }
};

TEST_F(AutoThreadTest, ATaskIsCreatedByNameWithItsJsonValuesAndFreedAfterItsError) {
    // The name is given in lower case on purpose: the class must be found regardless of case, and
    // the log must still show it as registered.
    TExecutorAutoThread::Executa(*app, "tautothreadecoteste",
                                 ordered_json::parse(R"({"cod_empresa": 12, "referencia": "202503", "texto": "olá"})"));
    // The leading 0 is the queue code of a run that came from no queue row. The value left out
    // reads as empty text, hence "faltando=[]".
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         "0 TAutoThreadEcoTeste: Tarefa TAutoThreadEcoTeste iniciada (empresa 12, referência 202503).",
                         "0 TAutoThreadEcoTeste: empresa=12 texto=olá faltando=[]"}));
    EXPECT_EQ(TAutoThreadEcoTeste::vivas, 0);

    // Run directly, the task's own exception reaches the caller. The count is checked again
    // afterwards because this path leaves Execute by an exception.
    EXPECT_THROW(TExecutorAutoThread::Executa(*app, "TAutoThreadEcoTeste", ordered_json::parse(R"({"falhar": true})")),
                 std::runtime_error);
    EXPECT_EQ(TAutoThreadEcoTeste::vivas, 0);
    // a company code that is no number is refused before the task starts, with what it takes
    const size_t linhas = Log().size();
    // Two mistakes are given at once, a company that is no number and an undeclared name, and one
    // message must list both.
    try {
        TExecutorAutoThread::Executa(*app, "TAutoThreadEcoTeste", ordered_json::parse(R"({"cod_empresa": "12a", "outro": 1})"));
        ADD_FAILURE() << "the task ran";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Os valores de TAutoThreadEcoTeste foram recusados; nada foi executado:\n"
                  "  - \"cod_empresa\" (Empresa da tarefa) espera um número inteiro, não \"12a\"\n"
                  "  - \"outro\" não é um valor desta classe\n"
                  "(veja \"paymodule run TAutoThreadEcoTeste --help\")");
    }
    // An unchanged log proves that the refusal came before Execute, since the base would already
    // have written its start line.
    EXPECT_EQ(Log().size(), linhas);
    EXPECT_EQ(TAutoThreadEcoTeste::vivas, 0);
    // the competence reaches the task as its period, however it was written
    TExecutorAutoThread::Executa(*app, "TAutoThreadEcoTeste", ordered_json::parse(R"({"cod_empresa": 3, "referencia": "04/2025"})"));
    // The echo task writes two lines per run, its start and its echo, so the start line of this
    // last run is the one before the end. "04/2025" must appear there as 202504.
    EXPECT_EQ(Log()[Log().size() - 2], "0 TAutoThreadEcoTeste: Tarefa TAutoThreadEcoTeste iniciada (empresa 3, referência 202504).");
}

TEST_F(AutoThreadTest, OnlyARegisteredTaskRuns) {
    classes.RegisterUnit(ClassUnit<test::TfrCadMensagemTeste>("uCadMensagemTeste", TClassKind::Screen, "Mensagens"));
    // Turns the outcome into a text that can be compared: the refusal's message, or "executou"
    // when nothing was refused, so a wrongly accepted class shows up as a plain difference.
    const auto recusa = [&](const char* classe) {
        try {
            TExecutorAutoThread::Executa(*app, classe, ordered_json::object());
        } catch (const Error& e) {
            return std::string(e.what());
        }
        return std::string("executou");
    };
    // Two separate checks are told apart here: a name nobody registered, and a registered class
    // whose kind is Screen rather than Task.
    EXPECT_EQ(recusa("TNadaDisso"), "A classe \"TNadaDisso\" não está registrada no módulo");
    EXPECT_EQ(recusa("TfrCadMensagemTeste"), "A classe TfrCadMensagemTeste não é uma tarefa automática");
}

TEST_F(AutoThreadTest, ATaskBesideTheMainLoopFinishesWhileTheLoopRuns) {
    // Cleared first because the flag is static; a value left by an earlier run in the same process
    // would let the task finish without the loop turning.
    TAutoThreadAoLadoTeste::rodouNoLaco = false;
    // Executa must return only when the task has ended, and must serve the main loop until then.
    // If it blocked the loop, the task would throw after its 2 seconds and the test would fail.
    TExecutorAutoThread::Executa(*app, "TAutoThreadAoLadoTeste", ordered_json::object());
    EXPECT_TRUE(TAutoThreadAoLadoTeste::rodouNoLaco);
}

TEST_F(AutoThreadTest, AWaitEndsWhenTheScreenIsReadyOrAtItsLimitTheLoopRunningMeanwhile) {
    TAutoThreadEcoTeste tarefa(app.get());
    bool pronto = false;
    app->Post([&] { pronto = true; });
    // The condition turns true only through the closure posted above, so success within 2 seconds
    // shows that EsperaAte serves the loop instead of merely sleeping.
    EXPECT_TRUE(tarefa.EsperaAte([&] { return pronto; }, 2s));
    const auto inicio = std::chrono::steady_clock::now();
    // A condition that stays false must end in false at the 50 ms limit. The bound of 2 seconds
    // below is deliberately wide, so that a slow machine does not fail the test.
    EXPECT_FALSE(tarefa.EsperaAte([] { return false; }, 50ms));
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, 2s);
}

TEST_F(AutoThreadTest, TheQueueRunsEachRowOnceMarksItsOutcomeAndCleansOnlyFinishedRows) {
    TFilaAutoThread fila(db.Context(), "estação-1");
    const int boa = fila.Enfileira("TAutoThreadEcoTeste", ordered_json::parse(R"({"cod_empresa": 3})"));
    const int ruim = fila.Enfileira("TAutoThreadEcoTeste", ordered_json::parse(R"({"falhar": "TRUE"})"));
    const int desconhecida = fila.Enfileira("TSumiu", ordered_json::object());
    // The count is of rows run, whatever their outcome: one succeeds, one throws, and one names a
    // class that does not exist, which gives 3.
    EXPECT_EQ(TExecutorAutoThread::ExecutaFila(*app, fila, 60s), 3);
    EXPECT_EQ(TFilaAutoThread::StatusDe(db.Context(), boa), TFilaAutoThread::Status::Concluida);
    EXPECT_EQ(TFilaAutoThread::StatusDe(db.Context(), ruim), TFilaAutoThread::Status::Falhou);
    EXPECT_EQ(TFilaAutoThread::StatusDe(db.Context(), desconhecida), TFilaAutoThread::Status::Falhou);
    // The text of the task's exception is kept in the row, so the reason for a failure can be read
    // from the queue itself.
    EXPECT_EQ(db.QueryValue("select BDMENSAGEM from KQX_TFILA_AUTOTHREAD where BDCODFILA = ?", {ruim}).AsString(),
              "falhou de propósito");
    // No task object ever existed for this row, so the line about the unknown class has to come
    // from the queue's execution, and it carries the row's own code.
    EXPECT_EQ(Log().back(), std::to_string(desconhecida) + " TSumiu: Erro: A classe \"TSumiu\" não está registrada no módulo");
    EXPECT_EQ(TExecutorAutoThread::ExecutaFila(*app, fila, 60s), 0);  // nothing runs twice

    // Two rows that cleaning must leave alone: one still waiting, and one made to look taken by
    // another runner with its lock an hour ahead. Status 1 is the value that StatusDe reads back
    // as Executando below.
    const int esperando = fila.Enfileira("TAutoThreadEcoTeste", ordered_json::object());
    const int tomada = fila.Enfileira("TAutoThreadEcoTeste", ordered_json::object());
    db.Execute("update KQX_TFILA_AUTOTHREAD set BDSTATUS = 1, BDEXECUTOR = 'outra', "
               "BDLOCKATE = dateadd(1 hour to current_timestamp) where BDCODFILA = ?", {tomada});
    // An age of 0 seconds makes the finished rows eligible at once. Three go, the one concluded
    // and the two failed, and the two unfinished rows remain out of five.
    EXPECT_EQ(fila.LimpaConcluidas(0s), 3);
    EXPECT_EQ(db.QueryValue("select count(*) from KQX_TFILA_AUTOTHREAD").AsInt32(), 2);
    EXPECT_EQ(TFilaAutoThread::StatusDe(db.Context(), esperando), TFilaAutoThread::Status::Aguardando);
    EXPECT_EQ(TFilaAutoThread::StatusDe(db.Context(), tomada), TFilaAutoThread::Status::Executando);
}

TEST_F(AutoThreadTest, TwoRunnersOnOneRowOneRunsAndADeadRunnersRowIsTakenAfterItsLock) {
    TFilaAutoThread primeira(db.Context(), "estação-1");
    // The second runner gets a connection of its own, so the two compete through the database and
    // not through state shared in one context.
    DbContext outraConexao(db.Settings());
    TFilaAutoThread segunda(outraConexao, "estação-2");
    const int codigo = primeira.Enfileira("TAutoThreadEcoTeste", ordered_json::object());

    const auto tomada = primeira.Pega(1s);
    ASSERT_TRUE(tomada);
    EXPECT_EQ(tomada->codFila, codigo);
    // The first runner's lock of 1 second has not passed yet, so the second finds nothing to take.
    EXPECT_FALSE(segunda.Pega(1s));  // held by the first

    // the first dies holding it: once its lock passed, the second takes it again
    std::this_thread::sleep_for(1500ms);
    // The pause of 1500 ms outlasts the lock of 1 second. This take counts as a new attempt, so
    // tentativas is 2 after the first runner's 1.
    const auto retomada = segunda.Pega(60s);
    ASSERT_TRUE(retomada);
    EXPECT_EQ(retomada->codFila, codigo);
    EXPECT_EQ(retomada->tentativas, 2);
    // Concluding depends on still holding the row. Without that check a slow runner coming back
    // late would overwrite the outcome of the one that took over.
    EXPECT_FALSE(primeira.Conclui(codigo, true, "tarde demais"));  // no longer its row
    EXPECT_TRUE(segunda.Conclui(codigo, true, "ok"));
    EXPECT_EQ(TFilaAutoThread::StatusDe(db.Context(), codigo), TFilaAutoThread::Status::Concluida);
}

TEST_F(AutoThreadTest, ARowWithValuesThatAreNoJsonFailsWithItsReason) {
    // Written by plain SQL because Enfileira takes JSON that is already parsed and could not
    // produce this text. The status is left to the table, and the row must count as waiting.
    db.Execute("insert into KQX_TFILA_AUTOTHREAD (BDCODFILA, BDCLASSE, BDPARAMETROS) values (77, 'TAutoThreadEcoTeste', '{x')");
    TFilaAutoThread fila(db.Context(), "estação-1");
    // The row is marked as failed while its values are being read, before there is a task to run,
    // so it is not counted. A row with an unknown class, by contrast, is counted.
    EXPECT_EQ(TExecutorAutoThread::ExecutaFila(*app, fila, 60s), 0);
    EXPECT_EQ(TFilaAutoThread::StatusDe(db.Context(), 77), TFilaAutoThread::Status::Falhou);
    EXPECT_NE(db.QueryValue("select BDMENSAGEM from KQX_TFILA_AUTOTHREAD where BDCODFILA = 77").AsString().find(
                  "Parâmetros da tarefa inválidos"),
              std::string::npos);
}

// A PDF's bytes, with what text reading would spoil: NUL, high bytes, CR LF.
std::string BytesDePdf() {
    // 37 shares no factor with 256, so each stretch of 256 steps yields all byte values once,
    // beginning with NUL at i = 0. With 70000 bytes the document also passes the 64 KB mark.
    std::string bytes = "%PDF-1.7\r\n%\xE2\xE3\xCF\xD3\r\n";
    for (int i = 0; i < 70000; ++i) bytes.push_back(static_cast<char>(i * 37 % 256));
    return bytes;
}

TEST_F(AutoThreadTest, TheCentreKeepsAProcessItsInconsistenciesAndItsDocumentsByteForByte) {
    const std::string pdf = BytesDePdf();
    int ordem = 0;
    {
        // The block sets the lifetime of the centre's object: its destruction ends the run, and
        // only what was concluded before that is kept.
        TCentralConferenciaImpostoTolve centro(db.Context());
        // Gravar opens the process record and returns its order number, which the inconsistencies
        // and files written after it must carry.
        ordem = centro.Gravar(5, 0, 42, 202503, 1, false, false, 0, "", 1);
        centro.GravarInconsistencia(5, ordem, "Competência: 03/2025 Erro: 1 - falhou", 3);
        centro.GravarInconsistencia(5, ordem, "Competência: 03/2025 Atenção: 2 - veja", 2);
        centro.GravarArquivo(5, ordem, "UCHAVE", pdf, false);
        centro.Concluir();
    }
    EXPECT_EQ(TCentralConferenciaImpostoTolve::LerArquivo(db.Context(), 5, ordem, "UCHAVE"), pdf);
    // The inner select sorts by BDITEM so that list() receives the rows in order. The types come
    // back as 3 then 2, which shows that the order of writing is kept rather than an order by
    // type.
    EXPECT_EQ(db.QueryValue("select list(BDCODTIPO || ':' || BDDESCRICAO, '|') from (select * from KQX_EMP_TCONF_IMPOSTO_INCO"
                            " where BDORDEMPROC = ? order by BDITEM)", {ordem}).AsString(),
              "3:Competência: 03/2025 Erro: 1 - falhou|2:Competência: 03/2025 Atenção: 2 - veja");

    // a run that stops before it concluded leaves nothing; the earlier record stays whole
    {
        TCentralConferenciaImpostoTolve centro(db.Context());
        // The last argument is 2 where the first record had 1, so this is a different run and does
        // not replace the earlier one. Leaving the block without Concluir must undo both writes.
        const int outra = centro.Gravar(5, 0, 42, 202503, 1, false, false, 0, "", 2);
        centro.GravarArquivo(5, outra, "UOUTRA", "x", false);
    }
    EXPECT_EQ(TCentralConferenciaImpostoTolve::LerArquivo(db.Context(), 5, ordem, "UCHAVE"), pdf);
    EXPECT_EQ(db.QueryValue("select count(*) from KQX_EMP_TCONFERENCIA_IMP_ARQ").AsInt32(), 1);

    // the same run again replaces its record whole
    {
        TCentralConferenciaImpostoTolve centro(db.Context());
        // The arguments equal those of the first run, so the old record goes together with its
        // files and inconsistencies. This run adds none, which leaves 0 files, 0 inconsistencies
        // and 1 process under a new order number.
        const int nova = centro.Gravar(5, 0, 42, 202503, 1, false, false, 0, "", 1);
        EXPECT_NE(nova, ordem);
        centro.Concluir();
    }
    EXPECT_EQ(db.QueryValue("select count(*) from KQX_EMP_TCONFERENCIA_IMP_ARQ").AsInt32(), 0);
    EXPECT_EQ(db.QueryValue("select count(*) from KQX_EMP_TCONF_IMPOSTO_INCO").AsInt32(), 0);
    EXPECT_EQ(db.QueryValue("select count(*) from KQX_EMP_TCONFERENCIA_FOLHA").AsInt32(), 1);

    TCentralConferenciaImpostoTolve centro(db.Context());
    // The competence is 0 here, where the other calls give 202503, and Gravar refuses it. The
    // object is then left without a process, so adding a file must be refused as well.
    EXPECT_THROW(centro.Gravar(5, 0, 42, 0, 1, false, false, 0, "", 1), Error);
    EXPECT_THROW(centro.GravarArquivo(5, ordem, "U", "x", false), Error);  // no process written
}

// Name of the environment variable that carries the database path to the child process; its
// absence is how the child test knows it was not started by a parent.
constexpr const char* kBancoDoFilho = "PM_FILA_BANCO";

// A task that files its run in the checking centre and is killed before the record is whole.
class TAutoThreadMorreTeste : public TAutoThreadPadrao {
public:
    explicit TAutoThreadMorreTeste(TComponent* owner) : TAutoThreadPadrao(owner) {}
    bool DeveSincronizarThread() const override { return true; }
    // SIGKILL cannot be caught, so no destructor runs and no rollback is requested: the centre's
    // record is left open without Concluir. The log line is written just before, and its survival
    // lets the parent tell a death inside the task from one before it. The base Execute is not
    // called, so there is no start line in the log.
    void Execute() override {
        TCentralConferenciaImpostoTolve centro(Db());
        const int ordem = centro.Gravar(5, 0, 42, 202503, 1, false, false, 0, "", 1);
        centro.GravarArquivo(5, ordem, "UMORTA", std::string(50000, 'x'), false);
        Log("morrendo");
        ::raise(SIGKILL);
    }
};

// Set, the child runs as a runner of this machine ("máquina:processo") under a lock of an hour.
constexpr const char* kExecutorDaMaquina = "PM_FILA_EXECUTOR_DA_MAQUINA";

// The buffer is zeroed and its last byte kept out of the call, so the name stays terminated even
// if it is cut.
std::string Maquina() {
    char nome[256] = {};
    gethostname(nome, sizeof nome - 1);
    return nome;
}

// The child: takes the queue's row under a lock of two seconds and dies in the middle of its task.
TEST(AutoThreadFilho, TakesTheRowAndIsKilledMidTask) {
    // In an ordinary run of the whole binary the variable is unset and the test skips; otherwise
    // it would kill the test process itself.
    const char* banco = std::getenv(kBancoDoFilho);
    if (banco == nullptr) GTEST_SKIP() << "run by AutoThreadTest as its child";
    test::ChildScreenHost::Options opcoes;
    opcoes.units = {ClassUnit<TAutoThreadMorreTeste>("uAutoThreadMorreTeste", TClassKind::Task, "Morre")};
    test::ChildScreenHost filho(test::ChildSettings(banco), opcoes);
    const bool daMaquina = std::getenv(kExecutorDaMaquina) != nullptr;
    // The runner's name decides which rule frees the row later. "filho" names no process that can
    // be looked up, so only the lock counts; the machine and process form lets another runner
    // check whether the process still exists.
    TFilaAutoThread fila(filho.db, daMaquina ? Maquina() + ":" + std::to_string(getpid()) : "filho");
    TExecutorAutoThread::ExecutaFila(*filho.app, fila, daMaquina ? std::chrono::seconds(3600) : std::chrono::seconds(2));
    // Reached only if the task failed to kill the process; the parent would then see no SIGKILL as
    // the ending signal.
    ADD_FAILURE() << "still alive";
}

// A runner killed with -9 in the middle of a task: its centre record is absent, not half written,
// and once its lock passed another runner takes the row again.
TEST_F(AutoThreadTest, ARunnerKilledMidTaskLeavesNoHalfRecordAndItsRowIsTakenAfterItsLock) {
    TFilaAutoThread fila(db.Context(), "estação-1");
    const int codigo = fila.Enfileira("TAutoThreadMorreTeste", ordered_json::object());
    // The parent lets go of its database context before the child opens the same database from
    // another process.
    db.CloseContext();
    // Starts this very test binary again, with a filter that selects the child test alone. The
    // path of the database goes in through the environment.
    test::ChildProcess filho(std::filesystem::read_symlink("/proc/self/exe").string(),
                             {"--gtest_filter=AutoThreadFilho.*"},
                             {{std::string(kBancoDoFilho) + "=" + db.Path(), "HOME=" + db.Folder().string(),
                               test::SeparateEngineLock()}});
    ASSERT_TRUE(filho.EndsWithin(std::chrono::minutes(2)));
    EXPECT_EQ(filho.EndingSignal(), SIGKILL) << filho.Output();
    // The log line survived while the centre's tables below are empty, so the log is committed
    // apart from the centre's record.
    EXPECT_EQ(db.QueryValue("select count(*) from KQX_TLOG_AUTOTHREAD where BDTEXTO = 'morrendo'").AsInt32(), 1)
        << "it died inside its task";
    EXPECT_EQ(db.QueryValue("select count(*) from KQX_EMP_TCONFERENCIA_FOLHA").AsInt32(), 0);
    EXPECT_EQ(db.QueryValue("select count(*) from KQX_EMP_TCONFERENCIA_IMP_ARQ").AsInt32(), 0);
    // Nobody was left to mark the outcome, so the row still says it is running, and only the
    // passing of its lock can free it.
    EXPECT_EQ(TFilaAutoThread::StatusDe(db.Context(), codigo), TFilaAutoThread::Status::Executando);

    TFilaAutoThread outra(db.Context(), "estação-2");
    // Waits 2500 ms, longer than the child's lock of 2 seconds; the row was taken before the child
    // died, so the lock has passed by the end of the pause.
    std::this_thread::sleep_for(2500ms);
    const auto retomada = outra.Pega(std::chrono::seconds(60));
    ASSERT_TRUE(retomada);
    EXPECT_EQ(retomada->codFila, codigo);
    EXPECT_EQ(retomada->tentativas, 2);
}

// A runner of this machine killed with -9 in the middle of a task: its process is gone, so another
// runner takes its row at once, though its lock holds for an hour, and the task log says the earlier
// run was interrupted. The rows of a runner alive on this machine, of another machine (one whose
// name begins as this one's too) and of a runner named otherwise wait for their locks.
TEST_F(AutoThreadTest, ARowOfARunnerOfThisMachineThatIsGoneIsTakenAtOnceAndOthersWaitForTheirLocks) {
    TFilaAutoThread fila(db.Context(), "estação-1");
    const int codigo = fila.Enfileira("TAutoThreadMorreTeste", ordered_json::object());
    db.CloseContext();
    // As in the test above, but with the second variable set, which makes the child use its
    // machine and process as its name and a lock of 3600 seconds. Only the variable's presence is
    // checked, not its value.
    test::ChildProcess filho(std::filesystem::read_symlink("/proc/self/exe").string(),
                             {"--gtest_filter=AutoThreadFilho.*"},
                             {{std::string(kBancoDoFilho) + "=" + db.Path(), "HOME=" + db.Folder().string(),
                               std::string(kExecutorDaMaquina) + "=1", test::SeparateEngineLock()}});
    ASSERT_TRUE(filho.EndsWithin(std::chrono::minutes(2)));
    EXPECT_EQ(filho.EndingSignal(), SIGKILL) << filho.Output();
    ASSERT_EQ(TFilaAutoThread::StatusDe(db.Context(), codigo), TFilaAutoThread::Status::Executando);
    const std::string morto = db.QueryValue("select BDEXECUTOR from KQX_TFILA_AUTOTHREAD where BDCODFILA = ?", {codigo}).AsString();
    ASSERT_TRUE(morto.starts_with(Maquina() + ":")) << morto;
    // Skips the machine name and the colon: for a machine "pc" and the runner "pc:4711", position
    // 3 onwards gives "4711".
    const std::string processoMorto = morto.substr(Maquina().size() + 1);

    // Four runners whose rows must stay held: this live test process; the dead process number on
    // another machine; the same number on a machine whose name merely begins like this one; and a
    // name without a process. The third would be taken wrongly if names were compared by prefix
    // without the colon.
    const std::string vivos[] = {Maquina() + ":" + std::to_string(getpid()), "outra-maquina:" + processoMorto,
                                 Maquina() + "x:" + processoMorto, "estação-9"};
    std::vector<int> esperam;
    for (const std::string& executor : vivos) {
        esperam.push_back(fila.Enfileira("TAutoThreadEcoTeste", ordered_json::object()));
        // Makes each row look taken by its runner, with the lock an hour ahead, so an expired lock
        // cannot be the reason for a take.
        db.Execute("update KQX_TFILA_AUTOTHREAD set BDSTATUS = 1, BDEXECUTOR = ?, "
                   "BDLOCKATE = dateadd(1 hour to current_timestamp) where BDCODFILA = ?",
                   {executor, esperam.back()});
    }

    TFilaAutoThread outra(db.Context(), "estação-2");
    // No pause comes before this call: the child's lock still has nearly an hour to go, so the row
    // can only be free because its process is gone.
    const auto retomada = outra.Pega(std::chrono::seconds(60));
    ASSERT_TRUE(retomada);
    EXPECT_EQ(retomada->codFila, codigo);
    EXPECT_EQ(retomada->tentativas, 2);
    // The dead task logged nothing but "morrendo", so leaving that out selects the takeover
    // message, which must name both the dead runner and the new one.
    EXPECT_EQ(db.QueryValue("select BDTEXTO from KQX_TLOG_AUTOTHREAD where BDCODFILA = ? and BDTEXTO <> 'morrendo'", {codigo})
                  .AsString(),
              "A execução anterior desta tarefa pelo executor " + morto +
                  " foi interrompida: seu processo não existe mais. A tarefa foi retomada pelo executor estação-2.");
    EXPECT_FALSE(outra.Pega(std::chrono::seconds(60))) << "a live runner's row, or one that cannot be checked, was taken";
    // The runner's name is compared too, since a row could have changed hands even though Pega
    // returned nothing.
    for (size_t i = 0; i < esperam.size(); ++i)
        EXPECT_EQ(db.QueryValue("select BDEXECUTOR from KQX_TFILA_AUTOTHREAD where BDCODFILA = ?", {esperam[i]}).AsString(),
                  vivos[i]);
}

}  // namespace
}  // namespace
}  // namespace pm
