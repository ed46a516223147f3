// Every class `paymodule classes` marks as running unattended, run from a shell as a scheduler runs
// it: its named values listed, a run's mistakes named before anything runs, and a run on the demo
// month whose exit status is what its last line says.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/CliRun.h"
#include "support/TestDatabase.h"

namespace pm {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The demo month, made once for every class: each run takes a copy of its database.
class DemoUmaVez {
public:
    static DemoUmaVez& Instancia() {
        static DemoUmaVez demo;
        return demo;
    }
    const fs::path& Pasta() const { return pasta_; }
    const fs::path& Banco() const { return banco_; }
    bool Pronto() const { return pronto_; }
    const std::string& Saida() const { return saida_; }

private:
    DemoUmaVez() {
        const test::CliRun demo = test::RunCli({"demo", "--db", banco_.string(), "--slips", (pasta_ / "slips").string()}, pasta_);
        pronto_ = demo.exitCode == 0;
        saida_ = demo.output;
    }

    fs::path pasta_ = test::MakeTempFolder();
    fs::path banco_ = pasta_ / "demo.fdb";
    bool pronto_ = false;
    std::string saida_;
};

std::vector<std::string> ClassesSemTela() {
    const test::CliRun lista = test::RunCli({"classes"}, test::MakeTempFolder());
    std::vector<std::string> classes;
    std::istringstream linhas(lista.output);
    const std::regex marcada(R"(^.+?\s{2,}(T\w+)\s{2,}sim(\s{2,}|$))");
    for (std::string linha; std::getline(linhas, linha);) {
        std::smatch m;
        if (std::regex_search(linha, m, marcada)) classes.push_back(m[1]);
    }
    return classes;
}

class CliUnattendedClass : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        const DemoUmaVez& demo = DemoUmaVez::Instancia();
        ASSERT_TRUE(demo.Pronto()) << demo.Saida();
        fs::copy_file(demo.Banco(), banco_);
        fs::create_directories(pasta_ / "saida");
    }
    void TearDown() override { fs::remove_all(pasta_); }

    test::CliRun Run(const std::string& valores, bool ajuda = false) {
        std::vector<std::string> argumentos{"run", GetParam(), "--db", banco_.string()};
        if (ajuda) argumentos.push_back("--help");
        const fs::path arquivo = pasta_ / "valores.json";
        std::ofstream(arquivo) << valores;
        argumentos.insert(argumentos.end(), {"--params", arquivo.string()});
        return test::RunCli(argumentos, pasta_);
    }

    fs::path pasta_ = test::MakeTempFolder();
    fs::path banco_ = pasta_ / "demo.fdb";
};

TEST(CliUnattendedClasses, ClassesMarksTheProcessesReportsTasksAndTheScreensThatRunByThemselves) {
    const std::vector<std::string> classes = ClassesSemTela();
    for (const char* esperada : {"TfrCalculoGeralFolhaNormal", "TfrRelatorioReciboFolha", "TAutoThreadDownloadFGTSDigital",
                                 "TfrCalculoIndividualFolhaNormal", "TfrProcessoGPS"})
        EXPECT_THAT(classes, ::testing::Contains(esperada));
    for (const char* pessoa : {"TfrCadEmpresas", "TfrConsultaVerbas", "TdmFolhaCadastro"})
        EXPECT_THAT(classes, ::testing::Not(::testing::Contains(pessoa)));
}

// What cannot open on this platform says why instead (the SEFIP program's database is Windows only).
bool NaoAbreAqui(const std::string& classe) { return classe == "TfrProcessoSefipSemMovimento"; }

