#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Currency.h"

namespace pm {

// A band of the IRRF reduction (KPXF_TABELAS_TIRREDFAIXAS): a monthly taxable income up to
// `upTo` has its tax reduced by amount - index x income.
struct IrrfReductionBand {
    int order = 0;                // BDCODFAIXA
    Currency upTo;                // BDVALORATE
    Currency amount;              // BDLIMITEDED
    int64_t indexMillionths = 0;  // BDINDICE, six decimals: 0,133145 is 133145
    bool operator==(const IrrfReductionBand&) const = default;
};

// The reduction of an IR table in force from a competence, its bands in order; above the last
// band's income there is no reduction.
struct IrrfReductionTable {
    int code = 0;          // BDCODIR of the IR table it reduces
    int competence = 0;    // YYYYMM it is in force from (BDREFIR)
    std::vector<IrrfReductionBand> bands;
    bool operator==(const IrrfReductionTable&) const = default;
};

}  // namespace pm
