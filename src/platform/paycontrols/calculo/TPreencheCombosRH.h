#pragma once
#include <string>

#include "platform/paycontrols/model/TOrVerba.h"

namespace pm {

// The texts the payroll's lists and combos show for its codes.
class TPreencheCombosRH {
public:
    // Where a verba of a calculation came from, as the origin consult of the grid shows it.
    static std::string GetDescOrigemVerbas(TOrVerba origem);
};

}  // namespace pm
