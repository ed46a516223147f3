#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <pthread.h>

#include <functional>
#include <string>

#include "formula_ResolvedorTeste.h"
#include "platform/paycontrols/formula/EFormulaError.h"

namespace pm {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::string Repete(std::string_view texto, int vezes) {
    std::string r;
    for (int i = 0; i < vezes; ++i) r += texto;
    return r;
}

// The message of compiling `texto`; "" when it compiles.
std::string ErroDeCompilacao(std::string_view texto) {
    // The compiled formula is dropped, since only the failure matters; an exception of another
    // type is not caught and fails the calling test.
    try {
        TFormula::Compilar(texto, kHorasExtras);
    } catch (const EFormulaError& e) {
        return e.what();
    }
    return "";
}

// What the messages of formulas compiled for kHorasExtras begin with; the tables hold only the
// remainder.
const std::string kItem = "Verba 101 (Horas extras 50%), fórmula do valor: ";

TEST(FormulaCompilacao, SyntaxErrorsSayWhatWasExpectedAndWhere) {
    struct Caso {
        std::string formula;
        const char* mensagem;
    };
    // An error at the end of the text is placed one past the last character: the first formula has
    // 20, so the missing ')' is at 21. Wrong argument counts point at the function's name, a bad
    // constant number of decimals at the argument itself (16 in ARRED(SALARIO; 5)). A comma after
    // a digit starts decimals, so MAX(1, 2) fails at 7, just after it, while MAX(A, B) fails at 6,
    // on the comma. Line breaks and the control character are quoted as spaces.
    const Caso casos[] = {
        {"SALARIO / (220 * 1,5", "')' esperado na posição 21: SALARIO / (220 * 1,5"},
        {"(1 + 2", "')' esperado na posição 7: (1 + 2"},
        {"SALARIO *", "número, variável, função ou '(' esperado na posição 10: SALARIO *"},
        {"SALARIO =< 1", "número, variável, função ou '(' esperado na posição 10: SALARIO =< 1"},
        {"E 1", "número, variável, função ou '(' esperado na posição 1: E 1"},
        {"1 + OU", "número, variável, função ou '(' esperado na posição 5: 1 + OU"},
        {"NAO", "número, variável, função ou '(' esperado na posição 4: NAO"},
        {"()", "número, variável, função ou '(' esperado na posição 2: ()"},
        {"SALARIO 220", "operador esperado na posição 9: SALARIO 220"},
        {"SE(1; 2; 3) X", "operador esperado na posição 13: SE(1; 2; 3) X"},
        {"SALARIO)", "')' sem '(' correspondente na posição 8: SALARIO)"},
        {"(1 + 2))", "')' sem '(' correspondente na posição 8: (1 + 2))"},
        {"1 < 2 < 3", "comparações seguidas: junte-as com E (A < B E B < C) na posição 7: 1 < 2 < 3"},
        {"SALARIO\n* (2", "')' esperado na posição 13: SALARIO * (2"},
        // numbers: decimal comma, at most 4 decimals, no thousands separator
        {"SALARIO * 1.5", "'.' inválido: as casas decimais são separadas por vírgula, sem separador de milhar (1234,56) na posição 12: SALARIO * 1.5"},
        {"1.234,56", "'.' inválido: as casas decimais são separadas por vírgula, sem separador de milhar (1234,56) na posição 2: 1.234,56"},
        {".5", "'.' inválido: as casas decimais são separadas por vírgula, sem separador de milhar (1234,56) na posição 1: .5"},
        {"1,23456 * 2", "o número 1,23456 tem mais de 4 casas decimais na posição 1: 1,23456 * 2"},
        {"99999999999999999", "o número 99999999999999999 passa do limite dos valores na posição 1: 99999999999999999"},
        {"MAX(1, 2)", "casas decimais esperadas após a vírgula (os argumentos das funções são separados por ';') na posição 7: MAX(1, 2)"},
        {"MAX(A, B)", "',' fora de um número (os argumentos das funções são separados por ';') na posição 6: MAX(A, B)"},
        // characters, counted as characters and not bytes
        {"SALARIO # 2", "caractere '#' inválido na posição 9: SALARIO # 2"},
        {"SALÁRIO × 2", "caractere '×' inválido na posição 9: SALÁRIO × 2"},
        {"1 + \x01", "caractere inválido na posição 5: 1 +  "},
        {"1 + \xFF", "caractere inválido na posição 5: 1 + \xFF"},
        // functions
        {"XPTO(1)", "função XPTO desconhecida na posição 1: XPTO(1)"},
        {"1 + média(1; 2)", "função média desconhecida na posição 5: 1 + média(1; 2)"},
        {"SALARIO(1)", "função SALARIO desconhecida na posição 1: SALARIO(1)"},
        {"ABS + 1", "'(' esperado após ABS na posição 5: ABS + 1"},
        {"1 + v", "'(' esperado após v na posição 6: 1 + v"},
        {"ARRED(1)", "a função ARRED pede 2 argumentos e recebeu 1 na posição 1: ARRED(1)"},
        {"ABS(1; 2)", "a função ABS pede 1 argumento e recebeu 2 na posição 1: ABS(1; 2)"},
        {"ABS()", "a função ABS pede 1 argumento e recebeu 0 na posição 1: ABS()"},
        {"2 * min(1)", "a função MIN pede ao menos 2 argumentos e recebeu 1 na posição 5: 2 * min(1)"},
        {"SE(1 > 0; 2)", "a função SE pede 3 argumentos e recebeu 2 na posição 1: SE(1 > 0; 2)"},
        {"LIMITE(1; 2; 3; 4)", "a função LIMITE pede 3 argumentos e recebeu 4 na posição 1: LIMITE(1; 2; 3; 4)"},
        {"MAX(1;;2)", "número, variável, função ou '(' esperado na posição 7: MAX(1;;2)"},
        {"MAX(1; 2", "';' ou ')' esperado na posição 9: MAX(1; 2"},
        {"SE(1; 2; 3", "';' ou ')' esperado na posição 11: SE(1; 2; 3"},
        {"ARRED(SALARIO; 5)", "as casas decimais de ARRED vão de 0 a 4, sem fração, e não 5 na posição 16: ARRED(SALARIO; 5)"},
        {"TRUNCA(1; 0,5)", "as casas decimais de TRUNCA vão de 0 a 4, sem fração, e não 0,5 na posição 11: TRUNCA(1; 0,5)"},
        // pay items: the code is written as a whole number
        {"V(1,5)", "código da verba esperado (número inteiro maior que zero) na posição 3: V(1,5)"},
        {"V(X)", "código da verba esperado (número inteiro maior que zero) na posição 3: V(X)"},
        {"V()", "código da verba esperado (número inteiro maior que zero) na posição 3: V()"},
        {"R(0)", "código da verba esperado (número inteiro maior que zero) na posição 3: R(0)"},
        {"RA(-1)", "código da verba esperado (número inteiro maior que zero) na posição 4: RA(-1)"},
        {"VERBA(3000000000)", "código da verba esperado (número inteiro maior que zero) na posição 7: VERBA(3000000000)"},
        {"V(101", "')' esperado na posição 6: V(101"},
        {"V(101; 2)", "')' esperado na posição 6: V(101; 2)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(ErroDeCompilacao(c.formula), kItem + c.mensagem);
    }
}

TEST(FormulaCompilacao, TheErrorGivesThePositionAndTheDetailApartForTheScreen) {
    try {
        // The accented letter takes two bytes in UTF-8, yet the position is 21, the same as for
        // the unaccented formula.
        TFormula::Compilar("SALÁRIO / (220 * 1,5", {7, "Horas extras", TTipoFormula::Referencia});
        FAIL() << "compiled";
    } catch (const EFormulaError& e) {
        EXPECT_EQ(e.Posicao(), 21u);
        EXPECT_EQ(e.Detalhe(), "')' esperado");
        EXPECT_EQ(e.Origem().codigoVerba, 7);
        EXPECT_EQ(e.Origem().tipo, TTipoFormula::Referencia);
        EXPECT_STREQ(e.what(), "Verba 7 (Horas extras), fórmula da referência: ')' esperado na posição 21: SALÁRIO / (220 * 1,5");
    }
}

TEST(FormulaCompilacao, AnEmptyFormulaIsAnError) {
    for (const char* vazia : {"", "   ", " \r\n\t"}) {
        try {
            TFormula::Compilar(vazia, kHorasExtras);
            FAIL() << "compiled";
        } catch (const EFormulaError& e) {
            EXPECT_STREQ(e.what(), "Verba 101 (Horas extras 50%), fórmula do valor: a fórmula está vazia");
            // Real positions start at 1, so 0 marks an error with no place in the text, and the
            // message then leaves out position and quotation.
            EXPECT_EQ(e.Posicao(), 0u);
        }
    }
}

TEST(FormulaCompilacao, ALongFormulaIsQuotedAroundThePosition) {
    struct Caso {
        std::string formula;
        std::string mensagem;
    };
    // The quotation is a window of 80 characters, 40 before the position and 40 from it on, with
    // "..." at each side that is cut. Near an end the window shifts rather than shrinks: with '#'
    // at 1 it takes the first 80, and for the ')' missing at 203 the last 80. In the last case the
    // line breaks are quoted as spaces.
    const Caso casos[] = {
        {Repete("1 + ", 25) + "#" + Repete(" + 1", 25),
         "caractere '#' inválido na posição 101: ..." + Repete("1 + ", 10) + "#" + Repete(" + 1", 9) + " + ..."},
        {"#" + Repete(" + 1", 50), "caractere '#' inválido na posição 1: #" + Repete(" + 1", 19) + " + ..."},
        {"(" + Repete("1 + ", 50) + "1", "')' esperado na posição 203: ..." + Repete(" + 1", 20)},
        {Repete("1 +\n", 30) + "#", "caractere '#' inválido na posição 121: ..." + Repete(" + 1", 19) + " + #"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(ErroDeCompilacao(c.formula), kItem + c.mensagem);
    }
}

TEST(FormulaCompilacao, TheLengthIsLimitedToTheStoredColumn) {
    // 5000 characters as a flat chain of 2500 terms: compiles and evaluates without deep recursion
    const std::string limite = "1" + Repete("+1", 2499) + " ";
    // 1 + 2499 * 2 + 1 = 5000. If the limit changed, the checks below would no longer sit on the
    // boundary, so the test stops here.
    ASSERT_EQ(limite.size(), TFormula::kTamanhoMaximo);
    TResolvedorTeste resolvedor;
    EXPECT_EQ(Calcula(limite, resolvedor), Valor("2500"));
    // The added 1 would also be a syntax error, being a second number after a space, so this
    // message shows that the length is checked before the grammar.
    EXPECT_EQ(ErroDeCompilacao(limite + "1"), kItem + "a fórmula tem 5001 caracteres e o limite é 5000");
    // characters, not bytes: 5000 accented letters are 10000 bytes
    const std::string acentos = Repete("Á", 5000);
    EXPECT_EQ(ErroDeCompilacao(acentos), "");
    EXPECT_EQ(ErroDeCompilacao(acentos + "1"), kItem + "a fórmula tem 5001 caracteres e o limite é 5000");
}

// Runs `corpo` on a thread with a small stack, as the engine's workers may have; what it throws
// fails the test.
void ComPilhaDe(size_t bytes, const std::function<void()>& corpo) {
    pthread_attr_t atributos;
    pthread_attr_init(&atributos);
    pthread_attr_setstacksize(&atributos, bytes);
    pthread_t thread;
    // A lambda without captures converts to the plain function pointer that pthread_create wants,
    // so the body has to travel through the void* argument.
    auto executa = [](void* f) -> void* {
        // An exception leaving the thread's start function would end the whole process, so it is
        // turned into a test failure here.
        try {
            (*static_cast<const std::function<void()>*>(f))();
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &atributos, executa, const_cast<std::function<void()>*>(&corpo)), 0);
    // The body and what it captures by reference live in the calling frames, so the thread must
    // finish before this returns; the join also makes its results visible to the caller.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&atributos);
}

TEST(FormulaCompilacao, NestingIsLimitedSoThatNoFormulaExhaustsTheStack) {
    struct Caso {
        std::string prefixo;  // repeated, then the operand, then the suffix as often
        std::string sufixo;
        int niveis;             // of one prefix
        const char* operando;
        const char* resultado;  // at the limit
        size_t posicao;         // of the level past the limit
    };
    // The position is that of the opening that becomes level 101. NAO and its space take 4
    // characters, so 100 * 4 + 1 = 401; ABS counts at its parenthesis, 400 + 4 = 404. V(1) closes
    // its level at once but still needs one free, hence 802. The last prefix has 21 characters and
    // leaves 3 levels open: 33 of them make 99 levels in 693 characters, SE takes the hundredth
    // and NAO, at 693 + 8 = 701, is one too many. Its 33 minus signs turn 1 into -1.
    const Caso casos[] = {
        {"(", ")", 1, "1", "1", 101},
        {"-", "", 1, "1", "1", 101},
        {"NAO ", "", 1, "0", "0", 401},
        {"ABS(", ")", 1, "1", "1", 404},
        {"SE(1; ", "; 0)", 1, "2", "2", 603},
        {"MAX(1; ", ")", 1, "2", "2", 704},
        {"V(1) + (", ")", 1, "1", "101", 802},
        // SE's parentheses, the sign and its parentheses; NAO's level ends before them
        {"SE(X E NAO 0 OU X; -(", "); 0)", 3, "X", "-1", 701},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.prefixo);
        // Whole division: 100 / 3 gives 33, so the last case runs at 99 levels, the most that
        // whole prefixes can reach within the limit.
        const int vezes = TFormula::kNiveisMaximos / c.niveis;
        Currency resultado;
        // the deepest formula compiles and evaluates on a quarter of a megabyte of stack
        ComPilhaDe(256 * 1024, [&] {
            TResolvedorTeste resolvedor;
            resolvedor.variaveis = {{"X", Valor("1")}};
            resolvedor.verbas = {{{1, TTipoFormula::Valor}, Valor("1")}};
            resultado = Calcula(Repete(c.prefixo, vezes) + c.operando + Repete(c.sufixo, vezes), resolvedor);
        });
        EXPECT_EQ(resultado, Valor(c.resultado));
        try {
            // far past the limit, within the length: refused at the first level too many, not by a
            // stack overflow
            const int muitos = 4000 / static_cast<int>(c.prefixo.size() + c.sufixo.size());
            // Some 4000 characters shared out among prefixes and suffixes stay under the length
            // limit of 5000, so the nesting error is the one reported; for "(" and ")" that makes
            // 2000 levels.
            TFormula::Compilar(Repete(c.prefixo, muitos) + c.operando + Repete(c.sufixo, muitos), kHorasExtras);
            FAIL() << "compiled";
        } catch (const EFormulaError& e) {
            EXPECT_EQ(e.Detalhe(), "mais de 100 níveis de parênteses, funções ou sinais um dentro do outro");
            EXPECT_EQ(e.Posicao(), c.posicao);
        }
    }
}

TEST(FormulaCompilacao, TheScreenListsWhatAFormulaReads) {
    const TFormula formula = TFormula::Compilar(
        "SE(salario > BASE_INSS; V(101) + R(101) + RA(102) + v(101); Salário) + ARRED(x; 2) E NAO y + VERBA(101)", kHorasExtras);
    // Each name appears once, in order of first appearance, in upper case and without accents:
    // salario and Salário are one entry. V, v and VERBA of 101 merge likewise, while R(101) stays
    // apart because the kind of value is part of the reference.
    EXPECT_THAT(formula.Variaveis(), ElementsAre("SALARIO", "BASE_INSS", "X", "Y"));
    EXPECT_THAT(formula.Verbas(), ElementsAre(TFormula::TReferenciaVerba{101, TTipoFormula::Valor},
                                              TFormula::TReferenciaVerba{101, TTipoFormula::Referencia},
                                              TFormula::TReferenciaVerba{102, TTipoFormula::ReferenciaAuxiliar}));
    EXPECT_EQ(formula.Texto(), "SE(salario > BASE_INSS; V(101) + R(101) + RA(102) + v(101); Salário) + ARRED(x; 2) E NAO y + VERBA(101)");
    EXPECT_EQ(formula.Origem().Descricao(), "Verba 101 (Horas extras 50%), fórmula do valor");

    const TFormula constante = TFormula::Compilar("ARRED(1000 / 3; 2)", kHorasExtras);
    EXPECT_THAT(constante.Variaveis(), IsEmpty());
    EXPECT_THAT(constante.Verbas(), IsEmpty());
}

}  // namespace
}  // namespace pm
