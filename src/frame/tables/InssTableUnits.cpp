#include "frame/tables/TableUnits.h"

namespace pm {

std::vector<TPackageUnit> InssTableUnits() { return {}; }

}  // namespace pm
