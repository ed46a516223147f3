#pragma once
#include <vector>

#include "platform/core/Currency.h"

namespace pm {

// The monthly IRRF table of one competence as the table services publish it: the bands from
// their lower limits (the exempt band from 0 included), the value per dependant and the
// simplified discount.
struct TTabelaCargaIR {
    struct Faixa {
        Currency faixaInicial;
        Currency aliquota;
        Currency parcela;
        bool operator==(const Faixa&) const = default;
    };

    int referencia = 0;  // YYYYMM
    Currency valorDependente;
    Currency descontoSimplificado;
    std::vector<Faixa> faixas;
    bool operator==(const TTabelaCargaIR&) const = default;
};

}  // namespace pm
