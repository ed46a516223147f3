#pragma once
#include <vector>

#include "platform/core/Currency.h"
#include "platform/db/DbDecimal.h"

namespace pm {

// The IRRF reduction of one competence as the table services publish it: up to each income
// limit, the reduction and the index (six decimals) of the income that lowers it.
struct TTabelaCargaIRRedutor {
    struct Faixa {
        Currency valorAte;
        Currency valorRedutor;
        DbDecimal indice{0, -6};
        bool operator==(const Faixa&) const = default;
    };

    int referencia = 0;  // YYYYMM
    std::vector<Faixa> faixas;
    bool operator==(const TTabelaCargaIRRedutor&) const = default;
};

}  // namespace pm
