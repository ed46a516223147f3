/*
 * Evaluates report expressions and bracketed text templates, and compares the text shown, or the
 * error message, with tables of expected results. In the first three tests Scope answers the
 * lookups that evaluation makes, from two one-row datasets, two variables and one function. The
 * last test uses a Report instead, filled with rows, functions and values, and lets ReportEngine
 * resolve the names while it prepares the bands. Variable and function names arrive in upper case,
 * and the lookups written here rely on that.
 */
#include <gtest/gtest.h>

#include "platform/core/Currency.h"
#include "platform/core/Error.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/core/Texts.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportExpression.h"
#include "platform/report/ReportScope.h"
#include "platform/report/ReportTextTemplate.h"

namespace pm::report {
namespace {

// A scope with one dataset row, two variables and one function, as a screen's report has them.
class Scope : public ReportScope {
public:
    // Append takes its values in the order of the AddField calls, so a new field needs its value
    // at the same place.
    Scope() {
        dados.AddField("Nome", DbValue::Kind::Text);
        dados.AddField("Salario", DbValue::Kind::Currency);
        dados.AddField("Dias", DbValue::Kind::Integer);
        dados.AddField("Admissao", DbValue::Kind::Date);
        dados.AddField("Ativo", DbValue::Kind::Flag);
        dados.Append({"João d'Ávila", Currency::FromCents(123456789), 30, TDateTime_VEK::FromYmd(2024, 3, 5), true});
        mensagens.AddField("Texto", DbValue::Kind::Text);
        mensagens.Append({"Boas férias"});
        dados.First();
        mensagens.First();
    }
    // Folding the name lets Dados.Nome and DADOS.salario reach the same dataset. The pointer is to
    // a member, so it lasts only as long as this Scope. Null ends in the "não encontrado" message
    // of the Cadastro case.
    ReportDataset* FindDataset(std::string_view name) override {
        if (ToUpper(name) == "DADOS") return &dados;
        if (ToUpper(name) == "MENSAGENS EMPRESA") return &mensagens;
        return nullptr;
    }
    // No folding is needed here: the expression Page is answered by "PAGE". An empty result means
    // an unknown name, as TotalGeral shows in the table of mistakes.
    std::optional<DbValue> Variable(std::string_view name) override {
        if (name == "PAGE") return DbValue(3);
        if (name == "TAXA") return DbValue(Currency::FromCents(750));  // 7,5
        return std::nullopt;
    }
    // at() throws when fewer than two arguments come. An empty result for another name is what
    // makes Somar "não registrada".
    std::optional<DbValue> Call(std::string_view name, const std::vector<DbValue>& args) override {
        if (name == "GETCOMPETENCIASAGRUPADAS") return DbValue("De " + args.at(0).AsString() + " à " + args.at(1).AsString());
        return std::nullopt;
    }
    ReportDataset dados{"Dados"};
    ReportDataset mensagens{"Mensagens Empresa"};
};

// A doubled quote inside a text stands for one quote, so 'JOÃO D''ÁVILA' matches the stored name.
// In these cases a semicolon, or a comma followed by a space, separates arguments, while 0,89 is
// one number. With four decimals asked for, 92.592,59175 rounds to 92.592,5918.
TEST(ReportExpression, EvaluatesAsTheTemplatesWriteThem) {
    struct Case {
        const char* expression;
        const char* shown;
    } cases[] = {
        {"Dados.Nome", "João d'Ávila"},
        {"DADOS.salario", "1.234.567,89"},
        {"Dados.Admissao", "05/03/2024"},
        {"\"Mensagens Empresa\".Texto", "Boas férias"},
        {"Page", "3"},
        {"'Página ' + Page", "Página 3"},
        {"Dados.Dias * 2 + 1", "61"},
        {"-Dados.Dias", "-30"},
        {"7 / 2", "3,50"},                                   // division is exact, not integer
        {"Dados.Salario * Taxa / 100", "92.592,59"},          // 1.234.567,89 * 7,5 % = 92.592,59175: 4 decimals, shown with 2
        {"Dados.Salario - 0,89 + 1.5", "1.234.568,50"},       // decimal comma or point in literals
        {"FormatNumber(Dados.Salario * Taxa / 100; 4)", "92.592,5918"},
        {"FormatNumber(1234; 0)", "1.234"},
        {"IIF(Dados.Dias >= 30, 'mês cheio', 'proporcional')", "mês cheio"},
        {"IIF(Dados.Dias < 30 or not Dados.Ativo, 'a', 'b')", "b"},
        {"Dados.Ativo and Dados.Dias = 30", "TRUE"},
        {"Dados.Nome = 'JOÃO D''ÁVILA'", "TRUE"},            // texts compare ignoring case
        {"Dados.Nome <> 'Ana'", "TRUE"},
        {"Upper(Copy(Dados.Nome, 1, 4))", "JOÃO"},            // characters, not bytes
        {"Length(Dados.Nome)", "12"},
        {"Trim('  x  ') + '|'", "x|"},
        {"FormatDate(Dados.Admissao)", "05/03/2024"},
        {"FormatCompetencia(202403)", "03/2024"},
        {"GetCompetenciasAgrupadas('01/2024', '03/2024')", "De 01/2024 à 03/2024"},
        {"(1 + 2) * 3", "9"},
        {"Mod(Dados.Dias + 1, 2)", "1"},
    };
    Scope scope;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        // Comparing the display text checks the kind of result too: 7 / 2 shows as 3,50, while the
        // whole number 61 has no decimals.
        EXPECT_EQ(DisplayText(ReportExpression(c.expression).Evaluate(scope)), c.shown);
    }
}

// The first four cases break the grammar; the others fail on a name, a type, an argument count or
// a divisor. Dataset and field names come back as written, variable and function names in upper
// case.
TEST(ReportExpression, MistakesNameTheExpression) {
    struct Case {
        const char* expression;
        const char* message;
    } cases[] = {
        {"Dados.", "nome esperado"},
        {"'sem fim", "texto sem aspas de fechamento"},
        {"(1 + 2", "')' esperado"},
        {"1 2", "texto inesperado"},
        {"Cadastro.Nome", "Conjunto de dados Cadastro não encontrado"},
        {"Dados.Cargo", "Campo Cargo não encontrado no conjunto de dados Dados"},
        {"TotalGeral", "Variável TOTALGERAL não definida"},
        {"Somar(1)", "Função SOMAR não registrada"},
        {"Dados.Nome * 2", "não é numérica"},
        {"Copy('a', 1)", "COPY recebe 3 argumento(s), não 2"},
        {"IIF(true, 1)", "IIF recebe 3 argumentos"},
        {"Mod(3, 0)", "Divisão por zero em Mod"},
    };
    Scope scope;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        try {
            // Parsing and evaluation share one try block, so a case passes whichever of the two
            // raises the Error.
            ReportExpression(c.expression).Evaluate(scope);
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// Single brackets hold an expression; doubled ones print as one bracket each.
TEST(ReportTextTemplate, JoinsLiteralsAndExpressions) {
    Scope scope;
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {
        {"Página [Page]", "Página 3"},
        {"[[Rascunho]] [Dados.Nome]", "[Rascunho] João d'Ávila"},
        {"[IIF(Dados.Ativo, '[ativo]', 'inativo')]", "[ativo]"},  // a "]" inside quotes does not end it
        {"sem expressões", "sem expressões"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReportTextTemplate(c.text).Render(scope), c.shown);
    }
    DbValue value;
    ReportTextTemplate("[Dados.Salario]").Render(scope, &value);
    EXPECT_EQ(value.AsCurrency(), Currency::FromCents(123456789)) << "a lone expression gives its value to the outputs";
    // Only the constructor runs here, so the missing "]" has to be found while the text is parsed,
    // not later in Render.
    EXPECT_THROW(ReportTextTemplate("Total [Dados.Salario"), Error);
}

// The report's own functions and values reach the templates: registered functions first, then
// the engine's; report variables, then the screen's value provider, then a function without
// arguments named bare.
TEST(ReportExpression, ReportFunctionsAndValuesReachTheBands) {
    ReportDataset dados("Dados");
    dados.AddField("Codigo", DbValue::Kind::Integer);
    dados.Append({1});
    dados.Append({2});
    Report report;
    report.AddDataset(dados);
    report.master.dataset = "Dados";
    report.master.band.height = 5;
    // Each expression takes its name from a different source, and Upper also hides the engine's
    // own function: it would give X, not tela.
    report.master.band.AddText(0, 0, 100, 5, "[Dobro(Dados.Codigo)] [Upper('x')] [Empresa] [ZebradoRel] [Contador]");
    report.master.band.printIf = "Dados.Codigo <> 3";
    std::vector<std::string> calls;
    // Registered as dobro, written as Dobro in the band and found as DOBRO below: case does not
    // matter in function names.
    report.AddFunction("dobro", "function Dobro(n: Integer): Integer", "RH_FOLHA", "O dobro.",
                       [&](const std::vector<DbValue>& args) {
                           calls.push_back(args.at(0).AsString());
                           return DbValue(args.at(0).AsInt64() * 2);
                       });
    report.AddFunction("Upper", "function Upper(s: String): String", "RH_FOLHA", "Trocada pela tela.",
                       [](const std::vector<DbValue>&) { return DbValue("tela"); });
    // a function without arguments, called by its bare name as the report scripts do
    int contador = 0;
    // The count rises with every call, so the second band shows 2 only if the function runs again
    // for its row.
    report.AddFunction("Contador", "function Contador: Integer;", "FOLHA", "Conta.",
                       [&](const std::vector<DbValue>&) { return DbValue(++contador); });
    report.SetVariable("Empresa", "Padaria");
    report.SetValueProvider([](std::string_view name) -> std::optional<DbValue> {
        // The provider is asked before bare functions, so it must return nothing for a name it
        // does not know, or Contador would not be reached.
        if (name == "ZEBRADOREL") return DbValue("S");
        return std::nullopt;
    });
    ASSERT_NE(report.FindFunction("DOBRO"), nullptr);
    EXPECT_EQ(report.FindFunction("DOBRO")->category, "RH_FOLHA");
    const auto documents = ReportEngine(report).Prepare();
    ASSERT_EQ(documents.size(), 1u);
    const auto& bands = documents[0].pages.at(0).bands;
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands[0].items[0].text, "2 tela Padaria S 1");
    EXPECT_EQ(bands[1].items[0].text, "4 tela Padaria S 2");
    // One entry per row shows that a band's text is evaluated once in a run. The check comes
    // before the second Prepare below, which calls Dobro again.
    EXPECT_EQ(calls, (std::vector<std::string>{"1", "2"}));

    dados.Append({3});
    EXPECT_EQ(ReportEngine(report).Prepare()[0].pages.at(0).bands.size(), 2u) << "the band's condition leaves row 3 out";
}

}  // namespace
}  // namespace pm::report
