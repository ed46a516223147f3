#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/cli/CliRun.h"
#include "platform/db/EmbeddedMigrations.h"
#include "support/TestDatabase.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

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
        test::CliRun run = test::RunCli(step.arguments, folder);
        EXPECT_EQ(run.exitCode == 0, step.succeeds) << command << "\n" << run.output;
        for (const auto& text : step.expected)
            EXPECT_NE(run.output.find(text), std::string::npos) << command << ": no \"" << text << "\" in\n" << run.output;
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace pm
