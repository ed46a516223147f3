/*
 * Gives each weight its rounded share of the total and closes the sum on the last one.
 */
#include "platform/paycontrols/calculo/RateioPorPesos.h"

#include <numeric>

#include "platform/core/Error.h"

namespace pm {

std::vector<Currency> RateiaPorPesos(Currency total, const std::vector<Currency>& pesos) {
    if (pesos.empty()) throw Error("rateio sem destinos");
    Currency soma = std::accumulate(pesos.begin(), pesos.end(), Currency());
    const bool iguais = soma.IsZero();
    if (iguais) soma = Currency::FromInteger(static_cast<int64_t>(pesos.size()));
    std::vector<Currency> partes;
    Currency distribuido;
    for (size_t i = 0; i + 1 < pesos.size(); ++i) {
        const Currency peso = iguais ? Currency::FromInteger(1) : pesos[i];
        partes.push_back(total.Prorated(peso, soma, 2, RoundingRule::HalfUp));
        distribuido += partes.back();
    }
    // Takes the rounding difference: 100.00 over three zero weights gives 33.33, 33.33 and 33.34.
    // With a single weight the loop does not run and this is the whole total.
    partes.push_back(total - distribuido);
    return partes;
}

}  // namespace pm
