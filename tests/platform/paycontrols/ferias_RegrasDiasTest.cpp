/*
 * Pins the rules applied to the days of enjoyment and of abono typed for a vacation, along with
 * the exact Portuguese text shown when a rule is broken. Amounts enter as Brazilian decimal text,
 * pass through R into Currency and go straight to free functions, so the tests share no state and
 * can run in any order. The rules answer with an optional text, an enum value or a plain amount. A
 * returned text is compared whole, line breaks and carets included, except for one search inside a
 * longer question.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/paycontrols/ferias/RegrasDiasFerias.h"
#include "statutory_OfficialTables.h"

namespace pm {
namespace {

using test::R;

// The four motives are told apart by exact text. The warning puts them after
// C_MENSAGEM_REFORMA_TRAB and a carriage return, so these strings hold only its last part.
const std::string kInferiorCinco = "^Esse período aquisitivo ficará com período de gozo inferior a cinco dias.";
const std::string kSaldo = "^Esse período aquisitivo ficará com saldo inferior a cinco dias.";
const std::string kQuatorze = "^Esse período aquisitivo não possui período de gozo igual ou superior a quatorze dias.";
const std::string kTerceiro = "^Esse período aquisitivo já possui dois períodos de gozo, sendo este o terceiro.";

std::vector<Currency> Dias(std::vector<const char*> textos) {
    std::vector<Currency> dias;
    for (const char* t : textos) dias.push_back(R(t));
    return dias;
}

// The split of 2017 over proposals: the days typed, the abono typed and the earlier enjoyment
// periods of the same acquisition period; "" where the proposal keeps to the rule.
TEST(FeriasRegrasDias, SplitOfTheReformWarnsWithItsMotive) {
    const auto gozo = TSaidaDiasFerias::Gozo;
    const auto abono = TSaidaDiasFerias::Abono;
    struct Case {
        TSaidaDiasFerias saida;
        const char* f;
        const char* a;
        std::vector<const char*> anteriores;
        std::string motivo;
    };
    // The rest is 30 less the earlier periods and the days typed, and on the abono exit less the
    // abono as well: 16 + 10 leaves 4, hence kSaldo. Without a period of 14 the rest must still be
    // able to hold one, so 10 after an earlier 10 leaves 10 and gives kQuatorze. With two earlier
    // periods a rest of 1 gives kTerceiro, ahead of kSaldo, while a rest of 0 gives no warning.
    const std::vector<Case> cases = {
        // no earlier period
        {gozo, "4", "0", {}, kInferiorCinco},
        {gozo, "4,9999", "0", {}, kInferiorCinco},
        {gozo, "5", "0", {}, ""},         // rest 25 may still hold one of 14
        {gozo, "10", "0", {}, ""},        // rest 20 may still hold one of 14
        {gozo, "13", "0", {}, ""},        // rest 17
        {gozo, "16", "0", {}, ""},        // 16 is the period of 14; rest 14
        {gozo, "17", "0", {}, ""},        // rest 13, the 17 days are the period of 14
        {gozo, "20", "0", {}, ""},
        {gozo, "25", "0", {}, ""},        // rest 5
        {gozo, "26", "0", {}, kSaldo},    // rest 4
        {gozo, "27", "0", {}, kSaldo},    // rest 3
        {gozo, "29,5", "0", {}, kSaldo},  // rest half a day
        {gozo, "30", "0", {}, ""},        // rest 0
        {gozo, "20", "10", {}, ""},       // the days exit does not read the abono
        // the abono exit
        {abono, "10", "10", {}, kQuatorze},  // rest 10, no period of 14
        {abono, "20", "10", {}, ""},
        {abono, "20", "4", {}, kInferiorCinco},
        {abono, "0", "10", {}, ""},          // rest 20 may still hold one of 14
        {abono, "16", "10", {}, kSaldo},     // rest 4
        // one earlier period
        {gozo, "12", "0", {"14"}, kSaldo},    // rest 4
        {gozo, "16", "0", {"14"}, ""},        // rest 0
        {gozo, "11", "0", {"14"}, ""},        // rest 5
        {gozo, "10", "0", {"10"}, kQuatorze}, // rest 10 and no 14
        {gozo, "14", "0", {"10"}, ""},        // 14 typed, rest 6
        {gozo, "6", "0", {"10"}, ""},         // rest 14
        {abono, "0", "10", {"16"}, kSaldo},   // abono only: rest 4
        {abono, "10", "10", {"14"}, ""},      // with enjoyment the abono exit leaves it to the days
        {abono, "0", "10", {"10"}, kQuatorze},  // rest 10 and no 14
        // two earlier periods
        {gozo, "5", "0", {"14", "6"}, kTerceiro},  // rest 5
        {gozo, "10", "0", {"14", "6"}, ""},        // rest 0
        {abono, "5", "5", {"14", "5"}, kTerceiro}, // rest 1
        // three or more: never
        {gozo, "5", "0", {"10", "5", "5"}, ""},
        {gozo, "3", "0", {"10", "5", "5"}, kInferiorCinco},  // the first test always runs
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.saida == gozo ? "dias " : "abono ") + c.f + " + " + c.a + " anteriores " +
                     std::to_string(c.anteriores.size()));
        const std::optional<std::string> aviso =
            AvisoReformaTrabalhista(c.saida, R(c.f), R(c.a), Dias(c.anteriores));
        // The streamed *aviso is evaluated only when the expectation fails, which is when the
        // optional holds a text.
        if (c.motivo.empty()) {
            EXPECT_FALSE(aviso) << *aviso;
        } else {
            // Leaves the whole test if the warning is missing, since the next line dereferences
            // the optional; later cases then do not run.
            ASSERT_TRUE(aviso);
            EXPECT_EQ(*aviso, std::string(C_MENSAGEM_REFORMA_TRAB) + "\r" + c.motivo);
        }
    }
}

TEST(FeriasRegrasDias, FractionsOnlyAsAHalfDayAfterACollectiveVacation) {
    struct Case {
        const char* dias;
        bool coletivas;
        TFracaoDias resultado;
    };
    // Four decimals are looked at: 12,0001 is refused without a collective vacation, and 12,5001
    // is not taken for a half day after one.
    const std::vector<Case> cases = {
        {"12,5", true, TFracaoDias::Aceita},
        {"12,3", true, TFracaoDias::SomenteMeioDia},
        {"12,5001", true, TFracaoDias::SomenteMeioDia},
        {"12", true, TFracaoDias::Aceita},
        {"12,5", false, TFracaoDias::NaoPermitida},
        {"12,0001", false, TFracaoDias::NaoPermitida},
        {"30", false, TFracaoDias::Aceita},
    };
    for (const Case& c : cases) EXPECT_EQ(VerificaFracaoDias(R(c.dias), c.coletivas), c.resultado) << c.dias;
    EXPECT_STREQ(MensagemFracaoDias(TFracaoDias::SomenteMeioDia),
                 "É permitido somente a fração de meio dia (0.5) em caso de férias coletivas calculadas anteriormente.");
    EXPECT_STREQ(MensagemFracaoDias(TFracaoDias::NaoPermitida),
                 "Não é permitida a utilização de fração de dias para esse cálculo de férias.");
}

TEST(FeriasRegrasDias, RightComparedIsFractionalOnlyAfterACollectiveOfAStoredPeriod) {
    // Both forms of the right are held side by side, and the flags choose between them: of the
    // three combinations tried, only the first flag set with the second clear brings back the
    // fraction.
    TPerAqui p;
    p.FDiasDireitoFerPeriodo = R("17,5");
    p.FDiasDireitoFerPeriodo_Int = 17;
    EXPECT_EQ(DiasDireitoComparados(p, true, false), R("17,5"));
    EXPECT_EQ(DiasDireitoComparados(p, true, true), R("17"));
    EXPECT_EQ(DiasDireitoComparados(p, false, false), R("17"));
}

TEST(FeriasRegrasDias, QuestionWhenDaysPassTheRight) {
    EXPECT_EQ(PerguntaDiasAcimaDireito(R("30"), R("24"), false),
              "A quantidade de dias de férias informado é maior que a quantidade de dias de férias que o colaborador "
              "tem direito:\r- ^Informado : 30\r- ^Direito: 24\r^Deseja corrigir a quantidade de dias de férias "
              "informada?");
    // The last argument switches the wording to the sum of days and abono, which also moves the
    // caret to before the hyphen.
    EXPECT_EQ(PerguntaDiasAcimaDireito(R("20,5"), R("17,5"), true),
              "A quantidade de dias de férias + abono pecuniário informado é maior que a quantidade de dias de "
              "férias que o colaborador tem direito:\r^- Informado : 20,5\r^- Direito: 17,5\r^Deseja corrigir a "
              "quantidade de dias de férias + abono pecuniário informada?");
}

TEST(FeriasRegrasDias, ProposedAbonoIsWhatTheRightLeavesUpToTenDays) {
    struct Case {
        // An absent right is kept apart from a right of zero; it proposes no abono, as the last
        // case shows.
        std::optional<const char*> direito;
        const char* gozo;
        const char* proposto;
    };
    // The proposal is the right less the enjoyment, held between 0 and 10: 30 - 0 gives 10, 24 -
    // 26 gives 0 and not -2, and 17,5 - 10 gives 7,5.
    const std::vector<Case> cases = {
        {"30", "20", "10"}, {"30", "25", "5"},  {"30", "0", "10"},  {"30", "30", "0"}, {"24", "20", "4"},
        {"24", "26", "0"},  {"8", "0", "8"},    {"17,5", "10", "7,5"}, {std::nullopt, "10", "0"},
    };
    for (const Case& c : cases) {
        const std::optional<Currency> direito = c.direito ? std::optional<Currency>(R(*c.direito)) : std::nullopt;
        EXPECT_EQ(PropoeDiasAbono(direito, R(c.gozo)), R(c.proposto)) << c.gozo;
    }
}

TEST(FeriasRegrasDias, TenDaysOfAbonoPerAcquisitionPeriod) {
    EXPECT_FALSE(PerguntaLimiteAbono(R("10"), {}));
    EXPECT_FALSE(PerguntaLimiteAbono(R("7"), {{202603, R("3")}}));
    EXPECT_FALSE(PerguntaLimiteAbono(R("8"), {{202603, R("0")}}));  // a vacation without abono is not listed
    // 8 + 3 = 11 passes the limit, whereas 7 + 3 = 10 above just meets it. The 202607 entry has no
    // abono, so the text compared below lists 03/2026 alone.
    const std::optional<std::string> pergunta = PerguntaLimiteAbono(R("8"), {{202603, R("3")}, {202607, R("0")}});
    ASSERT_TRUE(pergunta);
    EXPECT_EQ(*pergunta,
              "O colaborador não pode ter mais do que 10 dias de abono para o mesmo período aquisitivo:\r"
              "- ^Referência abono: 03/2026. ^Quantidade de dias: 3\r"
              "^Deseja corrigir a quantidade de dias de abono informada?");
    // 0,5 + 5 + 5 = 10,5 is half a day too much. The search spans the end of one line and the
    // start of the next, which fixes both the order of the references and the separator between
    // them.
    const std::optional<std::string> duas = PerguntaLimiteAbono(R("0,5"), {{202511, R("5")}, {202603, R("5")}});
    ASSERT_TRUE(duas);
    EXPECT_NE(duas->find("11/2025. ^Quantidade de dias: 5\r- ^Referência abono: 03/2026"), std::string::npos);
}

TEST(FeriasRegrasDias, DaysAreShownWithoutNeedlessDecimals) {
    // Only zeros after the comma are dropped: 30 and 1000 keep theirs, 0,25 keeps its leading
    // zero, and no thousands separator is added.
    EXPECT_EQ(FormataDias(R("30")), "30");
    EXPECT_EQ(FormataDias(R("12,5")), "12,5");
    EXPECT_EQ(FormataDias(R("0,25")), "0,25");
    EXPECT_EQ(FormataDias(R("0")), "0");
    EXPECT_EQ(FormataDias(R("1000")), "1000");
}

}  // namespace
}  // namespace pm
