#pragma once
#include "platform/core/Currency.h"

namespace pm {

// The national minimum wage of one competence as the table services publish it.
struct TTabelaCargaSalarioMinimo {
    int referencia = 0;  // YYYYMM
    Currency valor;
    bool operator==(const TTabelaCargaSalarioMinimo&) const = default;
};

}  // namespace pm
