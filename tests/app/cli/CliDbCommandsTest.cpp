/*
 * Runs the command-line program's database commands as child runs in temporary folders and judges
 * them by exit code and printed text. Where the text is not enough, a test opens the resulting
 * file and counts rows. Each test makes its own folder and removes it at the end, so tests share
 * no files. Within a test, the runs build on what earlier ones left on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/cli/CliRun.h"
#include "platform/db/Attachment.h"
#include "platform/db/DbRows.h"
#include "platform/db/EmbeddedMigrations.h"
#include "platform/db/Transaction.h"
#include "support/TestDatabase.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

// Joins the arguments with spaces so that a failed step can be recognised in the test output. It
// is for messages only: nothing is quoted, so the text is not a command to paste.
std::string Command(const std::vector<std::string>& arguments) {
    std::string command;
    for (const auto& a : arguments) command += a + " ";
    return command;
}

// Walks one folder through a sequence of commands, checking after each the outcome and the phrases
// it must print. The phrases are searched anywhere in the output, so other lines may surround
// them.
TEST(CliDbCommands, CreateStatusUpgradeAndDemoFromTheBuiltBinary) {
    fs::path folder = test::MakeTempFolder();
    std::string file = (folder / "x.fdb").string();
    // Named like a database but filled with plain text, so the upgrade has to refuse it for its
    // content rather than for its extension or absence.
    std::ofstream(folder / "texto.fdb") << std::string(20000, 'x');
    // Taken from the migrations built into the program, so the expected version follows when a
    // migration is added.
    const std::string newest = std::to_string(EmbeddedMigrations().back().version);
    std::string version = "Versão atual: " + newest;
    // Where a database is expected when no path is typed: under the folder handed to each run.
    std::string demoFile = (folder / ".local/share/paymodule/paymodule.fdb").string();
    // Accents in both the folder and the file name check that the path survives from the arguments
    // to the printed message.
    const std::string accented = (folder / "joão" / "ção.fdb").string();

    struct Step {
        std::vector<std::string> arguments;
        bool succeeds;
        std::vector<std::string> expected;
    };
    // The order matters. The first create leaves the legal tables pending, so the first upgrade
    // has something to load and a copy to make, and the second finds nothing to apply. Creating
    // the same file twice is refused. Likewise, the second demo finds the first one's file, and
    // the closing status without a path reads it. A bare "db" lists no phrases, so only its
    // failure is checked.
    const Step steps[] = {
        {{"db", "create", file}, true, {"aplicada 0001_mensagens.sql", "Banco de dados criado: " + file, version}},
        {{"db", "status", file},
         true,
         {"Banco de dados: " + file, version, "0001 mensagens", "Migrações pendentes: nenhuma",
          "Tabelas legais pendentes:\n  0001_minimum_wage.sql\n  0002_inss.sql"}},
        {{"db", "create", file}, false, {"já existe"}},
        {{"db", "create", "--seed", (folder / "legal.fdb").string()}, true, {"Tabelas legais carregadas: minimum_wage inss"}},
        {{"db", "status", (folder / "legal.fdb").string()}, true, {"Tabelas legais pendentes: nenhuma"}},
        {{"db", "upgrade", file},
         true,
         {"Tabelas legais carregadas: minimum_wage inss",
          "Cópia do banco como estava antes da atualização: " + (folder / ("x.versao-" + newest + ".fdb")).string(), version}},
        {{"db", "upgrade", file}, true, {"Nada a aplicar"}},
        {{"db", "status", file}, true, {"Tabelas legais pendentes: nenhuma"}},
        {{"db", "status", (folder / "nao_existe.fdb").string()}, false, {"banco de dados não encontrado"}},
        {{"db", "upgrade", (folder / "texto.fdb").string()}, false, {"não é um banco de dados Firebird"}},
        {{"db", "create", "--seed", accented}, true, {"Banco de dados criado: " + accented}},
        {{"db", "status", accented}, true, {"Banco de dados: " + accented, version, "Tabelas legais pendentes: nenhuma"}},
        {{"db"}, false, {}},
        {{"demo"}, true, {"Tabelas legais carregadas", "Banco de demonstração criado em " + demoFile}},
        {{"demo"}, true, {"Banco de demonstração já atualizado em " + demoFile}},
        {{"db", "status"}, true, {"Banco de dados: " + demoFile, version}},
    };
    for (const Step& step : steps) {
        test::CliRun run = test::RunCli(step.arguments, folder);
        // Only success or failure is compared here; any code other than zero counts as failure.
        EXPECT_EQ(run.exitCode == 0, step.succeeds) << Command(step.arguments) << "\n" << run.output;
        for (const auto& text : step.expected)
            EXPECT_NE(run.output.find(text), std::string::npos)
                << Command(step.arguments) << ": no \"" << text << "\" in\n" << run.output;
    }
    fs::remove_all(folder);
}

// A database made with its tables carries the built-in groups of the termination receipt; one made
// without them is left empty for the person to fill.
TEST(CliDbCommands, TheTablesOfANewDatabaseBringTheTerminationReceiptsGroups) {
    fs::path folder = test::MakeTempFolder();
    // Each tuple holds the file name, whether --seed is passed, and the expected number of groups.
    // The unseeded case must give zero in all three tables, which shows that the rows come from
    // seeding and not from the migrations.
    for (auto [arquivo, seed, grupos] : {std::tuple{"com.fdb", true, 74}, std::tuple{"sem.fdb", false, 0}}) {
        SCOPED_TRACE(arquivo);
        const std::string file = (folder / arquivo).string();
        std::vector<std::string> argumentos = {"db", "create"};
        if (seed) argumentos.push_back("--seed");
        argumentos.push_back(file);
        // An assertion rather than an expectation: without a created file, the queries below would
        // have nothing to read.
        ASSERT_EQ(test::RunCli(argumentos, folder).exitCode, 0);
        ConnectionSettings settings;
        settings.database = file;
        // The attachment and its transaction live for one turn of the loop, so both are closed
        // before the folder is removed.
        Attachment attachment = Attachment::Open(settings);
        Transaction read(attachment, {});
        EXPECT_EQ(read.Query("select count(*) from KPX_BASE_MTE_TCONFRESC").rows[0][0].AsInt32(), grupos);
        EXPECT_EQ(read.Query("select count(*) from KPX_BASE_MTE_TVERBASCONF").rows[0][0].AsInt32(), seed ? 60 : 0);
        EXPECT_EQ(read.Query("select count(*) from TCOMPLEMENTO_HIST").rows[0][0].AsInt32(), seed ? 9 : 0);
        read.Commit();
    }
    fs::remove_all(folder);
}

// Status must manage with read access alone, while a command that has to write must fail and name
// the file that stopped it.
TEST(CliDbCommands, StatusReadsAReadOnlyFileThatNothingCanWrite) {
    fs::path folder = test::MakeTempFolder();
    const std::string file = (folder / "arquivo.fdb").string();
    ASSERT_EQ(test::RunCli({"db", "create", "--seed", file}, folder).exitCode, 0);
    // These permissions replace the existing ones, so the owner loses write access too. They are
    // set only after the seeded create has finished writing.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    test::CliRun status = test::RunCli({"db", "status", file}, folder);
    EXPECT_EQ(status.exitCode, 0) << status.output;
    EXPECT_NE(status.output.find("Versão atual: " + std::to_string(EmbeddedMigrations().back().version)), std::string::npos)
        << status.output;
    test::CliRun demo = test::RunCli({"demo-data", "--db", file}, folder);
    EXPECT_EQ(demo.exitCode, 1);
    EXPECT_NE(demo.output.find("o arquivo do banco de dados " + file + " é somente leitura"), std::string::npos) << demo.output;
    // The file's missing write permission does not prevent this, since on POSIX systems deleting
    // depends on the directory's permissions.
    fs::remove_all(folder);
}

// The program cannot back up a database on a server: the person does, and says so before the upgrade.
TEST(CliDbCommands, AServerDatabaseIsUpgradedOnlyWhenThePersonSaysItIsBackedUp) {
    fs::path folder = test::MakeTempFolder();
    // No server listens on port 1: getting that far shows the upgrade went ahead.
    const std::string server = "127.0.0.1/1:/dados/folha.fdb";
    // Serves as the marker of a connection attempt: expected where the upgrade goes ahead, and
    // required to be absent where it stops before reaching the server.
    const std::string unreachable = "servidor do banco de dados inacessível";
    // One way of running the upgrade, with the texts its output must contain and those it must
    // not.
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        test::CliOptions options;
        std::vector<std::string> expected;
        std::vector<std::string> absent;
    };
    // The cases cross the two ways of consenting with the two ways of not doing so. Without a
    // terminal, the program must point to --yes instead of asking. With one, the answer typed at
    // "[s/N]" decides. Given --yes, the question must not appear at all.
    const Case cases[] = {
        {"no terminal to ask at", {"db", "upgrade", server}, {}, {"faça antes uma cópia de segurança", "--yes", "nada foi alterado"}, {unreachable}},
        {"answered no", {"db", "upgrade", server}, {.input = "n\n", .terminal = true}, {"[s/N]", "atualização cancelada"}, {unreachable}},
        {"answered yes", {"db", "upgrade", server}, {.input = "s\n", .terminal = true}, {"[s/N]", unreachable}, {}},
        {"told so beforehand", {"db", "upgrade", "--yes", server}, {}, {unreachable}, {"[s/N]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::CliRun run = test::RunCli(c.arguments, folder, c.options);
        // Every case ends in 1, the approved ones because the server cannot be reached, so the
        // texts below are what tell a refusal from an attempt.
        EXPECT_EQ(run.exitCode, 1) << run.output;
        for (const auto& text : c.expected) EXPECT_NE(run.output.find(text), std::string::npos) << text << " not in\n" << run.output;
        for (const auto& text : c.absent) EXPECT_EQ(run.output.find(text), std::string::npos) << text << " in\n" << run.output;
    }
    fs::remove_all(folder);
}

// A command refused before it reads its input leaves that input unread, as at a shell; the run still
// tells why (more input than a pipe holds, so the writer meets the closed pipe).
TEST(CliDbCommands, ACommandRefusedBeforeItReadsItsInputStillSaysWhy) {
    const fs::path folder = test::MakeTempFolder();
    // The input is 1,048,576 bytes, and the missing database makes the command stop without
    // needing any of it.
    const test::CliRun run = test::RunCli({"db", "status", (folder / "nao_existe.fdb").string()}, folder,
                                          std::string(1 << 20, 's'));
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("banco de dados não encontrado"), std::string::npos) << run.output;
    fs::remove_all(folder);
}

}  // namespace
}  // namespace pm
