#pragma once
#include <vector>

#include "platform/core/Currency.h"

namespace pm {

// The salário-família of one competence as the table services publish it: up to five bands, the
// allowance per child up to each limit of remuneration.
struct TTabelaCargaSF {
    struct Faixa {
        Currency base;
        Currency valor;
        bool operator==(const Faixa&) const = default;
    };
    static constexpr int kMaximoFaixas = 5;

    int referencia = 0;  // YYYYMM
    std::vector<Faixa> faixas;
    bool operator==(const TTabelaCargaSF&) const = default;
};

}  // namespace pm
