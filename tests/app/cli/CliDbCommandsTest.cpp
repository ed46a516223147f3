#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/db/EmbeddedMigrations.h"
#include "support/TestDatabase.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

struct CliRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Runs the binary with a home of its own, so that no settings of the machine leak in.
CliRun RunCli(const std::vector<std::string>& arguments, const fs::path& home) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> args{PM_CLI_BINARY};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables{"HOME=" + home.string(), "PATH=/usr/bin:/bin"};
    if (const char* lock = std::getenv("FIREBIRD_LOCK")) variables.push_back(std::string("FIREBIRD_LOCK=") + lock);
    std::vector<char*> env;
    for (auto& v : variables) env.push_back(v.data());
    env.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, PM_CLI_BINARY, &actions, nullptr, argv.data(), env.data()) != 0)
        throw std::runtime_error("spawn " PM_CLI_BINARY);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    CliRun run;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(CliDbCommands, CreateStatusUpgradeAndDemoFromTheBuiltBinary) {
    fs::path folder = test::MakeTempFolder();
    std::string file = (folder / "x.fdb").string();
    std::ofstream(folder / "texto.fdb") << std::string(20000, 'x');
    std::string version = "Versão atual: " + std::to_string(EmbeddedMigrations().back().version);
    std::string demoFile = (folder / ".local/share/paymodule/paymodule.fdb").string();

    struct Step {
        std::vector<std::string> arguments;
        bool succeeds;
        std::vector<std::string> expected;
    };
    const Step steps[] = {
        {{"db", "create", file}, true, {"Banco de dados criado: " + file, "aplicada 0001_mensagens.sql", version}},
        {{"db", "status", file}, true, {"Banco de dados: " + file, version, "0001 mensagens", "Migrações pendentes: nenhuma"}},
        {{"db", "create", file}, false, {"já existe"}},
        {{"db", "create", "--seed", (folder / "legal.fdb").string()}, true, {"Tabelas legais carregadas: minimum_wage inss"}},
        {{"db", "upgrade", file}, true, {"Nada a aplicar"}},
        {{"db", "status", (folder / "nao_existe.fdb").string()}, false, {"banco de dados não encontrado"}},
        {{"db", "upgrade", (folder / "texto.fdb").string()}, false, {"não é um banco de dados Firebird"}},
        {{"db"}, false, {}},
        {{"demo"}, true, {"Tabelas legais carregadas", "Banco de demonstração criado em " + demoFile}},
        {{"demo"}, true, {"Banco de demonstração já atualizado em " + demoFile}},
        {{"db", "status"}, true, {"Banco de dados: " + demoFile, version}},
    };
    for (const Step& step : steps) {
        std::string command;
        for (const auto& a : step.arguments) command += a + " ";
        CliRun run = RunCli(step.arguments, folder);
        EXPECT_EQ(run.exitCode == 0, step.succeeds) << command << "\n" << run.output;
        for (const auto& text : step.expected)
            EXPECT_NE(run.output.find(text), std::string::npos) << command << ": no \"" << text << "\" in\n" << run.output;
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace pm
