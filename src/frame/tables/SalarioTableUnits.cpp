#include "frame/tables/TableUnits.h"

namespace pm {

std::vector<TPackageUnit> SalarioTableUnits() { return {}; }

}  // namespace pm
