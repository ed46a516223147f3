#pragma once
#include <vector>

#include "platform/vekcontrols/TPackageUnit.h"

namespace pm {

// The units of the payroll report screens, in unit order.
std::vector<TPackageUnit> RelatoriosUnits();

}  // namespace pm
