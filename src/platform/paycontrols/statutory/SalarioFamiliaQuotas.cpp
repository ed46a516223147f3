#include "platform/paycontrols/statutory/SalarioFamiliaQuotas.h"

#include <fmt/format.h>

#include "platform/core/Error.h"

namespace pm {

SalarioFamiliaQuotas CalculateSalarioFamilia(const SalarioFamiliaTable& table, const SalarioFamiliaInput& input) {
    if (input.daysOfMonth <= 0 || input.daysPaid < 0 || input.daysPaid > input.daysOfMonth)
        throw Error(fmt::format("Salário-família de {} dias de um mês de {} dias: dias inválidos.", input.daysPaid,
                                input.daysOfMonth));
    SalarioFamiliaQuotas result;
    if (input.eligibleChildren <= 0) return result;
    for (const SalarioFamiliaBand& band : table.bands) {
        if (input.remuneration > band.limit) continue;
        result.band = band.order;
        result.quotaPerChild = band.quota.Prorated(input.daysPaid, input.daysOfMonth, 2, RoundingRule::HalfUp);
        result.total = result.quotaPerChild * input.eligibleChildren;
        break;
    }
    return result;
}

}  // namespace pm
