/*
 * Runs the built command line as a child process, with a new temporary folder as its HOME, and
 * checks the text it gives a user. The cases cover refused command lines, the help of one command
 * and a settings file with an unknown key. Each test looks at the exit code and at stdout and
 * stderr joined in one string, then removes its folder, so the tests share no state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/cli/CliRun.h"
#include "support/TestDatabase.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

// A command line the parser refuses gets a Portuguese message and the help to read, never
// CLI11's English, and nothing is done.
TEST(CliMessages, ARefusedCommandLineIsExplainedInPortuguese) {
    const fs::path home = test::MakeTempFolder();
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // The help named at the end follows the deepest subcommand recognised: an empty line points to
    // `paymodule --help`, `db create` with two paths too many to `paymodule db create --help`. One
    // unknown option gets the singular wording, two get the plural with a comma between them.
    const Case cases[] = {
        {{}, "paymodule: Informe um subcomando: db, demo, demo-data, user, classes, run, queue, tables.\nVeja paymodule --help.\n"},
        {{"db"}, "paymodule: Informe um subcomando: create, upgrade, status.\nVeja paymodule db --help.\n"},
        {{"demo-data", "--employees", "abc"},
         "paymodule: Valor inválido para --employees: \"abc\" não é um número.\nVeja paymodule demo-data --help.\n"},
        {{"demo-data", "--employees"}, "paymodule: Falta o valor de --employees.\nVeja paymodule demo-data --help.\n"},
        {{"demo-data", "--funcionarios", "3"},
         "paymodule: Opção desconhecida: --funcionarios.\nVeja paymodule demo-data --help.\n"},
        {{"demo", "--verbose", "-q"}, "paymodule: Opções desconhecidas: --verbose, -q.\nVeja paymodule demo --help.\n"},
        {{"db", "create", "a.fdb", "b.fdb", "c.fdb"}, "paymodule: Argumentos não esperados: b.fdb c.fdb.\nVeja paymodule db create --help.\n"},
        {{"user", "add"}, "paymodule: Falta informar code (Código do usuário).\nVeja paymodule user add --help.\n"},
    };
    for (const Case& c : cases) {
        const test::CliRun run = test::RunCli(c.arguments, home);
        EXPECT_NE(run.exitCode, 0) << run.output;
        // Compared whole rather than searched, so an extra line before or after the message fails
        // the case too.
        EXPECT_EQ(run.output, c.message);
    }
    EXPECT_TRUE(fs::is_empty(home)) << "a refused command line wrote nothing";
    fs::remove_all(home);
}

TEST(CliMessages, TheHelpOfACommandIsInPortuguese) {
    const fs::path home = test::MakeTempFolder();
    const test::CliRun run = test::RunCli({"user", "add", "--help"}, home);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char* text : {"Uso: paymodule user add [OPÇÕES] code name", "Argumentos:", "Opções:",
                             "  code NÚMERO OBRIGATÓRIO     Código do usuário", "Mostra esta ajuda e sai"})
        EXPECT_NE(run.output.find(text), std::string::npos) << text << "\n" << run.output;
    // The search is case-sensitive and covers the whole output, so a single heading left
    // untranslated is enough to fail.
    for (const char* english : {"Usage", "OPTIONS", "Options", "Positionals", "REQUIRED", "Print this help"})
        EXPECT_EQ(run.output.find(english), std::string::npos) << english << "\n" << run.output;
    fs::remove_all(home);
}

// A misspelt key of the settings file is told on stderr, naming the key and the file; the command
// still does its work.
TEST(CliMessages, AnUnknownSettingsKeyIsToldAndTheCommandGoesOn) {
    const fs::path home = test::MakeTempFolder();
    // The run finds this file through the HOME it is given, so it has to be written before the
    // command starts.
    const fs::path settings = home / ".config" / "paymodule" / "settings.json";
    fs::create_directories(settings.parent_path());
    // The key sits inside the `database` object; the warning joins the two levels with a dot, as
    // `database.lock_timeout`.
    std::ofstream(settings) << R"({"database": {"lock_timeout": 5}})";
    const std::string database = (home / "nova.fdb").string();
    const test::CliRun run = test::RunCli({"db", "create", database}, home);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("paymodule: atenção: arquivo de configuração " + settings.string() +
                              ": chave desconhecida \"database.lock_timeout\" (ignorada)\n"),
              std::string::npos)
        << run.output;
    EXPECT_TRUE(fs::exists(database));
    fs::remove_all(home);
}

}  // namespace
}  // namespace pm
