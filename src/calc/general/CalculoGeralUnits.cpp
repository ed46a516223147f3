#include "calc/general/CalculoGeralUnits.h"

namespace pm {

std::vector<TPackageUnit> CalculoGeralUnits() { return {}; }

}  // namespace pm
