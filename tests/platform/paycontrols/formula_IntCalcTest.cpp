/*
 * Runs compiled formulas through TIntCalc and checks arithmetic, logic, functions, lookups and
 * error texts. Formulas draw variables and pay items from a resolver; the test resolver also
 * records in lidos what it was asked for, which lets the tests prove that skipped branches read
 * nothing. Products and quotients are rounded to four decimals one by one, so the order of steps
 * changes results. TMesTeste plays an engine whose pay items evaluate one another through the same
 * interface, and the last test shows one compiled formula serving several resolvers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "formula_ResolvedorTeste.h"
#include "platform/paycontrols/formula/EFormulaError.h"

namespace pm {
namespace {

using ::testing::ElementsAre;

struct TCaso {
    const char* formula;
    const char* resultado;  // Brazilian form, as Currency::Parse reads it
};

// The resolver belongs to the caller, so its reads add up over all cases and can be checked in
// order afterwards. Comparing the database text makes a mismatch print as text.
void ConfereCasos(std::initializer_list<TCaso> casos, TResolvedorTeste& resolvedor) {
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(Calcula(c.formula, resolvedor).ToDbText(), Valor(c.resultado).ToDbText());
    }
}

TEST(FormulaIntCalc, OperatorsFollowTheirPrecedenceFromTheLeft) {
    TResolvedorTeste resolvedor;
    // Several cases would change with another grouping: 10 - 4 - 3 would be 9 and 100 / 10 / 2
    // would be 20 if taken from the right. A sign may follow an operator or another sign, as in 2
    // * -3 and - -2.
    ConfereCasos({
                     {"1 + 2 * 3", "7"},
                     {"(1 + 2) * 3", "9"},
                     {"10 - 4 - 3", "3"},
                     {"10 - (4 - 3)", "9"},
                     {"100 / 10 / 2", "5"},
                     {"2 * 3 / 4", "1,5"},
                     {"1,5 + 0,25", "1,75"},
                     {"7", "7"},
                     {"((7))", "7"},
                     {" \t1\r\n+\n2 ", "3"},
                     {"-2 * 3", "-6"},
                     {"2 * -3", "-6"},
                     {"1 - -1", "2"},
                     {"- -2", "2"},
                     {"-(2 + 3) * 2", "-10"},
                     {"+5 - +2", "3"},
                     {"0,0001 - 0,0002", "-0,0001"},
                 },
                 resolvedor);
}

TEST(FormulaIntCalc, EachProductAndQuotientIsRoundedOnceToFourDecimalsHalfUp) {
    TResolvedorTeste resolvedor;
    resolvedor.variaveis = {{"SALARIO", Valor("2500")}, {"DIAS", Valor("7")}};
    // Each step rounds before the next one starts: 2500 / 220 = 11,363636 becomes 11,3636, and
    // times 1,5 gives 17,0454, not 17,0455. Dividing early multiplies the loss: 83,3333 * 7 =
    // 583,3331, while 2500 * 7 / 30 divides last and so gives 583,3333.
    ConfereCasos({
                     {"0,0001 * 0,5", "0,0001"},    // 0,00005: the half goes up
                     {"-0,0001 * 0,5", "-0,0001"},  // and away from zero below it
                     {"0,0001 * 0,4999", "0"},
                     {"0,0003 / 2", "0,0002"},
                     {"1 / 3", "0,3333"},
                     {"2 / 3", "0,6667"},
                     {"-2 / 3", "-0,6667"},
                     {"1 / 3 * 3", "0,9999"},  // the quotient kept its 4 decimals before the product
                     {"1 * 3 / 3", "1"},
                     {"SALARIO / 220 * 1,5", "17,0454"},  // 11,3636 * 1,5
                     {"ARRED(SALARIO / 220 * 1,5; 2)", "17,05"},
                     {"SALARIO / 30 * DIAS", "583,3331"},  // 83,3333 * 7
                     {"PROPORCAO(SALARIO; DIAS; 30)", "583,3333"},  // one exact ratio
                     {"SALARIO * DIAS / 30", "583,3333"},
                 },
                 resolvedor);
}

TEST(FormulaIntCalc, ComparisonsAndLogicGiveOneOrZero) {
    TResolvedorTeste resolvedor;
    // Results are ordinary numbers, so (1 < 2) + (2 < 3) adds up to 2. The mixed cases are those
    // where another grouping would show: (NAO 1) > 2 would give 0 instead of 1, and (1 OU 1) E 0
    // gives 0 where 1 OU 1 E 0 gives 1.
    ConfereCasos({
                     {"1 = 1", "1"},
                     {"1 = 1,0001", "0"},
                     {"0,1 + 0,2 = 0,3", "1"},  // decimals are exact
                     {"1 <> 1", "0"},
                     {"1 <> 2", "1"},
                     {"2 < 3", "1"},
                     {"3 < 3", "0"},
                     {"3 <= 3", "1"},
                     {"3 > 3", "0"},
                     {"4 > 3", "1"},
                     {"3 >= 3", "1"},
                     {"-1 < 0", "1"},
                     {"1 + 1 = 2", "1"},  // + binds tighter than =
                     {"(1 < 2) + (2 < 3)", "2"},
                     {"1 E 0", "0"},
                     {"2 E 3", "1"},  // any value but zero is true, and the result is 1
                     {"0 OU 0", "0"},
                     {"0 OU 5", "1"},
                     {"NAO 0", "1"},
                     {"NAO 5", "0"},
                     {"NAO NAO 5", "1"},
                     {"NAO 1 > 2", "1"},   // NAO takes the whole comparison
                     {"1 OU 1 E 0", "1"},  // E binds tighter than OU
                     {"(1 OU 1) E 0", "0"},
                     {"1 > 0 E 2 > 1 E 3 > 2", "1"},
                     {"1 > 0 E 2 > 1 E 3 > 4", "0"},
                     {"1 e 1 ou 0", "1"},
                     {"não 0", "1"},
                     {"NÃO 0", "1"},
                 },
                 resolvedor);
}

TEST(FormulaIntCalc, SeEvaluatesOnlyTheChosenBranch) {
    struct Caso {
        const char* horas;
        const char* resultado;
    };
    // Overtime bands: nested SE, each band at the half hour and its neighbours
    const char* const formula = "SE(HORAS > 44; SE(HORAS > 60; 2; 1,5); SE(HORAS = 0; 0; 1))";
    // A band starts just above its bound: 44 still gives 1 and 44,0001 already 1,5, and 60 still
    // gives 1,5. Zero hours reach the SE in the last argument and give 0.
    const Caso casos[] = {{"0", "0"}, {"0,5", "1"}, {"44", "1"}, {"44,0001", "1,5"}, {"60", "1,5"}, {"60,5", "2"}};
    const TFormula compilada = TFormula::Compilar(formula, kHorasExtras);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.horas);
        TResolvedorTeste resolvedor;
        resolvedor.variaveis = {{"HORAS", Valor(c.horas)}};
        EXPECT_EQ(TIntCalc(resolvedor).Avaliar(compilada), Valor(c.resultado));
    }

    TResolvedorTeste resolvedor;
    resolvedor.variaveis = {{"SALARIO", Valor("3000")}, {"DIAS", Valor("0")}};
    // DIAS is 0, so SALARIO / DIAS would raise a division by zero and V(999) an unknown pay item;
    // a result of 0 therefore proves that the other branch was not evaluated.
    EXPECT_EQ(Calcula("SE(DIAS > 0; SALARIO / DIAS; 0)", resolvedor), Valor("0"));
    EXPECT_EQ(Calcula("SE(DIAS = 0; 0; V(999))", resolvedor), Valor("0"));
    EXPECT_THAT(resolvedor.lidos, ElementsAre("DIAS", "DIAS"));
}

TEST(FormulaIntCalc, EAndOuStopAsSoonAsTheResultIsKnown) {
    TResolvedorTeste resolvedor;
    resolvedor.variaveis = {{"DIAS", Valor("0")}, {"SALARIO", Valor("3000")}};
    // A false left side settles E and a true one settles OU, so the division by zero on the right
    // is not reached.
    EXPECT_EQ(Calcula("DIAS > 0 E SALARIO / DIAS > 100", resolvedor), Valor("0"));
    EXPECT_EQ(Calcula("DIAS = 0 OU SALARIO / DIAS > 100", resolvedor), Valor("1"));
    EXPECT_EQ(Calcula("0 E V(999)", resolvedor), Valor("0"));
    EXPECT_THAT(resolvedor.lidos, ElementsAre("DIAS", "DIAS"));
    // A left side of 1 leaves E undecided, so DIAS is read after all and appears as the third
    // entry.
    EXPECT_EQ(Calcula("1 E DIAS", resolvedor), Valor("0"));
    EXPECT_THAT(resolvedor.lidos, ElementsAre("DIAS", "DIAS", "DIAS"));
}

TEST(FormulaIntCalc, Functions) {
    TResolvedorTeste resolvedor;
    // Decimals that come from a variable cannot be judged while compiling; ARRED(2,25; CASAS) gets
    // them at evaluation.
    resolvedor.variaveis = {{"CASAS", Valor("1")}};
    // ARRED sends a half away from zero (-2,345 to -2,35) and TRUNCA cuts towards zero (-2,349 to
    // -2,34). LIMITE takes value, minimum and maximum, and the two bounds may be equal.
    // PERC(0,0001; 50) is 0,00005 and rounds up to 0,0001. The last case takes the greatest of 5,
    // 6 and 6.
    ConfereCasos({
                     {"MIN(3; 1; 2)", "1"},
                     {"MAX(3; 1; 2)", "3"},
                     {"MAX(-1; -2)", "-1"},
                     {"MIN(0,0001; 0)", "0"},
                     {"ABS(-2,5)", "2,5"},
                     {"ABS(2,5)", "2,5"},
                     {"ARRED(2,345; 2)", "2,35"},
                     {"ARRED(-2,345; 2)", "-2,35"},
                     {"ARRED(2,3449; 2)", "2,34"},
                     {"ARRED(2,5; 0)", "3"},
                     {"ARRED(2,4999; 0)", "2"},
                     {"ARRED(2,3455; 3)", "2,346"},
                     {"ARRED(2,3454; 3)", "2,345"},
                     {"ARRED(2,25; CASAS)", "2,3"},
                     {"TRUNCA(2,349; 2)", "2,34"},
                     {"TRUNCA(-2,349; 2)", "-2,34"},
                     {"TRUNCA(2,9999; 0)", "2"},
                     {"LIMITE(5; 1; 3)", "3"},
                     {"LIMITE(0; 1; 3)", "1"},
                     {"LIMITE(2; 1; 3)", "2"},
                     {"LIMITE(2; 2; 2)", "2"},
                     {"PERC(1412; 7,5)", "105,9"},
                     {"PERC(0,01; 50)", "0,005"},
                     {"PERC(0,0001; 50)", "0,0001"},
                     {"PROPORCAO(1000; 10; 30)", "333,3333"},
                     {"PROPORCAO(1000; 20; 30)", "666,6667"},
                     {"SE(1; 2; 3) + MAX(1; 2) * ABS(-1)", "4"},
                     {"arred(2,345; 2) + Máx(1; 2) + trunca(1,9; 0)", "5,35"},
                     {"MAX(MIN(5; 9); LIMITE(7; 0; 6); ARRED(5,5; 0))", "6"},
                 },
                 resolvedor);
}

TEST(FormulaIntCalc, VariablesAreReadInUpperCaseWithoutAccents) {
    TResolvedorTeste resolvedor;
    resolvedor.variaveis = {{"SALARIO", Valor("2200")}, {"HORAS_MES", Valor("220")}, {"BASE_INSS", Valor("1,5")}};
    ConfereCasos({
                     {"SALARIO / HORAS_MES", "10"},
                     {"salario / horas_mes", "10"},
                     {"Salário / Horas_Mês", "10"},
                     {"SALÁRIO * base_inss", "3300"},
                 },
                 resolvedor);
    // The resolver is asked in upper case without accents however the name was typed, so it needs
    // one spelling per variable. The same names are read again for each formula.
    EXPECT_THAT(resolvedor.lidos, ElementsAre("SALARIO", "HORAS_MES", "SALARIO", "HORAS_MES", "SALARIO", "HORAS_MES", "SALARIO", "BASE_INSS"));
}

TEST(FormulaIntCalc, PayItemsAreReadByCode) {
    TResolvedorTeste resolvedor;
    resolvedor.verbas = {{{101, TTipoFormula::Valor}, Valor("150")},
                         {{101, TTipoFormula::Referencia}, Valor("10")},
                         {{101, TTipoFormula::ReferenciaAuxiliar}, Valor("2")}};
    ConfereCasos({
                     {"V(101)", "150"},
                     {"VERBA(101) / R(101)", "15"},
                     {"v( 101 ) + r(101) + ra(101)", "162"},
                 },
                 resolvedor);
    // VERBA is recorded as V, since both ask for the same kind of value.
    EXPECT_THAT(resolvedor.lidos, ElementsAre("V(101)", "V(101)", "R(101)", "V(101)", "R(101)", "RA(101)"));
}

// An engine's resolver in miniature: each pay item's value formula compiled once, evaluated when
// another formula first reads it, and a cycle between items refused by the engine itself.
class TMesTeste : public IResolvedorFormula {
public:
    // Compiling all formulas up front means a syntax error surfaces here, before anything is
    // evaluated. The name is left empty, so messages give the code without a name in parentheses.
    explicit TMesTeste(std::map<int, std::string> formulas) {
        for (const auto& [codigo, texto] : formulas)
            formulas_.emplace(codigo, TFormula::Compilar(texto, {codigo, "", TTipoFormula::Valor}));
    }

    std::optional<Currency> Variavel(std::string_view nome) override {
        if (nome == "SALARIO") return Valor("2200");
        return std::nullopt;
    }

    // Resolves an item on demand. A stored value is returned at once; otherwise the code is marked
    // as under way, its formula is evaluated with this same object as resolver, so that a V inside
    // it comes back here, and the result is stored. The kind asked for is ignored, as only value
    // formulas are held.
    std::optional<Currency> Verba(int codigo, TTipoFormula) override {
        if (const auto feito = valores_.find(codigo); feito != valores_.end()) return feito->second;
        const auto formula = formulas_.find(codigo);
        if (formula == formulas_.end()) return std::nullopt;
        // insert reports false when the code is already in the set, which means that its own
        // evaluation led back to it: 10 reads 11 and 11 reads 10. Without this the recursion would
        // not end.
        if (!emCalculo_.insert(codigo).second) throw Error("Cálculo circular entre as verbas a partir da verba " + std::to_string(codigo));
        const Currency valor = TIntCalc(*this).Avaliar(formula->second);
        // Once evaluated the item is no longer open; later readers find it in valores_ and do not
        // come this far.
        emCalculo_.erase(codigo);
        return valores_[codigo] = valor;
    }

private:
    std::map<int, TFormula> formulas_;
    std::map<int, Currency> valores_;
    std::set<int> emCalculo_;
};

TEST(FormulaIntCalc, TheEnginesOwnErrorsPassThroughUnchanged) {
    // Items 1 to 3 build on each other: 2200 / 220 = 10, 10 * 1,5 = 15, 15 + 10 = 25, with item 1
    // read twice and evaluated once. Items 10 and 11 read each other.
    TMesTeste mes({{1, "SALARIO / 220"}, {2, "V(1) * 1,5"}, {3, "V(2) + V(1)"}, {10, "V(11) + 1"}, {11, "V(10)"}});
    EXPECT_EQ(mes.Verba(3, TTipoFormula::Valor), Valor("25"));
    try {
        mes.Verba(10, TTipoFormula::Valor);
        FAIL() << "the cycle was not refused";
    } catch (const EFormulaError& e) {
        FAIL() << "the engine's error was turned into a formula's: " << e.what();
    } catch (const Error& e) {
        // The second request for 10 comes from the formula of 11, so the error crosses two running
        // evaluations and still arrives without a formula or position added.
        EXPECT_STREQ(e.what(), "Cálculo circular entre as verbas a partir da verba 10");
    }
    // an error of the formula read names that formula, not the one reading it
    TMesTeste comErro({{1, "SALARIO / 0"}, {2, "V(1) + 1"}});
    try {
        comErro.Verba(2, TTipoFormula::Valor);
        FAIL() << "no error";
    } catch (const EFormulaError& e) {
        EXPECT_STREQ(e.what(), "Verba 1, fórmula do valor: divisão por zero na posição 9: SALARIO / 0");
    }
}

TEST(FormulaIntCalc, ErrorsOfTheEvaluationNameTheFormulaAndThePosition) {
    struct Caso {
        const char* formula;
        const char* mensagem;
    };
    const std::string item = "Verba 101 (Horas extras 50%), fórmula do valor: ";
    // An operator's failure points at the operator and a function's at its name. In the chain of
    // divisions 1 grows to 10^4, 10^8 and 10^12, and the fourth step, 10^16, passes the limit at
    // position 30. The decimals taken from CASAS are refused at the function's name, whereas a
    // constant is already refused while compiling, at the argument. An unknown variable is quoted
    // as typed, accents included.
    const Caso casos[] = {
        {"SALARO * 2", "variável SALARO desconhecida na posição 1: SALARO * 2"},
        {"2 * Salário_Base", "variável Salário_Base desconhecida na posição 5: 2 * Salário_Base"},
        {"V(999) + 1", "verba 999 desconhecida na posição 1: V(999) + 1"},
        {"1 + RA(7)", "verba 7 desconhecida na posição 5: 1 + RA(7)"},
        {"SALARIO / DIAS", "divisão por zero na posição 9: SALARIO / DIAS"},
        {"SALARIO / (DIAS * 2)", "divisão por zero na posição 9: SALARIO / (DIAS * 2)"},
        {"PROPORCAO(SALARIO; 1; DIAS)", "divisão por zero na posição 1: PROPORCAO(SALARIO; 1; DIAS)"},
        {"900000000000000 * 2", "estouro: o resultado passa do limite dos valores na posição 17: 900000000000000 * 2"},
        {"922337203685477 + 1", "estouro: o resultado passa do limite dos valores na posição 17: 922337203685477 + 1"},
        {"-922337203685477 - 1", "estouro: o resultado passa do limite dos valores na posição 18: -922337203685477 - 1"},
        {"1 / 0,0001 / 0,0001 / 0,0001 / 0,0001 / 0,0001", "estouro: o resultado passa do limite dos valores na posição 30: 1 / 0,0001 / 0,0001 / 0,0001 / 0,0001 / 0,0001"},
        {"PERC(900000000000000; 200)", "estouro: o resultado passa do limite dos valores na posição 1: PERC(900000000000000; 200)"},
        {"ARRED(1; CASAS)", "as casas decimais de ARRED vão de 0 a 4, sem fração, e não 5 na posição 1: ARRED(1; CASAS)"},
        {"TRUNCA(1; -CASAS)", "as casas decimais de TRUNCA vão de 0 a 4, sem fração, e não -5 na posição 1: TRUNCA(1; -CASAS)"},
        {"ARRED(1; CASAS / 2)", "as casas decimais de ARRED vão de 0 a 4, sem fração, e não 2,5 na posição 1: ARRED(1; CASAS / 2)"},
        {"LIMITE(1; CASAS; 2)", "o mínimo de LIMITE (5) é maior que o máximo (2) na posição 1: LIMITE(1; CASAS; 2)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.formula);
        TResolvedorTeste resolvedor;
        // DIAS = 0 feeds the divisions, and CASAS = 5 is one above the most decimals allowed.
        resolvedor.variaveis = {{"SALARIO", Valor("3000")}, {"DIAS", Valor("0")}, {"CASAS", Valor("5")}};
        EXPECT_EQ(Erro(c.formula, resolvedor), item + c.mensagem);
    }
}

TEST(FormulaIntCalc, TheMessageNamesWhichFormulaOfWhichPayItem) {
    struct Caso {
        TOrigemFormula origem;
        const char* mensagem;
    };
    const Caso casos[] = {
        {{101, "Horas extras 50%", TTipoFormula::Valor}, "Verba 101 (Horas extras 50%), fórmula do valor: variável X desconhecida na posição 1: X"},
        {{101, "Horas extras 50%", TTipoFormula::Referencia}, "Verba 101 (Horas extras 50%), fórmula da referência: variável X desconhecida na posição 1: X"},
        {{7, "Adicional noturno", TTipoFormula::ReferenciaAuxiliar}, "Verba 7 (Adicional noturno), fórmula da referência auxiliar: variável X desconhecida na posição 1: X"},
        {{8, "", TTipoFormula::Valor}, "Verba 8, fórmula do valor: variável X desconhecida na posição 1: X"},
    };
    for (const Caso& c : casos) {
        TResolvedorTeste resolvedor;
        // The resolver holds no values, so X fails alike in each case and only the origin changes
        // the message.
        EXPECT_EQ(Erro("X", resolvedor, c.origem), c.mensagem);
    }
}

TEST(FormulaIntCalc, ACompiledFormulaIsEvaluatedForEveryEmployee) {
    // The hourly rate is rounded to four decimals before hours and 1,5 are applied, and ARRED then
    // brings the product to two, so 170,454 becomes 170,45 and 77,625 becomes 77,63.
    const TFormula formula = TFormula::Compilar("SE(HORAS > 0; ARRED(SALARIO / HORAS_MES * HORAS * 1,5; 2); 0)", kHorasExtras);
    struct Funcionario {
        const char* salario;
        const char* horas;
        const char* valor;
    };
    const Funcionario funcionarios[] = {
        {"2200", "10", "150"},       // 10 * 10 * 1,5
        {"2500", "10", "170,45"},    // 11,3636 * 10 * 1,5 = 170,454
        {"1518", "7,5", "77,63"},    // 6,9 * 7,5 * 1,5 = 77,625
        {"3000", "0", "0"},
    };
    const TFormula copia = formula;  // the engine may keep copies: they share the compiled form
    for (const Funcionario& f : funcionarios) {
        SCOPED_TRACE(f.salario);
        TResolvedorTeste resolvedor;
        resolvedor.variaveis = {{"SALARIO", Valor(f.salario)}, {"HORAS_MES", Valor("220")}, {"HORAS", Valor(f.horas)}};
        const TIntCalc calc(resolvedor);
        EXPECT_EQ(calc.Avaliar(formula), Valor(f.valor));
        EXPECT_EQ(calc.Avaliar(copia), Valor(f.valor));
    }
    // a failed evaluation leaves nothing behind for the next employee
    TResolvedorTeste semHorasMes;
    semHorasMes.variaveis = {{"SALARIO", Valor("2200")}, {"HORAS", Valor("10")}};
    // HORAS is above 0, so the chosen branch reads HORAS_MES, which this resolver lacks.
    EXPECT_THROW(TIntCalc(semHorasMes).Avaliar(formula), EFormulaError);
    semHorasMes.variaveis["HORAS_MES"] = Valor("220");
    // Same formula object and same resolver as in the failed attempt; with the value added, 2200 /
    // 220 * 10 * 1,5 gives 150.
    EXPECT_EQ(TIntCalc(semHorasMes).Avaliar(formula), Valor("150"));
}

}  // namespace
}  // namespace pm
