#pragma once
#include <vector>

#include "platform/core/Currency.h"

namespace pm {

// The INSS table of one competence as the table services publish it: up to six bands, each up to
// its limit, with its rate in percent and, in the progressive table, the amount to deduct.
struct TTabelaCargaINSS {
    struct Faixa {
        Currency limite;
        Currency aliquota;
        Currency parcela;
        bool operator==(const Faixa&) const = default;
    };
    static constexpr int kMaximoFaixas = 6;

    int referencia = 0;  // YYYYMM
    Currency minimoGps;
    std::vector<Faixa> faixas;
    bool operator==(const TTabelaCargaINSS&) const = default;
};

}  // namespace pm
