#pragma once
#include <vector>

#include "platform/core/Currency.h"

namespace pm {

// A band of the monthly IRRF table (KPXF_TABELAS_TIRFAIXAS): a base from `lower` on pays
// base x rate - deduction. The exempt band below the first one is not stored.
struct IrrfBand {
    int order = 0;         // BDORDEMIR
    Currency lower;        // BDFAIXAIR: the band's lower limit
    Currency rate;         // BDALIQIR, in percent
    Currency deduction;    // BDPARCDEDIR
    bool operator==(const IrrfBand&) const = default;
};

// The IRRF table in force for a competence and calculation kind (a row of KPXF_TABELAS_TIRDADOS
// with its bands, in order).
struct IrrfTable {
    int code = 0;                    // BDCODIR
    int competence = 0;              // YYYYMM of the row (BDREFIR)
    Currency perDependant;           // BDVALDEPIR
    Currency simplifiedDiscount;     // BDDESCONTOSIMPLIFICADO; zero where there is none
    std::vector<IrrfBand> bands;
    // BDDESCMINIR: a tax up to it is not withheld (Lei 9.430/1996 art. 67: R$ 10,00 or less).
    Currency minimumWithheld;
    bool operator==(const IrrfTable&) const = default;
};

}  // namespace pm
