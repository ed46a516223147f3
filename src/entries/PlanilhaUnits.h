#pragma once
#include <vector>

#include "platform/vekcontrols/TPackageUnit.h"

namespace pm {

// The units of the verba-entry worksheets, in unit order.
std::vector<TPackageUnit> PlanilhaUnits();

}  // namespace pm
