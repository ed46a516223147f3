// The balance for termination purposes and the FGTS fine worked by hand (Lei 8.036/1990 art. 18:
// 40 % on dismissal without cause, 20 % in the agreement of CLT art. 484-A and on reciprocal
// fault; none on resignation). Deposits are 8 % of the pay, 2 % for apprentices.
#include <gtest/gtest.h>

#include "platform/paycontrols/model/TBasesResc.h"

namespace pm {
namespace local_platform_paycontrols_rescisao_SaldoRescisorioTest {
namespace {

Currency M(const char* text) { return Currency::Parse(text); }

TEST(SaldoRescisorio, IsTheBaseLessTheTerminationDepositsCutToCentsAndNeverBelowZero) {
    struct Caso {
        const char* base;
        const char* mes;
        const char* mesAnterior;
        const char* decimo;
        const char* saldo;
        const char* porque;
    };
    const Caso casos[] = {
        {"1.000,00", "80,00", "20,00", "0,00", "900,00", "the plain case"},
        {"90,00", "80,00", "20,00", "0,00", "0,00", "deposits beyond the base leave nothing"},
        {"100,00", "80,00", "20,00", "0,00", "0,00", "deposits equal to the base leave nothing"},
        {"100,01", "80,00", "20,00", "0,00", "0,01", "a cent above them"},
        {"1.000,00", "80,0049", "20,00", "0,00", "899,99", "899,9951 is cut, not rounded up"},
        {"1.000,00", "83,3333", "20,5555", "0,00", "896,11", "calculations store four decimals"},
        // 3.000,00 for 3 years 5 months: the statement's 11.018,47, February's 240,00 not yet
        // deposited, March's 8 % of 1.300,00 + 3.900,00 = 416,00 and of the 13th's 1.000,00 = 80,00
        {"11.754,47", "496,00", "240,00", "0,00", "11.018,47", "dismissal without cause"},
        // the same in FGTS Digital with a 13th advance of 1.500,00 paid in March: 120,00 of it
        // apart, the month 496,00 - 120,00
        {"11.754,47", "376,00", "240,00", "120,00", "11.018,47", "the 13th advance apart"},
        // an apprentice at the 2026 minimum wage, 1.621,00: 2 % = 32,42 a month
        {"1.200,00", "32,42", "32,42", "0,00", "1.135,16", "apprentice"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TBasesResc::SaldoRescisorio(M(c.base), M(c.mes), M(c.mesAnterior), M(c.decimo)), M(c.saldo)) << c.porque;
}

TEST(SaldoRescisorio, TheFineFallsOnTheDepositsForTerminationPurposesRoundedOnceHalfUp) {
    struct Caso {
        const char* taxa;
        const char* decimo13;
        const char* multa;
        const char* porque;
    };
    // balance 11.018,47 + previous month 240,00 + month 496,00 = 11.754,47
    const Caso casos[] = {
        {"40", "0", "4.701,79", "dismissal without cause: 4.701,788"},
        {"20", "0", "2.350,89", "agreement of art. 484-A: 2.350,894"},
        {"0", "0", "0,00", "resignation"},
        {"40", "120,00", "4.701,79", "FGTS Digital: the advance taken off the month and counted apart"},
    };
    for (const Caso& c : casos) {
        TBasesResc b;
        b.FPercMulta40 = M(c.taxa);
        b.FFGTSAd13Mes = M(c.decimo13);
        b.FFGTSMes = M("496,00") - b.FFGTSAd13Mes;
        b.FFGTSMesAnterior = M("240,00");
        b.FSaldoFGTS = TBasesResc::SaldoRescisorio(M("11.754,47"), b.FFGTSMes, b.FFGTSMesAnterior, b.FFGTSAd13Mes);
        EXPECT_EQ(b.GetTotalFGTS40(), M(c.multa)) << c.porque;
    }
}

}  // namespace
}  // namespace
}  // namespace pm
