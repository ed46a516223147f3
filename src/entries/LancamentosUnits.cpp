#include "entries/LancamentosUnits.h"

namespace pm {

std::vector<TPackageUnit> LancamentosUnits() { return {}; }

}  // namespace pm
