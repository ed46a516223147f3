#include "entries/LancamentosUnits.h"

#include "entries/AdiantamentoFixoUnits.h"
#include "entries/ConsultaPlanilhaUnits.h"
#include "entries/MultiplosVinculosAutUnits.h"
#include "entries/MultiplosVinculosUnits.h"
#include "entries/NotasFiscaisUnits.h"
#include "entries/PlanilhaUnits.h"
#include "entries/RateioUnits.h"
#include "entries/ServicosAutonomoUnits.h"
#include "entries/ValesUnits.h"
#include "entries/VerdeAmareloUnits.h"

namespace pm {

std::vector<TPackageUnit> LancamentosUnits() {
    std::vector<TPackageUnit> units;
    for (auto group : {PlanilhaUnits(), ConsultaPlanilhaUnits(), MultiplosVinculosUnits(), MultiplosVinculosAutUnits(),
                       NotasFiscaisUnits(), ServicosAutonomoUnits(),
                       VerdeAmareloUnits(), ValesUnits(), AdiantamentoFixoUnits(), RateioUnits()}) {
        for (auto& unit : group) units.push_back(std::move(unit));
    }
    return units;
}

}  // namespace pm
