/*
 * Checks two ways of producing fixed-width text. TLinhaLarguraFixa takes a table of fields, is
 * filled by field name and returns one padded line, refusing values of the wrong kind or numbers
 * that are too long. TGeradorExportacao_VEK walks a row source, gathers lines in a buffer, calls
 * group events as a column's value changes and writes what is left to the output file. The
 * generator tests feed it from memory and read the files back from a temporary directory.
 */
#include "platform/core/TLinhaLarguraFixa.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Error.h"
#include "platform/core/TGeradorExportacao_VEK.h"

namespace pm {
namespace {

// A worker record of a made-up layout, 60 positions, that exercises every kind.
constexpr TCampoFixo kRegistro[] = {
    {"tipo", 2, TTipoCampoFixo::Fixo, "30"},
    {"cnpj", 14, TTipoCampoFixo::Numerico},
    {"nome", 12, TTipoCampoFixo::Alfanumerico},
    {"admissao", 8, TTipoCampoFixo::Data},
    {"competencia", 6, TTipoCampoFixo::Competencia},
    {"remuneracao", 10, TTipoCampoFixo::Valor},
    {"filler", 4, TTipoCampoFixo::Brancos},
    {"categoria", 2, TTipoCampoFixo::Zeros, "1"},
    {"fim", 2, TTipoCampoFixo::Fixo, "*\x20"},
};

TEST(LinhaLarguraFixa, GoldenLineOfEveryKind) {
    TLinhaLarguraFixa l(kRegistro);
    // Digitos drops the punctuation. Texto trims, joins repeated blanks, removes accents,
    // capitalises and then cuts to 12 characters. Valor rounds 3000,005 to 3000,01 and writes it
    // as cents, 300001, padded with zeros to 10 digits.
    l.Digitos("cnpj", "12.345.678/0001-95")
        .Texto("nome", "  José  da Conceição Ávila")
        .Data("admissao", TDateTime_VEK::FromYmd(2026, 3, 5))
        .Competencia("competencia", 202603)
        .Valor("remuneracao", Currency::Parse("3000,005"));
    //                  tipo cnpj           nome        admissao competência remuneração  fill cat fim
    EXPECT_EQ(l.Linha(), "30" "12345678000195" "JOSE DA CONC" "05032026" "202603" "0000300001" "    " "01" "* ");
    EXPECT_EQ(l.Linha().size(), TLinhaLarguraFixa::Tamanho(kRegistro));
    EXPECT_EQ(TLinhaLarguraFixa::Campo(kRegistro, l.Linha(), "remuneracao"), "0000300001");
}

TEST(LinhaLarguraFixa, UnsetFieldsTakeBlanksOrZeros) {
    // Numbers and amounts default to zeros; text, dates and competences to blanks. Fixed fields
    // come from the layout, where the "1" of categoria is padded to "01".
    EXPECT_EQ(TLinhaLarguraFixa(kRegistro).Linha(),
              "30" "00000000000000" "            " "        " "      " "0000000000" "    " "01" "* ");
    TLinhaLarguraFixa l(kRegistro);
    // Setting an empty date or competence 0 gives blanks as well, not zeros.
    l.Data("admissao", TDateTime_VEK()).Competencia("competencia", 0);
    EXPECT_EQ(TLinhaLarguraFixa::Campo(kRegistro, l.Linha(), "admissao"), "        ");
    EXPECT_EQ(TLinhaLarguraFixa::Campo(kRegistro, l.Linha(), "competencia"), "      ");
}

TEST(LinhaLarguraFixa, TextRules) {
    struct Case {
        const char* texto;
        size_t tamanho;
        bool manter;
        const char* esperado;
    };
    // With manter false, runs of blanks shrink to one, and a line break counts as a blank. Text
    // that is too long is cut, unlike numbers, which are refused.
    const Case cases[] = {
        {"ação", 6, false, "ACAO  "},
        {"Rua  das   Flores", 20, false, "RUA DAS FLORES      "},
        {"Rua  das", 10, true, "RUA  DAS  "},
        {"abcdefghij", 4, false, "ABCD"},
        {"linha\r\nquebrada", 20, false, "LINHA QUEBRADA      "},
        {"Zoë € 13º", 10, false, "ZOE 13    "},  // what has no plain letter becomes a blank
        {"", 3, false, "   "},
    };
    for (const Case& c : cases) EXPECT_EQ(TLinhaLarguraFixa::TextoFixo(c.texto, c.tamanho, c.manter), c.esperado) << c.texto;
}

TEST(LinhaLarguraFixa, WhatDoesNotFitIsRefusedNotShifted) {
    TLinhaLarguraFixa l(kRegistro);
    EXPECT_THROW(l.Digitos("cnpj", "123456789012345"), Error);
    EXPECT_THROW(l.Numero("cnpj", -1), Error);
    // 100000000 is 10000000000 in cents, one digit too many for the 10 positions; 99999999,99 just
    // fills them.
    EXPECT_THROW(l.Valor("remuneracao", Currency::FromInteger(100000000)), Error);  // 11 digits of cents
    EXPECT_NO_THROW(l.Valor("remuneracao", Currency::Parse("99999999,99")));
    EXPECT_THROW(l.Valor("remuneracao", Currency::Parse("-0,01")), Error);
    EXPECT_THROW(l.Texto("cnpj", "x"), Error);        // wrong kind
    EXPECT_THROW(l.Texto("inexistente", "x"), Error);
    EXPECT_THROW(l.Competencia("competencia", 202600), Error);
    EXPECT_NO_THROW(l.Competencia("competencia", 202613));  // the 13th salary's competence
}

class GeradorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at once out of each other's directory;
        // clearing it first removes leftovers from an earlier run that had the same id.
        dir_ = std::filesystem::temp_directory_path() / ("pm-gerador-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    static std::string Le(const std::filesystem::path& p) {
        // Binary mode keeps the \r\n endings as written, so the tests can compare them.
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::filesystem::path dir_;
};

// Row source held in memory, with i as the cursor. Campo indexes rows directly, so it may be
// called only while Eof is false; a name other than "grupo" gives the second value.
struct Linhas : TGeradorExportacao_VEK::IDados {
    std::vector<std::pair<std::string, std::string>> rows;  // (grupo, registro)
    size_t i = 0;
    bool Eof() const override { return i >= rows.size(); }
    void Next() override { ++i; }
    std::string Campo(std::string_view nome) const override { return nome == "grupo" ? rows[i].first : rows[i].second; }
};

TEST_F(GeradorTest, GroupEventsSplitTheRowsAndTheLastBufferIsWrittenAfterTheEnd) {
    Linhas dados;
    dados.rows = {{"A", "a1"}, {"A", "a2"}, {"B", "b1"}, {"C", "c1"}, {"C", "c2"}};
    TGeradorExportacao_VEK g;
    g.NomeArquivo = "saida";
    g.Extensao = "txt";
    g.Diretorio = dir_;
    g.Campos = {{"reg", 4}};
    std::vector<std::string> eventos;
    // The header event runs at each change of group and receives the lines gathered so far, none
    // the first time. This handler writes them to a file and must clear the buffer, or they would
    // be written again with the next group.
    g.GroupHeaders.push_back({"grupo", [&](std::vector<std::string>& buffer) {
                                  eventos.push_back("header " + std::to_string(buffer.size()));
                                  if (!buffer.empty()) {
                                      // The event is recorded before the name is built, so the
                                      // first file is parte2, not parte1.
                                      TGeradorExportacao_VEK::GravaLinhas(dir_ / ("parte" + std::to_string(eventos.size())), buffer);
                                      buffer.clear();
                                  }
                              }});
    // Adds a closing line with the group's value to the buffer before the next header event; width
    // 0 leaves it unpadded. Group A therefore reaches the handler as 3 lines: two rows and "A".
    g.GroupEnds.push_back({"grupo", {{"grupo", 0}}});
    g.AfterExportacao = [&] { eventos.push_back("fim " + std::to_string(g.Linhas().size())); };
    ASSERT_TRUE(g.Exportar(dados));
    EXPECT_EQ(eventos, (std::vector<std::string>{"header 0", "header 3", "header 2", "fim 3"}));
    EXPECT_EQ(Le(dir_ / "parte2"), "a1  \r\na2  \r\nA\r\n");
    EXPECT_EQ(Le(dir_ / "parte3"), "b1  \r\nB\r\n");
    // No header event follows the last group, so its lines go to the main output file.
    EXPECT_EQ(Le(dir_ / "saida.txt"), "c1  \r\nc2  \r\nC\r\n");
}

TEST_F(GeradorTest, NoRowsWritesNothing) {
    Linhas dados;
    TGeradorExportacao_VEK g;
    g.NomeArquivo = "saida";
    g.Diretorio = dir_;
    EXPECT_FALSE(g.Exportar(dados));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "saida"));
}

TEST_F(GeradorTest, FieldsCutPaddedAndSpacesByTheSettings) {
    Linhas dados;
    dados.rows = {{"A", "Ação  feita longa"}};
    TGeradorExportacao_VEK g;
    g.NomeArquivo = "s";
    g.Diretorio = dir_;
    // Blanks are joined and accents replaced before the cut to 12, giving "Acao feita l". The true
    // flag aligns grupo to the right, hence the two blanks before A.
    g.Campos = {{"reg", 12}, {"grupo", 3, true}};
    g.ManterEspacosDuplos = false;
    g.SubstituirAcentos = true;
    ASSERT_TRUE(g.Exportar(dados));
    EXPECT_EQ(Le(dir_ / "s"), "Acao feita l  A\r\n");
}

}  // namespace
}  // namespace pm
