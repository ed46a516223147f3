/*
 * Tests LerAuxiliarInss, which turns the text of the fixed-column INSS file into bands made of
 * line number, competence, limit and rate. Registro builds one record with every field at its
 * column, and the tests vary the fields, the record type, the line endings and the errors around
 * it. Limits and rates come back as text with a decimal point, and line numbers count every line
 * of the text, including those that are skipped, so that an error can be found in the file.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/paycontrols/tables/InssAuxiliarTxt.h"

namespace pm {
namespace {

using ::testing::ElementsAre;

// A record of AUXILIAR.TXT: type, competence at column 20, limit at 47 (13 + 2 digits), rate at
// 62 (3 + 2 digits), and whatever else the line carries after column 66.
std::string Registro(std::string tipo, std::string competencia, std::string limite, std::string aliquota,
                     std::string resto = "    FIM") {
    std::string linha = tipo;
    // Padding to 19 characters puts the competence at column 20, and padding to 46 puts the limit
    // at column 47. The limit and rate are not padded, so a shorter one shifts what follows or
    // shortens the line.
    linha.resize(19, ' ');
    linha += competencia;
    linha.resize(46, ' ');
    return linha + limite + aliquota + resto;
}

TEST(InssAuxiliarTxt, TheBandsAreReadFromTheirColumnsWithoutLeadingZeros) {
    struct Case {
        const char* nome;
        std::string limite;    // columns 47-61
        std::string aliquota;  // columns 62-66
        const char* limiteLido;
        const char* aliquotaLida;
    };
    // The last two digits of each field are the decimals: 0000000001518 and 00 give 1518.00, and
    // 007 and 50 give 7.50. Leading zeros go, but one stays before the point when the integer part
    // is all zeros.
    const Case cases[] = {
        {"zeros before the integer part", "000000000151800", "00750", "1518.00", "7.50"},
        {"cents and decimals kept as given", "000000000279388", "00900", "2793.88", "9.00"},
        {"a limit of zeros keeps one zero", "000000000000000", "00000", "0.00", "0.00"},
        {"cents alone", "000000000000005", "00005", "0.05", "0.05"},
        {"no zero to remove", "123456789012345", "10000", "1234567890123.45", "100.00"},
        {"zeros inside stay", "000000001000010", "01001", "10000.10", "10.01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        const auto faixas = LerAuxiliarInss(Registro("41", "202501", c.limite, c.aliquota));
        // The bands are indexed below, so a wrong count has to end the test here.
        ASSERT_EQ(faixas.size(), 1u);
        EXPECT_EQ(faixas[0].linha, 1);
        EXPECT_EQ(faixas[0].competencia, 202501);
        EXPECT_EQ(faixas[0].limite, c.limiteLido);
        EXPECT_EQ(faixas[0].aliquota, c.aliquotaLida);
    }
}

TEST(InssAuxiliarTxt, OnlyTheLinesOfRecordType41AreRead) {
    // The text opens with a UTF-8 byte order mark. The letters in the competences of records 10
    // and 42 would be errors in a record 41, which shows that other types are skipped before their
    // fields are checked.
    const std::string texto = "\xEF\xBB\xBF" + Registro("10", "XXXXXX", "cabecalho", "") + "\r\n" +
                              Registro("41", "202501", "000000000151800", "00750") + "\r\n" + "\r\n" +
                              Registro("42", "20AB01", "000000000151800", "00750") + "\r\n" + "4\r\n" + " 41\r\n" +
                              Registro("41", "202502", "000000000279388", "00900");
    // The skipped lines still count: header 1, band 2, blank 3, record 42 at 4, the short "4" at
    // 5, the indented " 41" at 6, band 7.
    EXPECT_THAT(LerAuxiliarInss(texto), ElementsAre(TFaixaAuxiliarInss{2, 202501, "1518.00", "7.50"},
                                                    TFaixaAuxiliarInss{7, 202502, "2793.88", "9.00"}));
    EXPECT_TRUE(LerAuxiliarInss("").empty());
    EXPECT_TRUE(LerAuxiliarInss("\n\n").empty());
}

TEST(InssAuxiliarTxt, LinesEndWithCrLfOrLfOrCrAlone) {
    const std::string primeira = Registro("41", "202501", "000000000151800", "00750");
    const std::string segunda = Registro("41", "202502", "000000000279388", "00900");
    struct Case {
        const char* nome;
        std::string texto;
    };
    const Case cases[] = {
        {"CR LF", primeira + "\r\n\r\n" + segunda + "\r\n"},
        {"LF", primeira + "\n\n" + segunda},
        {"CR alone", primeira + "\r\r" + segunda + "\r"},
        {"mixed", primeira + "\r\n\r" + segunda + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        EXPECT_THAT(LerAuxiliarInss(c.texto), ElementsAre(TFaixaAuxiliarInss{1, 202501, "1518.00", "7.50"},
                                                          TFaixaAuxiliarInss{3, 202502, "2793.88", "9.00"}));
    }
}

TEST(InssAuxiliarTxt, ABadRecordNamesItsLineAndField) {
    struct Case {
        std::string linha;
        const char* mensagem;
    };
    // The integer and decimal parts are checked apart, so each message quotes only its own piece:
    // "-0750" fails as "-07". A competence must be digits and then a real month, and a line must
    // reach column 66; the 64 characters are 46 + 15 + 3.
    const Case cases[] = {
        {Registro("41", "20AB01", "000000000151800", "00750"), "Linha 3: a competência \"20AB01\" não é um número."},
        {Registro("41", "202513", "000000000151800", "00750"), "Linha 3: a competência \"202513\" não é um mês válido."},
        {Registro("41", "202501", "00000000015 800", "00750"), "Linha 3: o limite da faixa \"00000000015 8\" não é um número."},
        {Registro("41", "202501", "0000000001518,0", "00750"), "Linha 3: os centavos do limite da faixa \",0\" não são um número."},
        {Registro("41", "202501", "000000000151800", "-0750"), "Linha 3: a alíquota \"-07\" não é um número."},
        {Registro("41", "202501", "000000000151800", "0075 "), "Linha 3: os decimais da alíquota \"5 \" não são um número."},
        {Registro("41", "202501", "000000000151800", "007", ""), "Linha 3: a linha tem 64 caracteres, mas o registro 41 vai até a coluna 66."},
        {"41", "Linha 3: a linha tem 2 caracteres, mas o registro 41 vai até a coluna 66."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mensagem);
        const std::string texto = Registro("41", "202501", "000000000151800", "00750") + "\n\n" + c.linha + "\n" +
                                  Registro("41", "202502", "000000000151800", "00750");
        try {
            LerAuxiliarInss(texto);
            ADD_FAILURE() << "the line was read";
        } catch (const EAuxiliarInss& erro) {
            EXPECT_EQ(erro.Linha(), 3);
            EXPECT_STREQ(erro.what(), c.mensagem);
        }
    }
}

}  // namespace
}  // namespace pm
