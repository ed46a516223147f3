#include <gtest/gtest.h>

#include "reports/TLinhasBancoRecibo.h"

namespace pm {
namespace {

// Where the net pay goes, as the slip's three bank lines and the bank-of-hours line print it.
TEST(LinhasBancoRecibo, TheBankLinesAndTheTipByTheOptionAndTheModel) {
    struct Caso {
        const char* quem;
        bool imprimeBanco;
        const char* modelo;
        int modo;
        const char* digitoAgencia;
        const char* digitoConta;
        const char* gorjeta;
        const char* linha1;
        const char* linha2;
        const char* linha3;
        const char* bancoHoras;
    } casos[] = {
        {"bank credit, digits", true, "Recibo folha", 0, "5", "4", "0", "Depósito em conta", "Banco: Itaú Unibanco S.A.",
         "Agência: 1234-5     Conta: 98765-4", ""},
        {"no digits: the numbers as stored", true, "Recibo folha", 0, " ", "", "0", "Depósito em conta",
         "Banco: Itaú Unibanco S.A.", "Agência: 1234      Conta: 98765 ", ""},
        {"paid in cash", true, "Recibo folha", 1, "5", "4", "0", "", "Banco: Itaú Unibanco S.A.",
         "Agência: 1234-5     Conta: 98765-4", ""},
        {"without the bank lines", false, "Recibo folha", 0, "5", "4", "0", "", "", "", ""},
        {"tip beside the account, plain model", true, "Recibo folha", 0, "5", "4", "12,5", "Depósito em conta",
         "Banco: Itaú Unibanco S.A.", "Agência: 1234-5     Conta: 98765-4     Gorjeta: 12,5%", ""},
        {"tip beside the account, green model", true, "Recibo verde comprimido", 0, "5", "4", "10", "Depósito em conta",
         "Banco: Itaú Unibanco S.A.", "Agência: 1234-5     Conta: 98765-4   Gorjeta: 10%", ""},
        {"tip alone, green model", false, "RECIBO VERDE COMPRIMIDO COM DATA", 0, "5", "4", "10", "", "", "Gorjeta: 10%", ""},
        {"tip alone, plain model: on the bank-of-hours line", false, "RECIBO FOLHA ENVELOPE", 0, "5", "4", "10", "", "", "",
         "Gorjeta: 10%"},
        {"tip alone, another model: nowhere", false, "RECIBO EXPORTACAO", 0, "5", "4", "10", "", "", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.quem);
        const TLinhasBancoRecibo linhas(c.imprimeBanco, c.modelo);
        TLinhasBancoRecibo::Pagamento p{c.modo, "Itaú Unibanco S.A.", "1234 ", c.digitoAgencia, "98765 ", c.digitoConta,
                                        Currency::Parse(c.gorjeta)};
        EXPECT_EQ(linhas.Linha1(p), c.linha1);
        EXPECT_EQ(linhas.Linha2(p), c.linha2);
        EXPECT_EQ(linhas.Linha3(p), c.linha3);
        EXPECT_EQ(linhas.LinhaBancoHoras({}, p), c.bancoHoras);
    }
    const TLinhasBancoRecibo folha(false, "RECIBO FOLHA");
    TLinhasBancoRecibo::Pagamento dezPorCento;
    dezPorCento.gorjeta = Currency::FromInteger(10);
    EXPECT_EQ(folha.LinhaBancoHoras("08:00 + 02:30 - 00:00 = 10:30", dezPorCento),
              "08:00 + 02:30 - 00:00 = 10:30     Gorjeta: 10%");
}

}  // namespace
}  // namespace pm
