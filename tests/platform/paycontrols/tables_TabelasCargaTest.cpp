/*
 * Covers the path of a table download: the JSON text of each kind of table, the check of its
 * contents and the services that fetch it. EscreveTabelasJson and LeTabelasJson must be exact
 * inverses, and a malformed document must raise ETabelasJson naming the place.
 * ProblemaTabelasCarga judges values already read and returns a message, empty when all is well,
 * instead of throwing. The texts expected here are Portuguese and compared literally, so rewording
 * a message means changing the test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/paycontrols/tables/TServicosTabelas.h"
#include "platform/paycontrols/tables/TabelasJson.h"
#include "platform/paycontrols/tables/ValidaTabelasCarga.h"

namespace pm {
namespace {

// Takes the decimal point, as in "8475.55", while the messages checked below print amounts with a
// decimal comma.
Currency C(const char* texto) { return Currency::FromDbText(texto); }

TEST(TabelasCarga, EveryKindReadsBackWhatItWrites) {
    const std::vector<TTabelaCargaINSS> inss = {{202601, C("10"), {{C("1621"), C("7.5"), C("0")}, {C("8475.55"), C("14"), C("198.4856")}}}};
    const std::vector<TTabelaCargaIR> ir = {{202505, C("189.59"), C("607.2"), {{C("0"), C("0"), C("0")}, {C("2428.81"), C("7.5"), C("182.16")}}}};
    // DbDecimal holds an integer and a power of ten: {133145, -6} is 0.133145, two decimals finer
    // than the four that amounts allow.
    const std::vector<TTabelaCargaIRRedutor> reducao = {{202601, {{C("5000"), C("312.89"), DbDecimal{0, -6}}, {C("7350"), C("978.62"), DbDecimal{133145, -6}}}}};
    // The second competence has no bands: an empty list must come back as a competence with none,
    // not vanish.
    const std::vector<TTabelaCargaSF> sf = {{202601, {{C("1980.38"), C("67.54")}}}, {202602, {}}};
    const std::vector<TTabelaCargaSalarioMinimo> sm = {{202601, C("1621")}};
    const std::vector<TTabelaCargaSelic> selic = {{202601, C("1.16")}};
    // The kind must be given when reading, since the text alone cannot select the type; it also
    // decides which "tabela" name the document has to carry.
    EXPECT_EQ(LeTabelasJson<TTabelaCargaINSS>(EscreveTabelasJson(inss)), inss);
    EXPECT_EQ(LeTabelasJson<TTabelaCargaIR>(EscreveTabelasJson(ir)), ir);
    EXPECT_EQ(LeTabelasJson<TTabelaCargaIRRedutor>(EscreveTabelasJson(reducao)), reducao);
    EXPECT_EQ(LeTabelasJson<TTabelaCargaSF>(EscreveTabelasJson(sf)), sf);
    EXPECT_EQ(LeTabelasJson<TTabelaCargaSalarioMinimo>(EscreveTabelasJson(sm)), sm);
    EXPECT_EQ(LeTabelasJson<TTabelaCargaSelic>(EscreveTabelasJson(selic)), selic);
    EXPECT_THAT(EscreveTabelasJson(reducao), ::testing::HasSubstr("\"indice\": \"0.133145\""));
    EXPECT_THAT(EscreveTabelasJson(inss), ::testing::HasSubstr("\"deduzir\": \"198.4856\"")) << "amounts as exact text";
}

// Each document but the first is valid JSON with one thing wrong, so the message can be tied to
// that place. Entries of a list are counted from 0, as in competencias[0].
TEST(TabelasCarga, ADocumentOutOfFormNamesThePlace) {
    struct Case {
        const char* documento;
        const char* diz;
    };
    // A number such as 1621.0 is refused although its value is fine: amounts must be text.
    // "1.621,00" fails for its local format and "1621.00001" for its fifth decimal.
    const Case cases[] = {
        {"[1, 2", "não é um JSON válido"},
        {R"({"tabela": "salario_minimo", "competencias": []})", "formato: ausente"},
        {R"({"formato": 2, "tabela": "salario_minimo", "competencias": []})", "formato: formato 2 desconhecido"},
        {R"({"formato": 1, "tabela": "inss", "competencias": []})", "tabela: esperada a tabela \"salario_minimo\""},
        {R"({"formato": 1, "tabela": "salario_minimo", "competencias": {}})", "competencias: esperada uma lista"},
        {R"({"formato": 1, "tabela": "salario_minimo", "competencias": [{"competencia": "202601", "valor": "1"}]})",
         "competencias[0].competencia: esperado um número inteiro"},
        {R"({"formato": 1, "tabela": "salario_minimo", "competencias": [{"competencia": 202601, "valor": 1621.0}]})",
         "competencias[0].valor: esperado um valor decimal em texto"},
        {R"({"formato": 1, "tabela": "salario_minimo", "competencias": [{"competencia": 202601, "valor": "1.621,00"}]})",
         "competencias[0].valor: \"1.621,00\" não é um valor decimal com até 4 casas"},
        {R"({"formato": 1, "tabela": "salario_minimo", "competencias": [{"competencia": 202601, "valor": "1621.00001"}]})",
         "não é um valor decimal com até 4 casas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.documento);
        try {
            LeTabelasJson<TTabelaCargaSalarioMinimo>(c.documento);
            // Reached only when the document was accepted. An exception of another type is not
            // caught here and fails the test too.
            ADD_FAILURE() << "read";
        } catch (const ETabelasJson& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.diz));
        }
    }
    // Six decimals are the finest an index can have, as in the 0.133145 written above.
    EXPECT_THROW(LeTabelasJson<TTabelaCargaIRRedutor>(
                     R"({"formato": 1, "tabela": "irrf_reducao", "competencias": [{"competencia": 202601, "faixas": [{"ate": "1", "reducao": "1", "indice": "0.1234567"}]}]})"),
                 ETabelasJson) << "an index of seven decimals";
}

// Bands are counted from 1 in these messages, unlike the list positions in the JSON errors, and a
// competence is shown as month and year.
TEST(TabelasCarga, TheCheckNamesTheTableTheCompetenceAndTheBand) {
    // Wraps the bands in a single competence with a valid first amount, so that a message can only
    // come from the bands or from the competence given.
    auto inss = [](std::vector<TTabelaCargaINSS::Faixa> faixas, int referencia = 202601) {
        return ProblemaTabelasCarga(std::vector<TTabelaCargaINSS>{{referencia, C("10"), std::move(faixas)}});
    };
    EXPECT_EQ(inss({{C("1621"), C("7.5"), C("0")}, {C("8475.55"), C("14"), C("198.4856")}}), "");
    EXPECT_EQ(inss({{C("1621"), C("100"), C("0")}}), "") << "100 % is a rate";
    EXPECT_EQ(inss({{C("1621"), C("7.5"), C("0")}, {C("2902.84"), C("140"), C("0")}}),
              "tabela de INSS de 01/2026, faixa 2: alíquota de 140,00% fora de 0% a 100%");
    EXPECT_EQ(inss({{C("1621"), C("-0.01"), C("0")}}), "tabela de INSS de 01/2026, faixa 1: alíquota de -0,01% fora de 0% a 100%");
    EXPECT_EQ(inss({{C("0"), C("7.5"), C("0")}}), "tabela de INSS de 01/2026, faixa 1: limite deve ser maior que zero");
    // Limits must rise strictly; two equal ones are already an error.
    EXPECT_EQ(inss({{C("2000"), C("7.5"), C("0")}, {C("2000"), C("9"), C("0")}}),
              "tabela de INSS de 01/2026, faixa 2: limite 2.000,00 não é maior que na "
              "faixa anterior (2.000,00)");
    EXPECT_EQ(inss({{C("1"), C("1"), C("-1")}}), "tabela de INSS de 01/2026, faixa 1: parcela a deduzir: valor negativo (-1,00)");
    EXPECT_EQ(inss({}), "tabela de INSS de 01/2026: sem faixas");
    // Seven equal bands also break the rising order, yet the count is what gets reported, so it
    // takes precedence.
    EXPECT_EQ(inss(std::vector<TTabelaCargaINSS::Faixa>(7, {C("1"), C("1"), C("0")})),
              "tabela de INSS de 01/2026: 7 faixas, mais que as 6 da tabela");
    // Month 13 cannot be shown as a month and year, so the message quotes the raw number.
    EXPECT_EQ(inss({{C("1"), C("1"), C("0")}}, 202613), "tabela de INSS: competência 202613 não é um mês (AAAAMM)");

    EXPECT_EQ(ProblemaTabelasCarga(std::vector<TTabelaCargaSalarioMinimo>{{202601, C("1621")}, {202601, C("1700")}}),
              "tabela de salário mínimo de 01/2026: competência fora de ordem ou repetida");
    EXPECT_EQ(ProblemaTabelasCarga(std::vector<TTabelaCargaSalarioMinimo>{{202601, C("0")}}),
              "tabela de salário mínimo de 01/2026: salário mínimo deve ser maior que zero");
    // The first IR band may start at 0,00, unlike an INSS limit; only the second band, which does
    // not rise above it, is reported.
    EXPECT_EQ(ProblemaTabelasCarga(std::vector<TTabelaCargaIR>{{202601, C("1"), C("1"), {{C("0"), C("0"), C("0")}, {C("0"), C("7.5"), C("0")}}}}),
              "tabela de IR de 01/2026, faixa 2: base inicial 0,00 não é maior que na faixa anterior (0,00)");
    // The index is -0.000001, the smallest negative step at six decimals.
    EXPECT_EQ(ProblemaTabelasCarga(std::vector<TTabelaCargaIRRedutor>{{202601, {{C("5000"), C("1"), DbDecimal{-1, -6}}}}}),
              "tabela de IR redução de 01/2026, faixa 1: índice negativo");
    EXPECT_EQ(ProblemaTabelasCarga(std::vector<TTabelaCargaSF>{{202601, std::vector<TTabelaCargaSF::Faixa>(6, {C("1"), C("1")})}}),
              "tabela de salário família de 01/2026: 6 faixas, mais que as 5 da tabela");
    EXPECT_EQ(ProblemaTabelasCarga(std::vector<TTabelaCargaSelic>{{202601, C("101")}}),
              "tabela Selic de 01/2026: taxa de 101,00% fora de 0% a 100%");
}

TEST(TabelasCarga, WithoutAnAddressOfTablesTheServicesSaySo) {
    // Built outside the try block: creating the services must succeed, and the error is due only
    // when a table is requested.
    TServicosTabelas servicos = TServicosTabelas::Https("", {});
    try {
        servicos.inss->Busca(202601, 202612);
        ADD_FAILURE() << "answered";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "o endereço das tabelas não está configurado (\"tables.url\" no arquivo de configuração)");
    }
}

}  // namespace
}  // namespace pm
