/*
 * Checks the text helpers on UTF-8 strings, where an accented letter takes more than one byte.
 * Case, length and padding work on characters, while the prefix limit counts bytes but cuts only
 * between characters. Stored messages mark text with carets: CaptionPart writes the marks and
 * RenderMessage takes them out, so a name passed through both comes back as it was.
 */
#include "platform/core/Texts.h"

#include <gtest/gtest.h>

namespace pm {
namespace {

TEST(Texts, CaseOfAccentedLetters) {
    // Most Latin-1 capitals lie 0x20 below their small letters, but the capital of ÿ is U+0178,
    // outside that block, and needs a case of its own.
    EXPECT_EQ(ToUpper("ação, pão, é, ü, ñ, ÿ, çedilha 13º"), "AÇÃO, PÃO, É, Ü, Ñ, Ÿ, ÇEDILHA 13º");
    EXPECT_EQ(ToLower("AÇÃO, PÃO, É, Ü, Ñ, Ÿ, ÇEDILHA 13º"), "ação, pão, é, ü, ñ, ÿ, çedilha 13º");
    // × and ÷ are also 0x20 apart, so a plain shift over the whole range would turn one into the
    // other.
    EXPECT_EQ(ToUpper("straße × ÷"), "STRAßE × ÷");       // no capital ß; signs are not letters
    EXPECT_EQ(ToUpper("a\xC3z\xFF"), "A\xC3Z\xFF");       // broken bytes pass through
    EXPECT_EQ(ToUpper("€ ō"), "€ ō");                      // outside Latin-1: unchanged
    EXPECT_EQ(RemoveAccents("Ação Émile Müller Øre ß"), "Acao Emile Muller Ore ss");
}

TEST(Texts, LengthAndPaddingCountCharacters) {
    // The text has 9 characters in 10 bytes, as "ã" takes two.
    EXPECT_EQ(Utf8Length("São Paulo"), 9u);
    EXPECT_EQ(PadRight("São", 5), "São  ");
    EXPECT_EQ(PadLeft("42", 5, '0'), "00042");
    // Padding only adds: a text already wider than asked comes back uncut.
    EXPECT_EQ(PadLeft("123456", 5, '0'), "123456");
    EXPECT_EQ(Trim("  \tJOSÉ DA SILVA \r\n"), "JOSÉ DA SILVA");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(OnlyDigits("123.456.789-09"), "12345678909");
}

TEST(Texts, OnlyExactlyOneIsSingular) {
    EXPECT_EQ(Quantidade(0, "dependente", "dependentes"), "0 dependentes");
    EXPECT_EQ(Quantidade(1, "dependente", "dependentes"), "1 dependente");
    EXPECT_EQ(Quantidade(2, "dependente", "dependentes"), "2 dependentes");
    EXPECT_EQ(Quantidade(1000, "colaborador", "colaboradores"), "1000 colaboradores");
}

TEST(Texts, RenderMessageKeepsWhatTheCaretMarks) {
    struct Case {
        const char* stored;
        const char* shown;
    };
    // Only the caret goes. It may stand before a word, a sign or, as in "e^Social", inside a word,
    // and the letters after it keep their case.
    const Case cases[] = {
        {"Contrato ^Verde e ^Amarelo", "Contrato Verde e Amarelo"},
        {"Deseja buscar automaticamente os dados do site da ^VEK?",
         "Deseja buscar automaticamente os dados do site da VEK?"},
        {"Deseja abrir a tela de cadastro do ^A^D^C ?", "Deseja abrir a tela de cadastro do ADC ?"},
        {"Configuração de verbas para rubrica do ^eSocial - ^Domésticos",
         "Configuração de verbas para rubrica do eSocial - Domésticos"},
        {"- ^Nenhuma tabela de ^INSS foi importada", "- Nenhuma tabela de INSS foi importada"},
        {"CADASTRO DE FAIXAS DE ^IR (^Redução)", "CADASTRO DE FAIXAS DE IR (Redução)"},
        {"^- Direito: 30", "- Direito: 30"},
        {"Já existe uma tabela de INSS definida como principal!", "Já existe uma tabela de INSS definida como principal!"},
        {"Atenção!\r^Conforme a ^Lei 13.467/2017", "Atenção!\rConforme a Lei 13.467/2017"},
        {"Importação de dados do e^Social.", "Importação de dados do eSocial."},
        {"12 - ^Sócio cotista", "12 - Sócio cotista"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(RenderMessage(c.stored, "Produto"), c.shown) << c.stored;
}

TEST(Texts, RenderMessageInsertsTheProductNameAsGiven) {
    EXPECT_EQ(RenderMessage("O #SISTEMA# será fechado", "Folha Web"), "O Folha Web será fechado");
    EXPECT_EQ(RenderMessage("#SISTEMA# atualizado", "iFolha"), "iFolha atualizado");
    // A caret in the product name must survive. Inserting the name first and then removing carets
    // from the whole text would give "Xy/Xy".
    EXPECT_EQ(RenderMessage("#SISTEMA#/#SISTEMA#", "X^y"), "X^y/X^y");
}

TEST(Texts, CaptionPartKeepsTheNameAsStored) {
    // Each word gets its own caret, so that rendering the caption gives back the name with its
    // case unchanged.
    EXPECT_EQ(CaptionPart("15", "JOÃO DA SILVA"), "15 - ^JOÃO ^DA ^SILVA");
    EXPECT_EQ(CaptionPart("7", "  Maria de Souza  "), "7 - ^Maria ^de ^Souza");
    const std::string caption = "Consulta de verbas " + CaptionPart("15", "JOÃO DA SILVA");
    EXPECT_EQ(RenderMessage(caption, ""), "Consulta de verbas 15 - JOÃO DA SILVA");
}

TEST(Texts, ControlCharactersOfOutsideTextsGoAndBrokenBytesAreMarked) {
    struct Case {
        const char* text;
        const char* clean;
        bool control;
    };
    // A run of control characters becomes one space, so "\r\n" leaves a single one. In the C1 case
    // the replacement stands between two spaces already there, hence three. Invalid bytes turn
    // into "?" and do not count as control characters.
    const Case cases[] = {
        {"tabela inválida", "tabela inválida", false},
        {"linha 1\r\n[Exclusão] forjada", "linha 1 [Exclusão] forjada", true},
        {"a\tb\x1b[31mc\x7f", "a b [31mc ", true},
        {"C1 \xC2\x85 aqui", "C1   aqui", true},   // NEL, a line break of its own
        {"bytes \xC3 \xFF soltos", "bytes ? ? soltos", false},
        {"São 😀", "São 😀", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WithoutControlCharacters(c.text), c.clean);
        EXPECT_EQ(HasControlCharacters(c.text), c.control);
    }
    EXPECT_EQ(WithoutControlCharacters("nome\n\tdo arquivo", "_"), "nome_do arquivo");
}

TEST(Texts, Utf8PrefixNeverCutsACharacter) {
    // The limit is in bytes: "João" takes 5, so 10 leaves it whole.
    EXPECT_EQ(Utf8Prefix("João", 10), "João");
    EXPECT_EQ(Utf8Prefix("João", 3), "Jo");   // "ã" takes bytes 3 and 4
    EXPECT_EQ(Utf8Prefix("João", 4), "Joã");
    EXPECT_EQ(Utf8Prefix("😀😀", 7), "😀");   // four bytes each
    EXPECT_EQ(Utf8Prefix("😀😀", 8), "😀😀");
    EXPECT_EQ(Utf8Prefix("abc", 0), "");
}

}  // namespace
}  // namespace pm
