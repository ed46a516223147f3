#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/cli/CliRun.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/report/ReportFiles.h"
#include "support/ClassicEngine.h"
#include "support/OtherProgram.h"
#include "support/TestDatabase.h"
#include "support/TestEngineLock.h"

namespace pm {
namespace local_app_cli_CliKilledRunTest {
namespace {

namespace fs = std::filesystem;


std::string Le(const fs::path& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary files of whole-file writes in `pasta`.
std::vector<std::string> Temporarios(const fs::path& pasta) {
    std::vector<std::string> nomes;
    for (const auto& entrada : fs::directory_iterator(pasta)) {
        const std::string nome = entrada.path().filename().string();
        if (nome.starts_with(".pm-") && nome.ends_with(".part")) nomes.push_back(nome);
    }
    return nomes;
}

// Every file of `pasta` with its content.
std::map<std::string, std::string> Conteudo(const fs::path& pasta) {
    std::map<std::string, std::string> arquivos;
    for (const auto& entrada : fs::directory_iterator(pasta)) arquivos[entrada.path().filename().string()] = Le(entrada.path());
    return arquivos;
}

// Starts the command, each of its whole-file writes waiting inside while a file of `home` is there,
// and kills it (SIGKILL) once it is inside a write to `pasta`: its temporary file is there. No one else
// has its database open: its engine's locks are its own. False when it ended first.
bool MataNaGravacao(const std::vector<std::string>& argumentos, const fs::path& home, const fs::path& pasta) {
    const fs::path espera = home / "espera";
    std::ofstream(espera) << "";
    test::ChildProcess comando = test::StartCli(
        argumentos, home, {.environment = {"PM_TEST_PAUSA_ARQUIVO_INTEIRO=" + espera.string(), test::SeparateEngineLock()}});
    while (Temporarios(pasta).empty())
        if (comando.EndsWithin(std::chrono::milliseconds(5))) {
            ADD_FAILURE() << "it ended before writing: " << comando.Output();
            return false;
        }
    comando.Kill(SIGKILL);
    comando.Wait();
    fs::remove(espera);
    return true;
}

// The demo's month (03/2026, company 1), made once by the built binary; each test on a copy.
class CliKilledRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        pasta_ = test::MakeTempFolder();
        demo_ = test::RunCli({"demo", "--db", (pasta_ / "demo.fdb").string(), "--competence", "03/2026"}, pasta_);
    }
    static void TearDownTestSuite() { fs::remove_all(pasta_); }

    CliKilledRun() {
        fs::copy_file(pasta_ / "demo.fdb", banco_);
        fs::create_directories(saida_);
    }
    ~CliKilledRun() override { fs::remove_all(home_); }

    fs::path Parametros(const std::string& json) const {
        const fs::path arquivo = home_ / "parametros.json";
        std::ofstream(arquivo) << json;
        return arquivo;
    }

