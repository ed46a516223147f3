#include "entries/ConsultaPlanilhaUnits.h"

namespace pm {

std::vector<TPackageUnit> ConsultaPlanilhaUnits() { return {}; }

}  // namespace pm
