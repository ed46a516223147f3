#pragma once
#include <vector>

#include "platform/core/Currency.h"

namespace pm {

// A band of the salário-família table (KPXF_TABELAS_TSALFAMFAIXAS): a remuneration up to
// `limit` gives `quota` per eligible child.
struct SalarioFamiliaBand {
    int order = 0;     // BDORDEM
    Currency limit;    // BDBASESF
    Currency quota;    // BDVALSF
    bool operator==(const SalarioFamiliaBand&) const = default;
};

// The bands in force in a competence, in order.
struct SalarioFamiliaTable {
    int competence = 0;   // YYYYMM the bands are from (BDREFSF)
    std::vector<SalarioFamiliaBand> bands;
    bool operator==(const SalarioFamiliaTable&) const = default;
};

}  // namespace pm
