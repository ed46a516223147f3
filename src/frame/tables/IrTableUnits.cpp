#include "frame/tables/TableUnits.h"

namespace pm {

std::vector<TPackageUnit> IrTableUnits() { return {}; }

}  // namespace pm
