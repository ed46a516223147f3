// `paymodule run` of the exports that are neither processes nor reports: the SEFIP file and the
// initial eSocial export run to their end on the demo month, print what their managers recorded
// and exit by how they ended.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/cli/CliRun.h"
#include "support/TestDatabase.h"

namespace pm {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kMaternidade =
    "Atenção: Conforme NOTA TÉCNICA 20/2020 e PARECER SEI Nº 18361/2020/ME, a partir de 11/2015 os valores de salário "
    "maternidade passam a não ter incidência previdenciária patronal (20% + RAT+Terceiros).";

class CliRunExportacoes : public ::testing::Test {
protected:
    // One demo of 12/2026 for the suite; each test works on a copy of it.
    static void SetUpTestSuite() {
        pasta_ = new fs::path(test::MakeTempFolder());
        demo_ = new test::CliRun(test::RunCli(
            {"demo", "--db", (*pasta_ / "demo.fdb").string(), "--slips", (*pasta_ / "slips").string()}, *pasta_));
    }
    static void TearDownTestSuite() {
        fs::remove_all(*pasta_);
        delete pasta_;
        delete demo_;
    }
    void SetUp() override { ASSERT_EQ(demo_->exitCode, 0) << demo_->output; }
    // A new copy of the demo for a case.
    void Copia() { db = std::make_unique<test::TestDatabase>(*pasta_ / "demo.fdb"); }

    // The class run with `valores` on the copy, the copy then let go by the test.
    test::CliRun Run(const std::string& classe, const std::string& valores) {
        db->CloseContext();
        const fs::path arquivo = db->Folder() / "valores.json";
        std::ofstream(arquivo) << valores;
        return test::RunCli({"run", classe, "--params", arquivo.string(), "--db", db->Path()}, db->Folder());
    }
    int Conta(const std::string& sql) {
        const int n = db->QueryValue(sql).AsInt32();
        db->CloseContext();
        return n;
    }

    static fs::path* pasta_;
    static test::CliRun* demo_;
    std::unique_ptr<test::TestDatabase> db;
};

fs::path* CliRunExportacoes::pasta_ = nullptr;
test::CliRun* CliRunExportacoes::demo_ = nullptr;

// The values in the screen's tab order, as the clerk types them: the company's file of 12/2026
// under collection code 115 into the folder typed. The company without its CEP is an error the
// manager names: no file is written and the run fails, printing it.
TEST_F(CliRunExportacoes, TheSefipExportWritesItsFileAndPrintsWhatItsManagerRecorded) {
    struct Caso {
        const char* nome;
        const char* preparo;  // what the test changes in the demo first
        bool concluido;
        std::vector<std::string> linhas;
    };
    const Caso casos[] = {
        {"the demo month", nullptr, true,
         {"Informação: Exportação realizada com sucesso!", kMaternidade}},
        {"a company without its CEP", "update TEMPRESAS_REF set BDCEPEMP = null where BDCODEMP = 1", false,
         {"Informação: Erro ao exportar os dados para Sefip", "Erro: Empresa 1 sem CEP válido."}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Copia();
        if (c.preparo != nullptr) db->Execute(c.preparo);
        const fs::path saida = db->Folder() / "sefip";
        const test::CliRun run = Run("TfrExportacaoSefip", R"({"cod_empresa": 1, "edCodImp": 115, "edCodEmp": 1,
            "edReferencia": "12/2026", "ckRespEmpresa": true, "edArquivo": ")" + saida.string() + R"("})");
        EXPECT_EQ(run.exitCode == 0, c.concluido) << run.output;
        for (const std::string& linha : c.linhas) EXPECT_THAT(run.output, HasSubstr(linha + "\n"));
        EXPECT_THAT(run.output, Not(HasSubstr("não é um processo")));
        const fs::path arquivo = saida / "VEK.SEFIP" / "Cont.0" / "Rec.115" / "Mod.0" / "sefip.re";
        EXPECT_EQ(fs::exists(arquivo), c.concluido);
        if (c.concluido) {
            EXPECT_THAT(run.output, HasSubstr(arquivo.parent_path().string() + "\n")) << "the folder written is told";
            EXPECT_GT(fs::file_size(arquivo), 0u);
        }
        EXPECT_EQ(Conta("select count(*) from KPX_ARQ_EXP_SEFIP"), c.concluido ? 2 : 1) << "the demo's own export and this";
    }
}

// Employee 1 (a worker without a bond) exported: the start of his work requested and he is marked. Employee 2 without a CPF: the
// generator names what the layout misses, nothing is kept, no success is told and the run fails.
// Without the employee the screen says what it needs.
TEST_F(CliRunExportacoes, TheInitialESocialExportRequestsTheEventsOrFailsWithTheGeneratorsReason) {
    struct Caso {
        const char* nome;
        const char* preparo;
        std::string valores;
        int colaborador;
        bool concluido;
        std::vector<std::string> linhas;
    };
    const Caso casos[] = {
        {"an employee with his data", nullptr, R"({"cod_empresa": 1, "edCODCOL": 1})", 1, true,
         {"Informação: Exportação inicial do colaborador 1 realizada."}},
        {"an employee without a CPF", "update KPX_EMP_TCOLCON set BDCPFCOL = null where BDCODEMP = 1 and BDCODCOL = 2",
         R"({"cod_empresa": 1, "edCODCOL": 2})", 2, false,
         {"Erro: S-2200 do colaborador 2: o evento não foi gerado, o elemento nmTrab não era esperado aí; o leiaute pede "
          "cpfTrab (eSocial/evtAdmissao/trabalhador/nmTrab)"}},
        {"no employee", nullptr, R"({"cod_empresa": 1})", 0, false, {"Informação: Informe a empresa e o colaborador."}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Copia();
        if (c.preparo != nullptr) db->Execute(c.preparo);
        db->Execute("update KPX_EMP_TCOLCON set BDEXPINIESOCIALNPERIO = 'FALSE'");
        const test::CliRun run = Run("TfrProcessoExportacaoInicialeSocial", c.valores);
        EXPECT_EQ(run.exitCode == 0, c.concluido) << run.output;
        for (const std::string& linha : c.linhas) EXPECT_THAT(run.output, HasSubstr(linha + "\n"));
        if (!c.concluido) {
            EXPECT_THAT(run.output, Not(HasSubstr("realizada."))) << "no success beside a failure";
        }
        EXPECT_EQ(Conta("select count(*) from KPX_EMP_TCOLCON where BDEXPINIESOCIALNPERIO = 'TRUE'"), c.concluido ? 1 : 0);
        // the start of his bond (S-2200) or, without one, of his work (S-2300)
        EXPECT_EQ(Conta("select count(*) from KPX_ESOCIAL_TARQUIVO where BDCODCOL = " + std::to_string(c.colaborador) +
                        " and BDCODTIPO in (24, 35)"),
                  c.concluido ? 1 : 0);
    }
}

}  // namespace
}  // namespace pm
