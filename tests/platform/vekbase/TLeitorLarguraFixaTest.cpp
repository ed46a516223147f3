#include "platform/vekbase/TLeitorLarguraFixa.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>

#include "platform/core/Error.h"
#include "platform/vekbase/ETextoInvalido.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

// A record of 80 positions: 2 + 14 + 30 + 15 + 8 + 6 + 5.
constexpr std::array<TCampoFixo, 7> kRegistroLeitorFixo{{
    {"TIPO", 2, TTipoCampoFixo::Fixo, "10"},
    {"CNPJ", 14, TTipoCampoFixo::Numerico},
    {"NOME", 30, TTipoCampoFixo::Alfanumerico},
    {"VALOR", 15, TTipoCampoFixo::Valor},
    {"ADMISSAO", 8, TTipoCampoFixo::Data},
    {"COMPETENCIA", 6, TTipoCampoFixo::Competencia},
    {"FILLER", 5, TTipoCampoFixo::Brancos},
}};

constexpr TLimitesTexto kLimitesLeitorFixo{1u << 20, 100, 200, 1};

class LeitorLarguraFixaTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string nome = (fs::temp_directory_path() / "pm-largura-XXXXXX").string();
        pasta_ = mkdtemp(nome.data());
    }
    void TearDown() override { fs::remove_all(pasta_); }

    fs::path Grava(const std::string& conteudo) {
        const fs::path arquivo = pasta_ / "registros.txt";
        std::ofstream(arquivo, std::ios::binary | std::ios::trunc) << conteudo;
        return arquivo;
    }

    static std::string Linha1() {
        return TLinhaLarguraFixa(kRegistroLeitorFixo)
            .Digitos("CNPJ", "11.222.333/0001-81")
            .Texto("NOME", "José da Silva")
            .Valor("VALOR", Currency::Parse("1.234,56"))
            .Data("ADMISSAO", TDateTime_VEK::FromYmd(2026, 3, 1))
            .Competencia("COMPETENCIA", 202613)
            .Linha();
    }

    fs::path pasta_;
};

// Lines the writer wrote read back field by field and in their kinds: the numbers, the money with
// its two implied decimals, the dates and competences, and the blanks of fields left empty. A name
// written by hand in Windows-1252 takes one position per letter, as in the file.
TEST_F(LeitorLarguraFixaTest, WhatTheWriterWroteReadsBack) {
    const std::string linha2 = TLinhaLarguraFixa(kRegistroLeitorFixo)
                                   .Brancos("CNPJ")
                                   .Valor("VALOR", Currency::Parse("0,01"))
                                   .Data("ADMISSAO", {})
                                   .Competencia("COMPETENCIA", 0)
                                   .Linha();
    // "JOSÉ" with É as 0xC9, padded to the 30 positions of the name
    std::string linha3 = Linha1();
    linha3.replace(16, 30, "JOS\xC9" + std::string(26, ' '));
    const fs::path arquivo = Grava(Linha1() + "\r\n" + linha2 + "\r\n" + linha3);

    TLeitorLarguraFixa leitor(arquivo, kRegistroLeitorFixo, std::nullopt, kLimitesLeitorFixo);
    ASSERT_TRUE(leitor.Proximo());
    EXPECT_EQ(leitor.Linha(), 1u);
    EXPECT_EQ(leitor.Texto("TIPO"), "10");
    EXPECT_EQ(leitor.Numero("CNPJ"), 11222333000181);
    EXPECT_EQ(leitor.Texto("NOME"), "JOSE DA SILVA" + std::string(17, ' '));
    EXPECT_EQ(leitor.Texto("VALOR"), "000000000123456");
    EXPECT_EQ(leitor.Valor("VALOR"), Currency::Parse("1.234,56"));  // 123456 cents
    EXPECT_EQ(leitor.Data("ADMISSAO"), TDateTime_VEK::FromYmd(2026, 3, 1));
    EXPECT_EQ(leitor.Competencia("COMPETENCIA"), 202613);
    EXPECT_EQ(leitor.Texto("FILLER"), "     ");

    ASSERT_TRUE(leitor.Proximo());
    EXPECT_EQ(leitor.Numero("CNPJ"), std::nullopt);
    EXPECT_EQ(leitor.Valor("VALOR"), Currency::Parse("0,01"));
    EXPECT_TRUE(leitor.Data("ADMISSAO").IsEmpty());
    EXPECT_EQ(leitor.Competencia("COMPETENCIA"), 0);

    ASSERT_TRUE(leitor.Proximo());
    EXPECT_EQ(leitor.Linha(), 3u);
    EXPECT_EQ(leitor.Texto("NOME"), "JOSÉ" + std::string(26, ' '));
    EXPECT_EQ(leitor.Valor("VALOR"), Currency::Parse("1.234,56")) << "the fields after the accented letter in place";
    EXPECT_EQ(leitor.Codificacao(), TCodificacaoTexto::Latin1);
    EXPECT_FALSE(leitor.Proximo());

    // a field the layout does not have, or asked in another kind, is a program fault
    TLeitorLarguraFixa outro(arquivo, kRegistroLeitorFixo, std::nullopt, kLimitesLeitorFixo);
    ASSERT_TRUE(outro.Proximo());
    EXPECT_THROW(outro.Texto("SALARIO"), Error);
    EXPECT_THROW(outro.Valor("NOME"), Error);
}

