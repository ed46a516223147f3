#include "obligations/monthly/TArquivoRemuneracoesFGTSDigital.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "obligations/monthly/FGTSDigitalFixture.h"
#include "obligations/monthly/ObrigacoesMensaisUnits.h"
#include "obligations/monthly/TfrExportacaoFGTSDigital.h"
#include "platform/db/DbContext.h"
#include "platform/ui/TEdit.h"
#include "platform/vekmodule/TUnattendedRun.h"
#include "support/DbScreenTest.h"
#include "support/TestDatabase.h"

namespace pm {
namespace local_obligations_monthly_ArquivoRemuneracoesFGTSDigitalTest {
namespace {

namespace fs = std::filesystem;
using namespace test;
using F = FGTSDigitalFixture;
using A = TArquivoRemuneracoesFGTSDigital;

std::string Le(const fs::path& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ArquivoRemuneracoesFGTSDigitalTest : public ::testing::Test {
protected:
    ArquivoRemuneracoesFGTSDigitalTest() {
        F::Empresa(db, 12, F::kCnpj, "Padaria Central");
        F::Colaborador(db, 12, 1, "52998224725", "A-1");
        F::Colaborador(db, 12, 2, "11144477735", " ", 721, "2022-05-10");
        F::Colaborador(db, 12, 3, "39053344705", "C-3");
    }
    void Folha(int colaborador, int referencia, const char* base) {
        db.Execute("insert into KPXF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDBFGTSFN, BDFGTSFN) values (12, ?, ?, "
                   "cast(? as numeric(18,4)), cast(? as numeric(18,4)) * 0.08)",
                   {colaborador, referencia, base, base});
    }
    void Decimo(int colaborador, int referencia, const char* base) {
        db.Execute("insert into KPXF_EMP_T13SAL (BDCODEMP, BDCODCOL, BDREF13, BDBFGTS13, BDFGTS13) values (12, ?, ?, "
                   "cast(? as numeric(18,4)), cast(? as numeric(18,4)) * 0.08)",
                   {colaborador, referencia, base, base});
    }
    TestDatabase db;
};

TEST_F(ArquivoRemuneracoesFGTSDigitalTest, LinesFollowThePortalsLayoutUpTo022024) {
    Folha(1, 202312, "3000.00");
    Decimo(1, 202312, "3000.00");
    Folha(1, 202401, "3000.00");
    Folha(1, 202402, "3234.50");
    Folha(1, 202403, "3000.00");  // after 02/2024: never exported
    Folha(2, 202401, "0.75");
    Folha(3, 202401, "0");
    A::TFiltro filtro;
    filtro.situacao = TSituacaoFuncionario::tcTodosFuncionarios;
    filtro.mesCorrente = 202601;
    const auto meses = A::Le(db.Context(), filtro);
    const fs::path pasta = MakeTempFolder();
    const auto resultado = A::Grava(meses, pasta);
    ASSERT_EQ(resultado.arquivos.size(), 1u);
    EXPECT_TRUE(resultado.erros.empty());
    EXPECT_EQ(resultado.arquivos[0].filename().string(), "Remunerações para fins Rescisórios Empresa 12 Sequencial 0001.csv");
    EXPECT_EQ(Le(resultado.arquivos[0]),
              "1;11222333;52998224725;01-03-2023;A-1;\r\n"
              "2;12-2023;101;3000,00;3000,00;\r\n"
              "2;01-2024;101;3000,00;;\r\n"
              "2;02-2024;101;3234,50;;\r\n"
              "1;11222333;11144477735;10-05-2022;2;721;\r\n"
              "2;01-2024;721;0,75;;\r\n"
              "1;11222333;39053344705;01-03-2023;C-3;\r\n"
              "2;01-2024;101;;;S\r\n");

    struct Caso {
        int inicial, final;
        size_t meses;
    } casos[] = {{202401, 202401, 3}, {202401, 0, 3}, {0, 202402, 1}, {202312, 202412, 5}, {0, 0, 5}};
    for (const Caso& c : casos) {
        filtro.competenciaInicial = c.inicial;
        filtro.competenciaFinal = c.final;
        EXPECT_EQ(A::Le(db.Context(), filtro).size(), c.meses) << c.inicial << " a " << c.final;
    }
    fs::remove_all(pasta);
}

TEST_F(ArquivoRemuneracoesFGTSDigitalTest, ANegativeRemunerationIsAnErrorOfThatWorkerAndMonth) {
    Folha(1, 202401, "-150.00");
    Decimo(1, 202401, "500.00");
    Folha(1, 202402, "3000.00");
    A::TFiltro filtro;
    filtro.situacao = TSituacaoFuncionario::tcTodosFuncionarios;
    const fs::path pasta = MakeTempFolder();
    const auto resultado = A::Grava(A::Le(db.Context(), filtro), pasta);
    ASSERT_EQ(resultado.erros.size(), 1u);
    EXPECT_EQ(resultado.erros[0], "Colaborador 1 da empresa 12: remuneração negativa na competência 01/2024 (-150,00 / 13º "
                                  "salário 500,00); o mês não foi exportado. Corrija o cálculo e exporte novamente.");
    EXPECT_EQ(Le(resultado.arquivos.at(0)), "1;11222333;52998224725;01-03-2023;A-1;\r\n2;02-2024;101;3000,00;;\r\n");
    fs::remove_all(pasta);
}

class ExportacaoFGTSDigitalTelaTest : public DbScreenTest {
protected:
    ExportacaoFGTSDigitalTelaTest() {
        for (const TPackageUnit& unit : ObrigacoesMensaisUnits()) classes.RegisterUnit(unit);
        Grant("TfrExportacaoFGTSDigital", TPermissoes::Todas());
        F::Empresa(db, 12, F::kCnpj, "Padaria Central");
        F::Colaborador(db, 12, 1, "52998224725", "A-1");
    }
};

// The screen as a person uses it: the folder from its dialog, the company typed, Confirmar.
TEST_F(ExportacaoFGTSDigitalTelaTest, TheFolderChosenReceivesTheFilesOfTheCompanyTyped) {
    db.Execute("insert into KPXF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDBFGTSFN, BDFGTSFN) values (12, 1, 202401, 3000, 240)");
    auto* tela = Open<TfrExportacaoFGTSDigital>();
    FormDriver d(*tela);
    d.Fill("edArquivo", "");
    dialogs.Expect(TMsgDlgType::mtError, "Selecione um diretório!");
    d.Click("spConfirmar");

    const fs::path pasta = MakeTempFolder();
    dialogs.ExpectChooseFolder("", pasta.string());
    d.Click("spArquivo");
    EXPECT_EQ(d.Get<TEdit>("edArquivo").Text(), pasta.string());
    d.Fill("edCodEmp", "12");
    d.PickIndex("cbSitFunc", 1);
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo realizado com sucesso!");
    d.Click("spConfirmar");
    EXPECT_TRUE(fs::exists(pasta / "Remunerações para fins Rescisórios Empresa 12 Sequencial 0001.csv"));
    fs::remove_all(pasta);
}

// A task runs the export: the files written, the run concluded with the screen's message; a folder
// that is not there, or nothing to export, is no conclusion and says why.
TEST_F(ExportacaoFGTSDigitalTelaTest, AnUnattendedRunConcludesWithItsFilesOrSaysWhyNot) {
    const fs::path pasta = MakeTempFolder();
    const fs::path arquivo = pasta / "Remunerações para fins Rescisórios Empresa 12 Sequencial 0001.csv";
    struct Caso {
        const char* nome;
        std::string diretorio;
        bool comFolha;
        bool concluido;
        TTipoInconsistencia tipo;
        const char* mensagem;
    };
    const std::vector<Caso> casos = {
        {"nada a exportar", pasta.string(), false, false, TTipoInconsistencia::Informativo, "Não há dados para serem exportados!"},
        {"pasta inexistente", (pasta / "nao_existe").string(), true, false, TTipoInconsistencia::Erro, "Diretório inválido!"},
        {"exportado", pasta.string(), true, true, TTipoInconsistencia::Informativo, "Processo realizado com sucesso!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.comFolha)
            db.Execute("update or insert into KPXF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDBFGTSFN, BDFGTSFN) "
                       "values (12, 1, 202401, 3000, 240) matching (BDCODEMP, BDCODCOL, BDREFFN)");
        TUnattendedRun run(*app, nlohmann::ordered_json{{"edArquivo", c.diretorio}, {"edCodEmp", "12"}});
        const TUnattendedOutcome fim = run.Run("TfrExportacaoFGTSDigital");
        EXPECT_EQ(fim.concluded, c.concluido);
        ASSERT_EQ(fim.occurrences.size(), 1u);
        EXPECT_EQ(fim.occurrences[0].tipo, c.tipo);
        EXPECT_EQ(fim.occurrences[0].texto, c.mensagem);
        EXPECT_EQ(fs::exists(arquivo), c.concluido);
    }
    // by hand: the January 2024 remuneration of 3.000,00 as the portal's month line takes it
    EXPECT_EQ(Le(arquivo), "1;11222333;52998224725;01-03-2023;A-1;\r\n2;01-2024;101;3000,00;;\r\n");
    fs::remove_all(pasta);
}

TEST(ArquivoRemuneracoesFGTSDigitalCortesTest, FilesAreCutAt4400LinesAndAtEachCompany) {
    std::vector<A::TMes> meses;
    // Company 12: 250 workers of 20 months (5.250 lines); company 13: a worker whose code repeats.
    for (int colaborador = 1; colaborador <= 250; ++colaborador)
        for (int mes = 0; mes < 20; ++mes) {
            A::TMes m;
            m.empresa = 12;
            m.colaborador = colaborador;
            m.referencia = 202201 + (mes / 12) * 100 + mes % 12;
            m.documentoEmpregador = F::kCnpj;
            m.cpf = "52998224725";
            m.matricula = std::to_string(colaborador);
            m.categoria = "101";
            m.admissao = TDateTime_VEK::FromYmd(2020, 1, 2);
            m.remuneracao = Currency::FromInteger(1000);
            meses.push_back(m);
        }
    A::TMes outro = meses.front();
    outro.empresa = 13;
    outro.documentoEmpregador = "52998224725";  // an employer identified by a CPF
    meses.push_back(outro);
    const fs::path pasta = MakeTempFolder();
    const auto resultado = A::Grava(meses, pasta);
    ASSERT_EQ(resultado.arquivos.size(), 3u);
    auto linhas = [](const std::string& texto) {
        std::vector<std::string> l;
        for (size_t i = 0, j; (j = texto.find("\r\n", i)) != std::string::npos; i = j + 2) l.push_back(texto.substr(i, j - i));
        return l;
    };
    const auto primeiro = linhas(Le(pasta / "Remunerações para fins Rescisórios Empresa 12 Sequencial 0001.csv"));
    const auto segundo = linhas(Le(pasta / "Remunerações para fins Rescisórios Empresa 12 Sequencial 0002.csv"));
    const auto terceiro = linhas(Le(pasta / "Remunerações para fins Rescisórios Empresa 13 Sequencial 0001.csv"));
    EXPECT_EQ(primeiro.size(), 4400u);
    EXPECT_EQ(segundo.size(), 250u * 21u - 4400u + 1u) << "the continuing worker's identification again on top";
    EXPECT_EQ(segundo.front(), "1;11222333;52998224725;02-01-2020;210;");
    EXPECT_EQ(segundo[1].substr(0, 10), "2;11-2022;");
    EXPECT_EQ(terceiro, (std::vector<std::string>{"1;52998224725;52998224725;02-01-2020;1;", "2;01-2022;101;1000,00;;"}));
    fs::remove_all(pasta);
}

TEST(ArquivoRemuneracoesFGTSDigitalCortesTest, WorkersWithoutLinkByCategory) {
    for (const char* c : {"201", "202", "304", "305", "308", "401", "410", "721", "722", "723", "731", "734", "738", "761",
                          "771", "901", "902"})
        EXPECT_TRUE(A::ehTrabalhadorSemVinculo(c)) << c;
    for (const char* c : {"101", "103", "701", "", "7210"}) EXPECT_FALSE(A::ehTrabalhadorSemVinculo(c)) << c;
}

// Amounts are written with two decimals after a comma, the cents rounded half up from the
// ten-thousandths, without thousands separator; zero or less leaves the field empty.
TEST(ArquivoRemuneracoesFGTSDigitalCortesTest, AmountsOfTheMonthLine) {
    const struct {
        int64_t remuneracao, decimo;
        const char* linha;
    } casos[] = {
        {12345650, 0, "2;12-2023;101;1234,57;;"},          // 1234,5650 up
        {12345649, 0, "2;12-2023;101;1234,56;;"},          // 1234,5649 down
        {49, 50, "2;12-2023;101;0,00;0,01;"},              // 0,0049 and 0,0050
        {10000000000, 9999, "2;12-2023;101;1000000,00;1,00;"},
        {5, 0, "2;12-2023;101;0,00;;"},
        {0, 0, "2;12-2023;101;;;S"},
    };
    for (const auto& c : casos) {
        A::TMes mes;
        mes.referencia = 202312;
        mes.categoria = " 101 ";
        mes.remuneracao = Currency::FromRaw(c.remuneracao);
        mes.remuneracao13 = Currency::FromRaw(c.decimo);
        EXPECT_EQ(A::LinhaMes(mes), c.linha) << c.remuneracao << " " << c.decimo;
        auto texto = [](Currency v) { return v > Currency() ? v.ToString(2, false) : std::string(); };
        EXPECT_EQ(A::LinhaMes(mes), "2;12-2023;101;" + texto(mes.remuneracao) + ";" + texto(mes.remuneracao13) + ";" +
                                        (c.remuneracao + c.decimo == 0 ? "S" : ""))
            << "as the amounts are shown everywhere";
    }
}

}  // namespace
}  // namespace
}  // namespace pm
