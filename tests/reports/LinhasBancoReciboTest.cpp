#include <gtest/gtest.h>

#include "reports/TBancoHorasRecibo.h"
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

// The bank of hours in hours and minutes: the values, and the line of a balance.
TEST(LinhasBancoRecibo, TheBankOfHoursLineInHoursAndMinutes) {
    const struct {
        const char* horas;
        const char* texto;
    } horas[] = {{"0", "00:00"}, {"8,30", "08:30"}, {"-1,15", "-01:15"}, {"0,05", "00:05"}, {"123,45", "123:45"}};
    for (const auto& h : horas) EXPECT_EQ(TBancoHorasRecibo::Hora(Currency::Parse(h.horas)), h.texto) << h.horas;
    const struct {
        int minutos;
        const char* horas;
    } minutos[] = {{0, "0"}, {90, "1,30"}, {-75, "-1,15"}, {600, "10,00"}};
    for (const auto& m : minutos) {
        EXPECT_EQ(TBancoHorasRecibo::Horas(m.minutos), Currency::Parse(m.horas)) << m.minutos;
        EXPECT_EQ(TBancoHorasRecibo::Minutos(Currency::Parse(m.horas)), m.minutos) << m.horas;
    }
    auto saldo = [](const char* inicial, const char* credito, const char* debito, const char* final) {
        return TBancoHorasRecibo::Saldo{Currency::Parse(inicial), Currency::Parse(credito), Currency::Parse(debito),
                                        Currency::Parse(final)};
    };
    EXPECT_EQ(TBancoHorasRecibo::Linha(std::nullopt), "00:00 + 00:00 - 00:00 = 00:00") << "no balance";
    EXPECT_EQ(TBancoHorasRecibo::Linha(saldo("0", "2,30", "0", "2,30")), "00:00 + 02:30 - 00:00 = 02:30");
    EXPECT_EQ(TBancoHorasRecibo::Linha(saldo("0", "0", "0", "5,10")), "05:10 + 00:00 - 00:00 = 05:10")
        << "a month without movement: the balance on both ends";
    EXPECT_EQ(TBancoHorasRecibo::Linha(saldo("1,00", "0", "3,30", "-2,30")), "01:00 + 00:00 - 03:30 = -02:30");
}

}  // namespace
}  // namespace pm
