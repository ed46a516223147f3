#pragma once
#include <vector>

#include "platform/vekcontrols/TPackageUnit.h"

namespace pm {

// The fixed salary-advance amounts and their consult.
std::vector<TPackageUnit> AdiantamentoFixoUnits();

}  // namespace pm
