#pragma once
#include <string>

namespace pm {

// Where a verba of a calculation came from: the engine itself (tovNenhum: salary, taxes, the
// kind's own items), a standing verba of an entity, an entry of the month, or, for the exclusion
// origins tovnSind to tovnSituacao, the verba-não rule of an entity that kept it out of the month.
enum class TOrVerba {
    tovNenhum = 0,
    tovSind = 1,
    tovCC = 2,
    tovFuc = 3,
    tovEmp = 4,
    tovCol = 5,
    tovPRes = 6,
    tovPlanLanc = 7,
    tovCartaoPonto = 8,
    tovPlanLancRateio = 9,
    tovVerbEmp = 10,
    tovEspelho = 11,
    tovFaltas = 12,
    tovPSit = 13,
    tovTerc = 14,
    tovPlanTerc = 15,
    tovDepPensao = 16,
    tovParcelamento = 17,
    tovPlanLancValor = 18,
    tovPlanLancRateioValor = 19,
    tovCalculoAdSal = 20,
    tovCalculoFerias = 21,
    tovnSind = 22,
    tovnCC = 23,
    tovnFuc = 24,
    tovnEmp = 25,
    tovnCol = 26,
    tovnPRes = 27,
    tovnTerc = 28,
    tovnSituacao = 29,
    tovPlanoSaude = 30,
    tovReembolsoPlanoSaude = 31,
    tovCreditoTrabalhador = 32,
};

// A verba kept out of the month by a verba-não rule.
constexpr bool OrigemDeExclusao(TOrVerba origem) {
    return origem >= TOrVerba::tovnSind && origem <= TOrVerba::tovnSituacao;
}

// A verba-não condition that drops a standing verba from the month when it holds, with the
// exclusion origin of the entity whose rule it is.
struct TCondicaoNao {
    std::string condicao;
    TOrVerba origem = TOrVerba::tovNenhum;
    bool operator==(const TCondicaoNao&) const = default;
};

}  // namespace pm
