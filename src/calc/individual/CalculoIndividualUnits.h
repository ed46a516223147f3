#pragma once
#include <vector>

#include "platform/vekcontrols/TPackageUnit.h"

namespace pm {

// The units of the per-employee calculation screens, in unit order.
std::vector<TPackageUnit> CalculoIndividualUnits();

}  // namespace pm
