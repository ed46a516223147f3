#pragma once
#include "platform/core/Currency.h"
#include "platform/paycontrols/calculo/TBasesFolha.h"
#include "platform/paycontrols/calculo/TVerbasCalc.h"

namespace pm {

// One employee's stored calculation as his per-employee screen shows it again: its verbas (with
// their details), the bases and taxes its header kept and its net amount.
struct TCalculoGravado {
    TVerbasCalc verbas;
    TBasesFolha bases;
    Currency liquido;
};

}  // namespace pm
