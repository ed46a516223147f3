#include "calc/individual/CalculoIndividualUnits.h"

namespace pm {

std::vector<TPackageUnit> CalculoIndividualUnits() { return {}; }

}  // namespace pm
