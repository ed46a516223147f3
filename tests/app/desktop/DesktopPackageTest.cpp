// Both hosts load the module through its one package: the desktop registers exactly the classes
// that the command line lists.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "DesktopFixture.h"
#include "app/cli/CliRun.h"
#include "app/desktop/TDesktopSession.h"
#include "frame/registration/ClassListing.h"
#include "support/TestDatabase.h"

namespace pm::test {
namespace {

namespace fs = std::filesystem;

TEST(DesktopPackage, TheDesktopRegistersTheClassesTheCommandLineListsAndNoneOfItsOwn) {
    QtApp();
    TestDatabase db;
    db.Insert("TEMPRESAS", {{"BDCODEMP", 1}});
    db.Insert("TEMPRESAS_REF", {{"BDCODEMP", 1}, {"BDREFEMP", 202601}, {"BDNOMEMP", "Padaria Pão de Mel Ltda"}});
    db.CloseContext();
    TDesktopOptions options;
    options.database = db.Path();
    options.user = 0;
    options.company = 1;
    options.competence = "03/2026";
    TDesktopSession session(std::move(options));
    ASSERT_TRUE(session.Start());
    const TClassRegistry& desktop = *session.Host().Classes();
    std::ostringstream desktopListing;
    PrintRegisteredClasses(desktop, desktopListing);

    const fs::path home = MakeTempFolder();
    const CliRun cli = RunCli({"classes"}, home);
    fs::remove_all(home);
    EXPECT_EQ(cli.exitCode, 0) << cli.output;
    EXPECT_EQ(cli.output, desktopListing.str());

    // The HR registers and consults are among them; the access screen, the desktop's own, is not.
    std::vector<std::string> lines;
    std::istringstream in(cli.output);
    for (std::string line; std::getline(in, line);) lines.push_back(std::regex_replace(line, std::regex(" +"), " "));
    EXPECT_THAT(lines, ::testing::IsSupersetOf({"tela TfrCadEmpresas Cadastro de empresas",
                                                "tela TfrCadColaboradores Cadastro de colaboradores",
                                                "consulta TfrConsultaEmpresas Consulta de empresas",
                                                "consulta TfrConsultaColCon Consulta de colaboradores"}));
    EXPECT_FALSE(desktop.IsRegistered("TfrEmpresaCompetencia"));
}

}  // namespace
}  // namespace pm::test
