/*
 * Runs `tables export` from the command line on databases created for the purpose and reads back
 * the JSON it writes. One test seeds its database and compares each exported document, once
 * parsed, with the fixture of the same name. The other starts from an unseeded database, where the
 * export is first refused and then succeeds once the codes are given. Each test works in its own
 * temporary folder and removes it on its last line, so a failed ASSERT leaves that folder behind.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/cli/CliRun.h"
#include "platform/paycontrols/tables/TServicosTabelas.h"
#include "platform/paycontrols/tables/TabelasJson.h"
#include "support/TestDatabase.h"

namespace pm {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string Le(const fs::path& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    std::stringstream texto;
    texto << in.rdbuf();
    return texto.str();
}

std::string Fixture(const std::string& nome) {
    // Without PM_SOURCE_DIR the path is relative, so the tests must then start from the source
    // root.
    const char* fonte = std::getenv("PM_SOURCE_DIR");
    return Le(fs::path(fonte != nullptr ? fonte : ".") / "tests/fixtures/tabelas" / nome);
}

// The exported document says what the published one says (the amounts may be written with
// more decimals).
template <class Tabela>
void Igual(const fs::path& pasta) {
    const std::string nome = std::string(NomeDocumentoTabelas<Tabela>()) + ".json";
    SCOPED_TRACE(nome);
    // Both sides go through the same parser, because comparing the text would fail on extra
    // decimals alone.
    EXPECT_EQ(LeTabelasJson<Tabela>(Le(pasta / nome)), LeTabelasJson<Tabela>(Fixture(nome)));
}

TEST(CliTablesExport, TheShippedTablesAreWrittenAsTheyArePublished) {
    const fs::path home = test::MakeTempFolder();
    const std::string banco = (home / "tabelas.fdb").string();
    ASSERT_EQ(test::RunCli({"db", "create", "--seed", banco}, home).exitCode, 0);

    const fs::path pasta = home / "publicar";
    const test::CliRun run = test::RunCli({"tables", "export", pasta.string(), "--db", banco}, home);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr((pasta / "inss.json").string() + ": 2 competências"));
    // The line break closes the match on the singular: "1 competência" alone would also be found
    // in "1 competências".
    EXPECT_THAT(run.output, HasSubstr((pasta / "irrf_reducao.json").string() + ": 1 competência\n"));
    Igual<TTabelaCargaINSS>(pasta);
    Igual<TTabelaCargaIR>(pasta);
    Igual<TTabelaCargaIRRedutor>(pasta);
    Igual<TTabelaCargaSF>(pasta);
    Igual<TTabelaCargaSalarioMinimo>(pasta);
    EXPECT_FALSE(fs::exists(pasta / "selic.json")) << "no index asked";
    for (const auto& entrada : fs::directory_iterator(pasta))
        EXPECT_EQ(entrada.path().extension(), ".json") << "no partial file left";
    fs::remove_all(home);
}

TEST(CliTablesExport, ADatabaseWithoutAPrincipalTableAsksForItsCode) {
    const fs::path home = test::MakeTempFolder();
    const std::string banco = (home / "vazio.fdb").string();
    ASSERT_EQ(test::RunCli({"db", "create", banco}, home).exitCode, 0);
    const fs::path pasta = home / "publicar";
    const test::CliRun run = test::RunCli({"tables", "export", pasta.string(), "--db", banco}, home);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.output, HasSubstr("paymodule: nenhuma tabela de INSS está marcada como principal: informe --inss"));
    EXPECT_FALSE(fs::exists(pasta / "inss.json"));

    // Named, they are written even empty, and the download then finds nothing to import.
    const test::CliRun named = test::RunCli({"tables", "export", pasta.string(), "--db", banco, "--inss", "7", "--ir", "7"}, home);
    ASSERT_EQ(named.exitCode, 0) << named.output;
    EXPECT_TRUE(LeTabelasJson<TTabelaCargaINSS>(Le(pasta / "inss.json")).empty());
    fs::remove_all(home);
}

}  // namespace
}  // namespace pm
