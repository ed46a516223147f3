/*
 * Checks the rules by which the values given to a run are accepted or refused before anything
 * executes. It goes from the reading of a single competence, through the check of one value
 * against its declared kind, to the check of a whole set of values against a declaration. The
 * cases are mostly tables of a value and its expected result, and the exact wording of refusals is
 * compared because it is what the user reads.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Error.h"
#include "platform/vekmodule/TParametrosExecucao.h"

namespace pm {
namespace {

using nlohmann::ordered_json;

// A competence as a run writes it: AAAAMM (number or text), "MM/AAAA", and the digits a person types
// into a field (MMAAAA) only where a field takes them. No six digits are both forms.
TEST(ParametrosExecucao, ACompetenceIsReadAsThePeriodItIsOrRefused) {
    // The same six digits give different results by the flag. "122026" read as AAAAMM would have
    // month 26 and is refused, but typed into a field it is 12/2026 and gives 202612. Blanks
    // around "MM/AAAA" are ignored, while a number with five digits, a fraction or a boolean is no
    // competence.
    const struct {
        ordered_json valor;
        bool comoDigitado;
        int esperado;  // 0: none
    } casos[] = {
        {202612, false, 202612},      {"202612", false, 202612},   {"12/2026", false, 202612}, {" 01/2027 ", false, 202701},
        {"122026", false, 0},         {"122026", true, 202612},    {"012026", true, 202601},   {202613, false, 0},
        {"13/2026", false, 0},        {"00/2026", false, 0},       {"dez/2026", false, 0},     {"2026-12", false, 0},
        {20261, false, 0},            {12.5, false, 0},            {true, false, 0},           {"", false, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor.dump() + (c.comoDigitado ? " digitado" : ""));
        const auto lida = TParametrosExecucao::Competencia(c.valor, c.comoDigitado);
        // An empty result is mapped to 0, the table's mark for a refusal, so both outcomes fit one
        // comparison.
        EXPECT_EQ(lida ? lida->GetAnoMesDB() : 0, c.esperado);
    }
}

// Each kind takes what a person would give it and names the rest; a blank text leaves a field empty.
TEST(ParametrosExecucao, EachKindTakesItsValuesAndNamesTheOthers) {
    // Fixes the name "v" and the label "Valor", so the expected messages below differ only in what
    // the kind asks for.
    const auto p = [](TTipoParametro tipo, std::vector<std::string> opcoes = {}) {
        return TParametroExecucao{"v", tipo, "Valor", "", std::move(opcoes)};
    };
    // Boundaries worth keeping when adding rows: 29/02 is taken in 2024 and refused in 2026, which
    // is no leap year; "11/2026" is refused as a date but taken where a competence is allowed too.
    // Choices match by text regardless of case or by position from 0, so with two items 1 is
    // "Anual" and 2 is outside.
    const struct {
        TParametroExecucao parametro;
        ordered_json valor;
        const char* recusa;  // nullptr: taken
    } casos[] = {
        {p(TTipoParametro::Inteiro), 12, nullptr},
        {p(TTipoParametro::Inteiro), "0012", nullptr},
        {p(TTipoParametro::Inteiro), "", nullptr},
        {p(TTipoParametro::Inteiro), "12a", "\"v\" (Valor) espera um número inteiro, não \"12a\""},
        {p(TTipoParametro::Inteiro), 1.5, "\"v\" (Valor) espera um número inteiro, não 1.5"},
        {p(TTipoParametro::Decimal), "1.234,56", nullptr},
        {p(TTipoParametro::Decimal), 12.5, nullptr},
        {p(TTipoParametro::Decimal), "12,5,1", "\"v\" (Valor) espera um número (\"12,5\"), não \"12,5,1\""},
        {p(TTipoParametro::Data), "29/02/2024", nullptr},
        {p(TTipoParametro::Data), "29/02/2026", "\"v\" (Valor) espera uma data DD/MM/AAAA, não \"29/02/2026\""},
        {p(TTipoParametro::Data), "11/2026", "\"v\" (Valor) espera uma data DD/MM/AAAA, não \"11/2026\""},
        {p(TTipoParametro::DataOuCompetencia), "11/2026", nullptr},
        {p(TTipoParametro::DataOuCompetencia), "30/11/2026", nullptr},
        {p(TTipoParametro::DataOuCompetencia), "31/11/2026",
         "\"v\" (Valor) espera uma data DD/MM/AAAA, uma competência \"MM/AAAA\" ou um ano AAAA, não \"31/11/2026\""},
        {p(TTipoParametro::Ano), 2026, nullptr},
        {p(TTipoParametro::Ano), "1899", "\"v\" (Valor) espera um ano AAAA, não \"1899\""},
        {p(TTipoParametro::Marcacao), "true", nullptr},
        {p(TTipoParametro::Marcacao), "sim", "\"v\" (Valor) espera true ou false, não \"sim\""},
        {p(TTipoParametro::Escolha, {"Mensal", "Anual"}), "anual", nullptr},
        {p(TTipoParametro::Escolha, {"Mensal", "Anual"}), 1, nullptr},
        {p(TTipoParametro::Escolha, {"Mensal", "Anual"}), 2,
         "\"v\" (Valor) não tem o item 2 (tem 2, contados de 0: \"Mensal\", \"Anual\")"},
        {p(TTipoParametro::Escolha, {"Mensal", "Anual"}), "Semanal", "\"v\" (Valor) não tem o item \"Semanal\" (itens: \"Mensal\", \"Anual\")"},
        {p(TTipoParametro::Pasta), "", "\"v\" (Valor) espera o caminho de uma pasta, não \"\""},
        {p(TTipoParametro::Respostas), ordered_json{{"Continua?", "Sim"}}, nullptr},
        {p(TTipoParametro::Respostas), ordered_json{{"Continua?", 1}},
         "\"v\" (Valor) espera um objeto {\"pergunta como aparece\": \"botão\"}, não {\"Continua?\":1}"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(TextoDoTipo(c.parametro.tipo)) + " " + c.valor.dump());
        const auto recusa = TParametrosExecucao::Recusa(c.parametro, c.valor);
        if (c.recusa == nullptr) {
            // The streamed text is evaluated only when the check fails, and then a refusal is
            // present, so the dereference is valid.
            EXPECT_FALSE(recusa) << *recusa;
        } else {
            // ASSERT rather than EXPECT, because the next line dereferences the optional; a
            // missing refusal ends the test here.
            ASSERT_TRUE(recusa);
            EXPECT_EQ(*recusa, c.recusa);
        }
    }
}

// Every mistake of a run's values is named at once, a required one missing too; nothing else is.
TEST(ParametrosExecucao, TheMistakesOfARunAreNamedTogetherBeforeItRuns) {
    // The last field of the first entry marks it as required; the second entry leaves it at its
    // default and is optional.
    TParametrosExecucao declarados({{"edArquivo", TTipoParametro::Texto, "Arquivo", "", {}, true},
                                    {"ckDemitidos", TTipoParametro::Marcacao, "Demitidos"}});
    EXPECT_TRUE(declarados.Problemas(ordered_json{{"edArquivo", "/tmp/a.csv"}}).empty());
    // The order is part of the check: first the mistakes in the values given, in the order they
    // were given, then the required values that are missing.
    EXPECT_THAT(declarados.Problemas(ordered_json{{"ckDemitidos", 3}, {"edOutro", 1}}),
                ::testing::ElementsAre("\"ckDemitidos\" (Demitidos) espera true ou false, não 3", "\"edOutro\" não é um valor desta classe",
                                       "\"edArquivo\" (Arquivo) é obrigatório"));
    try {
        // A value of blanks alone counts as missing for a required text, so the message is the one
        // for an absent value and not one about its kind.
        declarados.Valida(ordered_json{{"edArquivo", " "}}, "TfrTeste");
        ADD_FAILURE() << "accepted";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Os valores de TfrTeste foram recusados; nada foi executado:\n  - \"edArquivo\" (Arquivo) é obrigatório\n"
                  "(veja \"paymodule run TfrTeste --help\")");
    }
    // a task that hands the rest on to a screen leaves them to it
    declarados.RepassaOutrosPara("TfrTela");
    // "edOutro" was a mistake before the hand-over was declared; now the same undeclared name
    // passes, because the screen is to judge it.
    EXPECT_TRUE(declarados.Problemas(ordered_json{{"edArquivo", "a"}, {"edOutro", 1}}).empty());
    std::ostringstream ajuda;
    declarados.EscreveAjuda(ajuda);
    // Names and kinds are padded to the widest entry of their column. The required mark follows
    // the label, and the screen that takes the remaining values is named last.
    EXPECT_EQ(ajuda.str(),
              "  edArquivo    texto     Arquivo (obrigatório)\n"
              "  ckDemitidos  marcação  Demitidos\n"
              "  e os valores da tela TfrTela (paymodule run TfrTela --help)\n");
}

}  // namespace
}  // namespace pm
