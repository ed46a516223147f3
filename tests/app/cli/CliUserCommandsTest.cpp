#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/cli/CliRun.h"
#include "platform/db/Attachment.h"
#include "platform/db/DbColumn.h"
#include "platform/db/Transaction.h"
#include "support/TestDatabase.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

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
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.rows[0][0].AsString(), "Ana Souza");
    EXPECT_EQ(rows.rows[0][1].AsString(), "TRUE");
    const std::string hash = rows.rows[0][2].AsString();
    EXPECT_EQ(hash.rfind("pbkdf2-sha256$", 0), 0u);
    EXPECT_EQ(hash.find("senha"), std::string::npos);
    read.Commit();
}

}  // namespace
}  // namespace pm