    inline static fs::path pasta_;
    inline static test::CliRun demo_;
    const fs::path home_ = test::MakeTempFolder();
    const std::string banco_ = (home_ / "folha.fdb").string();
    const fs::path saida_ = home_ / "saida";
};

// The month's pay slips killed in the middle of writing their PDF: the killed run's temporary file
// stays, no PDF under the final name. The run again writes the PDF whole (it ends as a PDF ends and
// reads as the slips) and removes the killed run's temporary file.
TEST_F(CliKilledRun, ASlipRunKilledInsideItsWriteLeavesNoTemporaryFileAfterTheRunAgain) {
    ASSERT_EQ(demo_.exitCode, 0) << demo_.output;
    const std::vector<std::string> argumentos = {
        "run", "TfrRelatorioReciboFolha", "--db", banco_, "--params",
        Parametros(R"({"cod_empresa": 1, "referencia": 202603, "diretorio_rel": ")" + saida_.string() + R"("})").string()};
    ASSERT_TRUE(MataNaGravacao(argumentos, home_, saida_));
    std::map<std::string, std::string> deixado = Conteudo(saida_);
    ASSERT_EQ(deixado.size(), 1u) << "only the killed write's temporary file";
    EXPECT_EQ(Temporarios(saida_).size(), 1u);

    const test::CliRun denovo = test::RunCli(argumentos, home_);
    EXPECT_EQ(denovo.exitCode, 0) << denovo.output;
    EXPECT_EQ(Temporarios(saida_), std::vector<std::string>{}) << "the killed run's temporary file is left";
    const std::map<std::string, std::string> escrito = Conteudo(saida_);
    ASSERT_EQ(escrito.size(), 1u);
    const fs::path pdf = saida_ / escrito.begin()->first;
    EXPECT_EQ(pdf.extension(), ".pdf");
    EXPECT_NE(denovo.output.find(pdf.string()), std::string::npos) << denovo.output;
    const std::string& bytes = escrito.begin()->second;
    EXPECT_TRUE(bytes.starts_with("%PDF-")) << "a whole PDF";
    EXPECT_NE(bytes.find("%%EOF", bytes.size() - 8), std::string::npos) << "a whole PDF";
    EXPECT_NE(test::PdfText(pdf).find("03/2026"), std::string::npos);
}

// The tables' export killed in the middle of its first file: the run again writes every file whole,
// as an export never killed does, and leaves no temporary file.
TEST_F(CliKilledRun, ATablesExportKilledInsideItsWriteLeavesNoTemporaryFileAfterTheRunAgain) {
    ASSERT_EQ(demo_.exitCode, 0) << demo_.output;
    const fs::path inteira = home_ / "inteira";
    ASSERT_EQ(test::RunCli({"tables", "export", inteira.string(), "--db", banco_}, home_).exitCode, 0);
    const std::map<std::string, std::string> esperado = Conteudo(inteira);
    ASSERT_GE(esperado.size(), 5u);

    const std::vector<std::string> argumentos = {"tables", "export", saida_.string(), "--db", banco_};
    ASSERT_TRUE(MataNaGravacao(argumentos, home_, saida_));
    EXPECT_EQ(Temporarios(saida_).size(), 1u) << "the killed write's temporary file";
    EXPECT_EQ(Conteudo(saida_).size(), 1u) << "killed inside its first file, no file under its final name";

    const test::CliRun denovo = test::RunCli(argumentos, home_);
    EXPECT_EQ(denovo.exitCode, 0) << denovo.output;
    EXPECT_EQ(Temporarios(saida_), std::vector<std::string>{}) << "the killed run's temporary file is left";
    EXPECT_EQ(Conteudo(saida_), esperado) << "each file whole";
}

// The general normal payroll of the month after the demo's (04/2026) killed (-9) while it holds
// company 1, waiting at the month of employee 20 another workstation is storing: programs on the
// file, as a server has them, on one lock table, one of them keeping the file open all along. The
// engine lets the dead run's hold go, so the run again takes the company at once instead of being
// refused, says the earlier run (where, who, since when) was interrupted, calculates the month and
// lets the company go.
TEST_F(CliKilledRun, AGeneralRunKilledHoldingItsCompanyIsTakenOverByTheRunAgainWhichSaysSo) {
    ASSERT_EQ(demo_.exitCode, 0) << demo_.output;
    const std::string motor = "FIREBIRD=" + test::ClassicEngineRoot().string();
    const std::vector<std::string> argumentos = {
        "run", "TfrCalculoGeralFolhaNormal", "--db", banco_, "--params",
        Parametros(R"({"cod_empresa": 1, "referencia": 202604})").string()};
    test::CliRun denovo;
    {
        test::ChildProcess segura = test::StartOtherProgram(
            {.database = banco_,
             .sql = "insert into KPXF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN) values (1, 20, 202604)",
             .holdSeconds = 120},
            {motor});
        ASSERT_EQ(segura.ReadLine(), "ready") << segura.Output();
        test::ChildProcess aberto = test::StartOtherProgram({.database = banco_, .holdSeconds = 120}, {motor});
        ASSERT_EQ(aberto.ReadLine(), "ready") << aberto.Output();
        test::ChildProcess calculo = test::StartCli(argumentos, home_, {.environment = {motor, "PM_DB_LOCK_TIMEOUT=120"}});
        // Another program finds the run's name beside the company's hold once the run holds it.
        const std::string segurando = "execute block as begin if (not exists(select 1 from KPX_TCALCGERAL_EXECUTOR where "
                                      "BDCODEMP = 1 and BDREFERENCIA = 202604)) then execute statement 'select 1 from "
                                      "AINDA_NAO_TRAVOU'; end";
        for (;;) {
            test::ChildProcess olha = test::StartOtherProgram({.database = banco_, .sql = segurando}, {motor});
            olha.Wait();
            if (olha.Output().find("written") != std::string::npos) break;
            ASSERT_FALSE(calculo.EndsWithin(std::chrono::milliseconds(50))) << "it ended first: " << calculo.Output();
        }
        ASSERT_FALSE(calculo.EndsWithin(std::chrono::milliseconds(200))) << "it ended first: " << calculo.Output();
        calculo.Kill(SIGKILL);
        calculo.Wait();
        segura.CloseInput();
        segura.Wait();
        denovo = test::RunCli(argumentos, home_, test::CliOptions{.environment = {motor}});
        aberto.CloseInput();
        aberto.Wait();
    }
    EXPECT_EQ(denovo.exitCode, 0) << denovo.output;
    EXPECT_EQ(denovo.output.find("está sendo calculada"), std::string::npos) << "refused for the dead run: " << denovo.output;
    const size_t aviso =
        denovo.output.find("Empresa: 1: a execução anterior deste cálculo (folha normal, 04/2026) na estação ");
    ASSERT_NE(aviso, std::string::npos) << denovo.output;
    const std::string linha = denovo.output.substr(aviso, denovo.output.find('\n', aviso) - aviso);
    EXPECT_NE(linha.find(" (processo "), std::string::npos) << linha;
    EXPECT_NE(linha.find(" desde "), std::string::npos) << linha;
    EXPECT_TRUE(linha.ends_with(" foi interrompida antes do fim; a empresa que ela reservava foi liberada para esta execução."))
        << linha;

    ConnectionSettings settings;
    settings.database = banco_;
    DbContext db(settings);
    Transaction t(db.Connection(), DbContext::ReadOptions());
    EXPECT_EQ(t.Query("select count(*) from KPXF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDCODCOL = 20 and BDREFFN = 202604")
                  .rows[0][0]
                  .AsInt64(),
              1);
    EXPECT_EQ(t.Query("select count(*) from KPXF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDREFFN = 202604").rows[0][0].AsInt64(),
              t.Query("select count(*) from KPXF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDREFFN = 202603").rows[0][0].AsInt64() - 1)
        << "every employee of March but the one dismissed in it";
    EXPECT_EQ(t.Query("select count(*) from KPX_TCALCGERAL_EXECUTOR").rows[0][0].AsInt64(), 0) << "the run let the company go";
    t.Commit();
}

}  // namespace
}  // namespace
}  // namespace pm
