#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/cli/CliRun.h"
#include "platform/db/Attachment.h"
#include "platform/db/DbRows.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "support/TestDatabase.h"

namespace pm {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

TEST(CliUserCommands, UsersAreAddedAndTheirPasswordsKeptOnlyAsHashes) {
    const test::TestDatabase database;  // an existing database, as `db create` leaves it
    const fs::path folder = database.Folder();
    const std::string file = database.Path();
    struct Step {
        std::vector<std::string> arguments;
        std::string input;
        bool succeeds;
        const char* expected;
    };
    const Step steps[] = {
        {{"user", "add", "7", "Ana Souza", "--admin", "--db", file}, "primeira-senha\n", true,
         "Usuário 7 (Ana Souza) cadastrado como administrador."},
        {{"user", "add", "7", "Outra", "--db", file}, "outra-senha-qualquer\n", false, "já está cadastrado"},
        {{"user", "add", "8", "Bruno", "--db", file}, "curta\n", false, "ao menos 8 caracteres"},
        // 8 bytes, 4 characters
        {{"user", "add", "8", "Bruno", "--db", file}, "çççç\n", false, "A senha deve ter ao menos 8 caracteres."},
        {{"user", "add", "8", std::string(61, 'B'), "--db", file}, "senha-do-bruno\n", false,
         "paymodule: O nome do usuário deve ter no máximo 60 caracteres.\n"},
        {{"user", "add", "8", "Bru\x1b[2Jno", "--db", file}, "senha-do-bruno\n", false,
         "paymodule: O nome do usuário não pode ter caracteres de controle"},
        {{"user", "password", "7", "--db", file}, "segunda-senha\n", true, "Senha do usuário 7 definida."},
        {{"user", "password", "9", "--db", file}, "senha-de-ninguem\n", false, "não está cadastrado"},
        {{"user", "password", "7", "--db", file}, "", false, "a senha não foi informada"},
    };
    for (const Step& step : steps) {
        std::string command;
        for (const auto& a : step.arguments) command += a + " ";
        const test::CliRun run = test::RunCli(step.arguments, folder, step.input);
        EXPECT_EQ(run.exitCode == 0, step.succeeds) << command << "\n" << run.output;
        EXPECT_NE(run.output.find(step.expected), std::string::npos) << command << ": no \"" << step.expected << "\" in\n"
                                                                     << run.output;
        EXPECT_EQ(run.output.find("senha-"), std::string::npos) << "a password echoed: " << run.output;
    }
    ConnectionSettings settings;
    settings.database = file;
    Attachment attachment = Attachment::Open(settings);
    Transaction read(attachment, {});
    const DbRows rows = read.Query("select BDNOMUSU, BDADMINISTRADOR, BDSENHA from TUSUARIOS order by BDCODUSU");
    ASSERT_EQ(rows.rows.size(), 1u) << "a refused user leaves no row";
    EXPECT_EQ(rows.rows[0][0].AsString(), "Ana Souza");
    EXPECT_EQ(rows.rows[0][1].AsString(), "TRUE");
    const std::string hash = rows.rows[0][2].AsString();
    EXPECT_EQ(hash.rfind("pbkdf2-sha256$", 0), 0u);
    EXPECT_EQ(hash.find("senha"), std::string::npos);
    read.Commit();
}

// Each user stored: "code name", with " SEM SENHA" for one without a password.
std::vector<std::string> Usuarios(test::TestDatabase& db) {
    Transaction read(db.Context().Connection(), DbContext::ReadOptions());
    const DbRows rows = read.Query("select BDCODUSU, BDNOMUSU, BDSENHA from TUSUARIOS order by BDCODUSU");
    read.Commit();
    std::vector<std::string> usuarios;
    for (const DbRow& row : rows.rows)
        usuarios.push_back(row[0].AsString() + " " + row[1].AsString() + (row[2].IsNull() ? " SEM SENHA" : ""));
    db.CloseContext();  // the embedded engine: the next run opens the file on its own
    return usuarios;
}

// Killed at any moment of its run (the hashing of 600000 iterations takes most of it), `user
// add` leaves either no user or the user with its password, never an administrator who locks
// everyone out of the desktop.
TEST(CliUserCommands, AUserAddKilledAtAnyMomentLeavesNoUserWithoutPassword) {
    test::TestDatabase db;
    const auto inicio = std::chrono::steady_clock::now();
    ASSERT_EQ(test::RunCli({"user", "add", "9", "Medida", "--db", db.Path()}, db.Folder(), "senha-da-medida\n").exitCode, 0);
    const auto duracao = std::chrono::steady_clock::now() - inicio;
    ASSERT_THAT(Usuarios(db), ElementsAre("9 Medida"));

    int mortos = 0;
    for (int decimo = 1; decimo <= 9; ++decimo) {
        SCOPED_TRACE(std::to_string(decimo * 10) + "% of a run");
        test::ChildProcess run =
            test::StartCli({"user", "add", "7", "Ana", "--admin", "--db", db.Path()}, db.Folder(), {.input = "senha-da-ana\n"});
        std::this_thread::sleep_for(duracao * decimo / 10);
        run.Kill(SIGKILL);
        run.Wait();
        if (run.EndingSignal() == SIGKILL) ++mortos;
        const std::vector<std::string> usuarios = Usuarios(db);
        if (usuarios.size() == 1) continue;  // killed before it wrote anything
        EXPECT_THAT(usuarios, ElementsAre("7 Ana", "9 Medida"));
        break;  // it ended: nothing further to cut short
    }
    EXPECT_GT(mortos, 0) << "no run was cut short";
}

// Ctrl-C (or a kill, or a closed terminal) at either password prompt gives the terminal its echo
// back and ends the run by that signal, with no user written. The keys typed just before may still
// be on their way to the program when the signal comes, or already with it: either way none of them
// shows, and none is left for the shell to read.
TEST(CliUserCommands, AnInterruptAtThePasswordPromptGivesTheEchoBack) {
    test::TestDatabase db;
    const std::vector<std::string> add{"user", "add", "7", "Ana", "--db", db.Path()};
    struct Prompt {
        const char* prompt;
        const char* answeredBefore;  // typed at the first prompt, to reach this one
    };
    const Prompt prompts[] = {{"Senha: ", nullptr}, {"Repita a senha: ", "senha-da-ana\n"}};
    for (int sinal : {SIGINT, SIGTERM, SIGHUP}) {
        for (const Prompt& at : prompts) {
            SCOPED_TRACE(std::string(strsignal(sinal)) + " at " + at.prompt);
            test::ChildProcess run = test::StartCli(add, db.Folder(), {.terminal = true});
            if (at.answeredBefore != nullptr) {
                run.ReadUntil("Senha: ");
                run.Write(at.answeredBefore);
            }
            // Shown once echo is off and the signals give it back: the state the interrupt needs.
            ASSERT_NE(run.ReadUntil(at.prompt).find(at.prompt), std::string::npos) << run.Output();
            EXPECT_FALSE(run.Echo());
            run.Write("senha-");
            run.Kill(sinal);
            run.Wait();
            EXPECT_EQ(run.EndingSignal(), sinal) << run.Output();
            EXPECT_TRUE(run.Echo());
            EXPECT_EQ(run.Output().find("senha-"), std::string::npos) << run.Output();
            EXPECT_EQ(run.UnreadInput(), "");
        }
    }
    EXPECT_TRUE(Usuarios(db).empty());

    // Typed at the terminal: twice, unseen, and the echo back at the end.
    test::ChildProcess run = test::StartCli(add, db.Folder(), {.terminal = true});
    run.ReadUntil("Senha: ");
    run.Write("senha-da-ana\n");
    run.ReadUntil("Repita a senha: ");
    EXPECT_FALSE(run.Echo());
    run.Write("senha-da-ana\n");
    EXPECT_EQ(run.Wait(), 0) << run.Output();
    EXPECT_NE(run.Output().find("Usuário 7 (Ana) cadastrado."), std::string::npos) << run.Output();
    EXPECT_EQ(run.Output().find("senha-"), std::string::npos) << run.Output();
    EXPECT_TRUE(run.Echo());
    EXPECT_THAT(Usuarios(db), ElementsAre("7 Ana"));
}

}  // namespace
}  // namespace pm
