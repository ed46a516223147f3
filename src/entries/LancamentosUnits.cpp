#include "entries/LancamentosUnits.h"

#include "entries/ConsultaPlanilhaUnits.h"
#include "entries/PlanilhaUnits.h"

namespace pm {

std::vector<TPackageUnit> LancamentosUnits() {
    std::vector<TPackageUnit> units;
    for (auto group : {PlanilhaUnits(), ConsultaPlanilhaUnits()}) {
        for (auto& unit : group) units.push_back(std::move(unit));
    }
    return units;
}

}  // namespace pm
