#include "entries/PlanilhaUnits.h"

namespace pm {

std::vector<TPackageUnit> PlanilhaUnits() { return {}; }

}  // namespace pm
