// The employer's first days of a leave for illness or accident (Lei 8.213/1991 art. 60 § 3) and
// the continuation of an earlier leave of the same illness within 60 days (Decreto 3.048/1999 art.
// 75 §§ 3 to 5), worked by hand on the calendar of 2026 (February has 28 days).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/staff/events/TPrimeirosDiasAfastamento.h"

namespace pm {
namespace local_platform_staff_events_PrimeirosDiasAfastamentoTest {
namespace {

TDateTime_VEK D(const char* text) { return text && *text ? TDateTime_VEK::Parse(text) : TDateTime_VEK(); }

// A period as "dd/mm/yyyy-dd/mm/yyyy" ("dd/mm/yyyy-" open), or "" when there is none.
std::string Texto(const std::optional<TDiasDoAfastamento>& p) {
    if (!p) return "";
    return p->inicio.ToString() + "-" + (p->fim.IsEmpty() ? "" : p->fim.ToString());
}

constexpr int kQuinzeDias = 15;  // the waiting days seeded for illness and work accident

TEST(PrimeirosDiasAfastamento, TheEmployerPaysTheDaysBeforeTheSituationUpToItsKindsWaitingDays) {
    struct Caso {
        const char* nome;
        const char* inicio;
        const char* inicioSituacao;
        const char* fim;
        int carencia;
        const char* doEmpregador;
        const char* semSalario;
    };
    const Caso casos[] = {
        // ill on 03/03, benefit from the 16th day: 03/03 + 15 = 18/03
        {"doença de 03/03 com benefício de 18/03", "03/03/2026", "18/03/2026", "", kQuinzeDias, "03/03/2026-17/03/2026",
         "18/03/2026-"},
        // a certificate of 5 days, back on 07/03: the employer pays all of it
        {"atestado de 02/03 a 06/03", "02/03/2026", "17/03/2026", "06/03/2026", kQuinzeDias, "02/03/2026-06/03/2026", ""},
        // from the 20th: 12 days of March (20 to 31) and 3 of April (1 to 3) are the 15
        {"do dia 20 ao mês seguinte", "20/03/2026", "04/04/2026", "", kQuinzeDias, "20/03/2026-03/04/2026", "04/04/2026-"},
        // back on the 16th day: the 15th day is the employer's, the 16th the benefit's
        {"termina no 15º dia", "01/03/2026", "16/03/2026", "15/03/2026", kQuinzeDias, "01/03/2026-15/03/2026", ""},
        {"termina no 16º dia", "01/03/2026", "16/03/2026", "16/03/2026", kQuinzeDias, "01/03/2026-15/03/2026",
         "16/03/2026-16/03/2026"},
        // continuing an earlier leave of 5 days: the 10 days left, 16/03 to 25/03
        {"continuação com 10 dias restantes", "16/03/2026", "26/03/2026", "10/04/2026", kQuinzeDias,
         "16/03/2026-25/03/2026", "26/03/2026-10/04/2026"},
        // continuing a benefit: it is extended from the first day away
        {"continuação de benefício", "16/03/2026", "16/03/2026", "", kQuinzeDias, "", "16/03/2026-"},
        // the law's 15 days at most, whatever start was stored: 01/03 + 14 = 15/03
        {"início da situação além da carência", "01/03/2026", "25/03/2026", "", kQuinzeDias, "01/03/2026-15/03/2026",
         "16/03/2026-"},
        // maternity and unpaid leave wait nothing: none of their days is the employer's salary
        {"licença-maternidade", "01/03/2026", "01/03/2026", "28/06/2026", 0, "", "01/03/2026-28/06/2026"},
        {"licença não remunerada com início da situação adiante", "01/03/2026", "10/03/2026", "", 0, "", "01/03/2026-"},
        // a situation without its own start starts on the first day away
        {"sem início da situação", "01/03/2026", "", "", kQuinzeDias, "", "01/03/2026-"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const TAfastamento a{D(c.inicio), D(c.inicioSituacao), D(c.fim), c.carencia};
        EXPECT_EQ(Texto(TPrimeirosDiasAfastamento::DoEmpregador(a)), c.doEmpregador);
        EXPECT_EQ(Texto(TPrimeirosDiasAfastamento::SemSalario(a)), c.semSalario);
    }
}

// A new leave first away on 16/03/2026. The earlier leaves of the chain:
//   A: 02/02 to 05/02, situation from 17/02: 4 days paid, 11 left (17/02 - 05/02 - 1);
//   B continuing A: 16/02 to 20/02, situation from 16/02 + 11 = 27/02: 5 days paid, 6 left
//     (27/02 - 20/02 - 1); A and B together 9 of the 15;
//   B': the same days as B but entered alone, situation from 16/02 + 15 = 03/03: 10 left;
//   a certificate 02/03 to 06/03, situation from 17/03: 5 days paid, 10 left;
//   a leave 01/02 to 20/02 whose situation started on 16/02: it reached the benefit;
//   a leave 01/03 to 15/03, situation from 16/03: all 15 days paid, none left.
TEST(PrimeirosDiasAfastamento, ALeaveContinuingEarlierOnesOfTheSameIllnessWaitsOnlyWhatTheyLeft) {
    const TAfastamento a{D("02/02/2026"), D("17/02/2026"), D("05/02/2026"), kQuinzeDias};
    const TAfastamento b{D("16/02/2026"), D("27/02/2026"), D("20/02/2026"), kQuinzeDias};
    const TAfastamento bSozinho{D("16/02/2026"), D("03/03/2026"), D("20/02/2026"), kQuinzeDias};
    const TAfastamento atestado{D("02/03/2026"), D("17/03/2026"), D("06/03/2026"), kQuinzeDias};
    const TAfastamento comBeneficio{D("01/02/2026"), D("16/02/2026"), D("20/02/2026"), kQuinzeDias};
    const TAfastamento quinzeDias{D("01/03/2026"), D("16/03/2026"), D("15/03/2026"), kQuinzeDias};
    struct Caso {
        const char* nome;
        std::vector<TAfastamento> anteriores;
        int carencia;
        const char* inicioSituacao;
    };
    const Caso casos[] = {
        {"nenhum anterior: 16/03 + 15", {}, kQuinzeDias, "31/03/2026"},
        {"atestado de 5 dias: restam 10", {atestado}, kQuinzeDias, "26/03/2026"},
        {"o anterior chegou ao benefício: ele continua", {comBeneficio}, kQuinzeDias, "16/03/2026"},
        {"os dois da cadeia: 15 - 4 - 5 = 6", {b, a}, kQuinzeDias, "22/03/2026"},
        {"só o último, que já contou o primeiro: 6", {b}, kQuinzeDias, "22/03/2026"},
        {"os dois, o último lançado sozinho: os dias somam, 6", {bSozinho, a}, kQuinzeDias, "22/03/2026"},
        {"o anterior usou os 15 dias: benefício desde o novo afastamento", {quinzeDias}, kQuinzeDias, "16/03/2026"},
        {"espécie sem carência", {atestado}, 0, "16/03/2026"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(TPrimeirosDiasAfastamento::InicioDaSituacao(D("16/03/2026"), c.carencia, c.anteriores).ToString(),
                  c.inicioSituacao);
    }
}

}  // namespace
}  // namespace local_platform_staff_events_PrimeirosDiasAfastamentoTest
}  // namespace pm
