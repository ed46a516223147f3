#pragma once
#include "platform/core/Currency.h"

namespace pm {

// A stored calculation keeps its IR base, not the way it took: a taxable income above the base by
// other than its legal deductions took the simplified discount instead.
inline bool DescontoSimplificadoNaBase(Currency rendimento, Currency deducoesLegais, Currency base) {
    return base > Currency() && rendimento > base && rendimento - deducoesLegais != base;
}

}  // namespace pm
