#pragma once
#include <string>

#include "platform/core/Currency.h"
#include "platform/paycontrols/verbas/TVerbaProvDesc.h"

namespace pm {

// Font style of a line of the bases consults.
struct TEstiloFonteBase {
    bool negrito = false;
    bool italico = false;
    bool operator==(const TEstiloFonteBase&) const = default;
};
inline constexpr TEstiloFonteBase kNegritoItalico{true, true};

// One verba line of a base line: a verba of the calculation (code) or a computed amount (code 0).
// How its value enters the base line's total is FProvDescVer: earnings add, deductions subtract,
// the two "other" kinds are shown beside the base (contributions already paid) without forming it.
struct TVerbaConsultaBase {
    int FCodVer = 0;
    std::string FDescVer;
    Currency FValorVer;
    TVerbaProvDesc FProvDescVer = TVerbaProvDesc::vpdProvento;
    TEstiloFonteBase FFontStylesVer;

    // What the line adds to its base line's total.
    Currency ValorNoTotal() const {
        if (FProvDescVer == TVerbaProvDesc::vpdProvento) return FValorVer;
        if (FProvDescVer == TVerbaProvDesc::vpdDesconto) return -FValorVer;
        return {};
    }
};

}  // namespace pm