// --help names every value the class takes, the run's own first, with the exit statuses.
TEST_P(CliUnattendedClass, ListsItsValues) {
    const test::CliRun ajuda = Run(R"({"cod_empresa": 1, "referencia": 202612})", true);
    if (NaoAbreAqui(GetParam())) {
        EXPECT_EQ(ajuda.exitCode, 1);
        EXPECT_THAT(ajuda.output, HasSubstr("não abriu. Para fazer a exportação"));
        return;
    }
    ASSERT_EQ(ajuda.exitCode, 0) << ajuda.output;
    EXPECT_THAT(ajuda.output, HasSubstr(GetParam() + " ("));
    EXPECT_THAT(ajuda.output, HasSubstr("\n  cod_empresa "));
    EXPECT_THAT(ajuda.output, HasSubstr("\n  referencia "));
    EXPECT_THAT(ajuda.output, HasSubstr("Saída: 0 quando concluído"));
}

// An unknown name, a value of the wrong kind and a competence that is none are each named, the run
// refused (exit 1) before anything runs.
TEST_P(CliUnattendedClass, NamesTheMistakesOfItsValuesAndRunsNothing) {
    if (NaoAbreAqui(GetParam())) GTEST_SKIP() << "it does not open on this platform";
    const test::CliRun desconhecido = Run(R"({"cod_empresa": 1, "referencia": 202612, "valor_que_nao_ha": 1})");
    EXPECT_EQ(desconhecido.exitCode, 1) << desconhecido.output;
    EXPECT_THAT(desconhecido.output, HasSubstr("nada foi executado"));
    EXPECT_THAT(desconhecido.output, HasSubstr("\"valor_que_nao_ha\" não é um valor desta classe"));

    const test::CliRun tipo = Run(R"({"cod_empresa": {"codigo": 1}, "referencia": 202612})");
    EXPECT_EQ(tipo.exitCode, 1) << tipo.output;
    EXPECT_THAT(tipo.output, HasSubstr("nada foi executado"));
    EXPECT_THAT(tipo.output, HasSubstr("\"cod_empresa\" ("));
    EXPECT_THAT(tipo.output, HasSubstr("não {\"codigo\":1}"));

    const test::CliRun mes = Run(R"({"cod_empresa": 1, "referencia": 202613})");
    EXPECT_EQ(mes.exitCode, 1) << mes.output;
    EXPECT_THAT(mes.output, HasSubstr("\"referencia\""));
    EXPECT_THAT(mes.output, HasSubstr("202613"));
    EXPECT_THAT(mes.output, ::testing::Not(HasSubstr("concluído.")));
}

// Run on the demo month with its company and competence: whatever it makes of them, the exit status
// is the outcome the run tells (0 with "concluído", 1 refused with its reason, 2 failed), and a
// refusal never ends without one.
TEST_P(CliUnattendedClass, RunsOnTheDemoMonthAndItsExitStatusIsItsOutcome) {
    const test::CliRun run =
        Run(R"({"cod_empresa": 1, "referencia": 202612, "diretorio_rel": ")" + (pasta_ / "saida").string() + R"("})");
    ASSERT_GE(run.exitCode, 0) << "ended by a signal: " << run.output;
    const std::string& saida = run.output;
    switch (run.exitCode) {
        case 0:
            EXPECT_THAT(saida, ::testing::ContainsRegex("Processo " + GetParam() + " concluído[ .]")) << saida;
            EXPECT_THAT(saida, ::testing::Not(HasSubstr("não foi concluído"))) << saida;
            break;
        case 1:
            EXPECT_THAT(saida, HasSubstr("paymodule: ")) << saida;
            EXPECT_THAT(saida, ::testing::Not(::testing::ContainsRegex("Processo \\w+ concluído"))) << saida;
            EXPECT_THAT(saida, ::testing::Not(HasSubstr("sem dizer por quê"))) << "a refusal tells why: " << saida;
            break;
        case 2: EXPECT_THAT(saida, HasSubstr(" falhou")) << saida; break;
        default: ADD_FAILURE() << "exit " << run.exitCode << ": " << saida;
    }
}

INSTANTIATE_TEST_SUITE_P(Todas, CliUnattendedClass, ::testing::ValuesIn(ClassesSemTela()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace pm
