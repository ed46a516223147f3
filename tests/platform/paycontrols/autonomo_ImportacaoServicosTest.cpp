// The import of services from a CSV file: each good line stored with its calculation, each bad
// line told by its number and reason.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/Error.h"
#include "platform/paycontrols/autonomo/TImportacaoLanServTercCSVMgr.h"
#include "platform/paycontrols/autonomo_Fixture.h"

namespace pm {
namespace {

using namespace test;
using ::testing::ElementsAre;

std::filesystem::path Fixture(const char* nome) {
    const char* fonte = std::getenv("PM_SOURCE_DIR");
    return std::filesystem::path(fonte != nullptr ? fonte : ".") / "tests/fixtures/autonomo" / nome;
}

class ImportacaoServicosTest : public ::testing::Test, public AutonomoFixture {
protected:
    ImportacaoServicosTest() {
        db.Insert("TCIDADE", {{"BDCODCID", 3550308}, {"BDNOMCID", "São Paulo"}});
        Terceiro(3);
        Terceiro(4);
        Transporte(4, 16, "20", "10");
        Terceiro(5, true, 0);
    }
    int Conta(const char* sql) { return db.QueryValue(sql).AsInt32(); }
};

TEST_F(ImportacaoServicosTest, GoodLinesAreStoredWithTheirCalculationAndBadOnesToldByLine) {
    TImportacaoLanServTercCSVMgr importacao(db.Context(), 7);
    const auto r = importacao.Importa(Fixture("servicos_marco.csv"));
    EXPECT_EQ(r.importados, 2);
    EXPECT_THAT(r.recusadas,
                ElementsAre("Linha 3: data do serviço inválida (31/02/2026).",
                            "Linha 4: autônomo 5 com cadastro incompleto.",
                            "Linha 6: documento inválido: informe apenas números, até 15.",
                            "Linha 7: hora do serviço inválida (25:00): informe HH:MM.",
                            "Linha 8: valor do serviço inválido (0,00).",
                            "Linha 9: a linha tem 3 campos; o leiaute tem de 8 a 13."));
    EXPECT_EQ(Conta("select count(*) from KPX_BASE_TSERVTERC"), 2);
    EXPECT_EQ(Conta("select count(*) from KPXF_BASE_CALC_TERC"), 2);
    // by hand (2026): 2.500,00 - INSS 275,00 - ISS 125,00 = 2.100,00; the freight as on the screen
    EXPECT_EQ(Gravado("BDLIQUIDO", 3, 1), M("2.100,00"));
    EXPECT_EQ(Gravado("BDLIQUIDO", 4, 1), M("5.838,00"));
    EXPECT_EQ(Conta("select BDCODTIPO from KPX_BASE_TSERVTERC where BDCODTER = 3"), 201);
}

// Every value reaches the database bound: a text that looks like SQL is only a text.
TEST_F(ImportacaoServicosTest, ValuesAreBoundAndAnOversizedFileIsRefused) {
    TImportacaoLanServTercCSVMgr importacao(db.Context(), 7);
    const auto r = importacao.ImportaTexto("1;3;1001;10/03/2026;08:00;10/03/2026;100,00;3550308;;;;;x' or '1'='1' --\n");
    ASSERT_THAT(r.recusadas, ::testing::IsEmpty());
    ASSERT_EQ(r.importados, 1);
    EXPECT_EQ(Conta("select count(*) from TTERCEIROS"), 3);
    EXPECT_EQ(db.QueryValue("select BDOBSSERV from KPX_BASE_TSERVTERC").AsString(), "x' or '1'='1' --");

    const auto grande = std::filesystem::temp_directory_path() / "servicos_grande.csv";
    {
        std::ofstream saida(grande, std::ios::binary);
        const std::string linha(1023, 'x');
        for (uintmax_t i = 0; i <= TImportacaoLanServTercCSVMgr::kTamanhoMaximo / 1024; ++i) saida << linha << '\n';
    }
    EXPECT_THROW(importacao.Importa(grande), Error);
    std::filesystem::remove(grande);
    EXPECT_EQ(Conta("select count(*) from KPX_BASE_TSERVTERC"), 1);
}

// A file over the import's limits (20 MB, 100000 lines) is refused by name before any line of it
// is read: nothing is imported.
TEST_F(ImportacaoServicosTest, AFileOverTheLimitsIsRefusedByNameAndNothingIsImported) {
    ASSERT_EQ(TImportacaoLanServTercCSVMgr::kTamanhoMaximo, 20u << 20);
    ASSERT_EQ(TImportacaoLanServTercCSVMgr::kLinhasMaximo, 100000u);
    const std::string servico = "1;3;1001;10/03/2026;08:00;10/03/2026;100,00;3550308\n";
    struct Caso {
        std::string conteudo;
        const char* limite;
    } casos[] = {
        {servico + std::string((20u << 20) - servico.size() + 1, ' '), "20 MB"},  // 20 MB and a byte
        {servico + std::string(100000, '\n'), "100000 linhas"},                  // a service and 100000 blank lines
    };
    const auto arquivo = std::filesystem::temp_directory_path() / "servicos_limite.csv";
    TImportacaoLanServTercCSVMgr importacao(db.Context(), 7);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.limite);
        std::ofstream(arquivo, std::ios::binary | std::ios::trunc) << c.conteudo;
        try {
            importacao.Importa(arquivo);
            ADD_FAILURE() << "imported";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), "O arquivo " + arquivo.string() + " excede o limite de " + c.limite +
                                                 " da importação de serviços: nada foi importado.");
        }
    }
    std::filesystem::remove(arquivo);
    EXPECT_EQ(Conta("select count(*) from KPX_BASE_TSERVTERC"), 0);
}