// A line of the wrong width is refused naming the line, its width and the layout's; a field whose
// text does not read in its kind is refused naming the line, the field and the text.
TEST_F(LeitorLarguraFixaTest, BrokenLinesAreRefusedByLineAndField) {
    struct Caso {
        const char* nome;
        std::string segunda;     // the second line of the file
        const char* campo;       // the field read from it, nullptr when the line itself is refused
        std::string motivo;      // after "O arquivo <file> "
    };
    auto troca = [](size_t inicio, const std::string& texto) {
        std::string l = Linha1();
        l.replace(inicio, texto.size(), texto);
        return l;
    };
    const Caso casos[] = {
        {"curta", Linha1().substr(0, 79), nullptr, "tem na linha 2 79 posições; o leiaute tem 80"},
        {"longa", Linha1() + " ", nullptr, "tem na linha 2 81 posições; o leiaute tem 80"},
        {"em branco", "", nullptr, "tem na linha 2 0 posições; o leiaute tem 80"},
        {"número com pontos", troca(2, "11.222.333/000"), "CNPJ",
         "tem na linha 2, no campo CNPJ, \"11.222.333/000\", que não é um número"},
        {"valor com vírgula", troca(46, "0000000001234,5"), "VALOR",
         "tem na linha 2, no campo VALOR, \"0000000001234,5\", que não é um valor"},
        {"31 de fevereiro", troca(61, "31022026"), "ADMISSAO",
         "tem na linha 2, no campo ADMISSAO, \"31022026\", que não é uma data (DDMMAAAA)"},
        {"mês 14", troca(69, "202614"), "COMPETENCIA",
         "tem na linha 2, no campo COMPETENCIA, \"202614\", que não é uma competência (AAAAMM)"},
        {"mês 0", troca(69, "202600"), "COMPETENCIA",
         "tem na linha 2, no campo COMPETENCIA, \"202600\", que não é uma competência (AAAAMM)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const fs::path arquivo = Grava(Linha1() + "\n" + c.segunda + "\n");
        TLeitorLarguraFixa leitor(arquivo, kRegistroLeitorFixo, TCodificacaoTexto::Utf8, kLimitesLeitorFixo);
        ASSERT_TRUE(leitor.Proximo());
        try {
            ASSERT_TRUE(leitor.Proximo());
            ASSERT_NE(c.campo, nullptr) << "the line was read";
            const std::string campo = c.campo;
            if (campo == "CNPJ") (void)leitor.Numero(campo);
            else if (campo == "VALOR") (void)leitor.Valor(campo);
            else if (campo == "ADMISSAO") (void)leitor.Data(campo);
            else (void)leitor.Competencia(campo);
            ADD_FAILURE() << "the field was read";
        } catch (const ETextoInvalido& e) {
            EXPECT_EQ(std::string(e.what()), "O arquivo " + arquivo.string() + " " + c.motivo);
            EXPECT_EQ(e.Linha(), 2u);
        }
    }
}

}  // namespace
}  // namespace pm