// A spreadsheet saved on Windows: the observation between quotes holds the separator and an
// accented word in Windows-1252, and is stored whole as the text it is; a file cut inside such a
// quote is refused whole.
TEST_F(ImportacaoServicosTest, AQuotedFieldKeepsItsSeparatorAndItsAccents) {
    const auto arquivo = std::filesystem::temp_directory_path() / "servicos_aspas.csv";
    std::ofstream(arquivo, std::ios::binary | std::ios::trunc)
        << "Empresa;Autonomo;Documento;Data;Hora;Pagamento;Valor;Cidade;Tomador;Atividade;ISS;Contabilizacao;Observa\xE7\xE3o\r\n"
           "1;3;1001;10/03/2026;08:00;10/03/2026;100,00;3550308;;;;;\"Reparo; pe\xE7" "a \x93nova\x94\"\r\n";
    TImportacaoLanServTercCSVMgr importacao(db.Context(), 7);
    const auto r = importacao.Importa(arquivo);
    EXPECT_THAT(r.recusadas, ::testing::IsEmpty());
    EXPECT_EQ(r.importados, 1);
    EXPECT_EQ(db.QueryValue("select BDOBSSERV from KPX_BASE_TSERVTERC").AsString(), "Reparo; peça “nova”");

    std::ofstream(arquivo, std::ios::binary | std::ios::trunc)
        << "1;3;1002;10/03/2026;08:00;10/03/2026;100,00;3550308\n"
           "1;3;1003;10/03/2026;08:00;10/03/2026;100,00;3550308;;;;;\"sem fim\n";
    try {
        importacao.Importa(arquivo);
        ADD_FAILURE() << "imported";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), "O arquivo " + arquivo.string() +
                                             " termina dentro de um campo entre aspas aberto na linha 2: nada foi importado.");
    }
    std::filesystem::remove(arquivo);
    EXPECT_EQ(Conta("select count(*) from KPX_BASE_TSERVTERC"), 1) << "the line before the cut one not stored either";
}

}  // namespace
}  // namespace pm
