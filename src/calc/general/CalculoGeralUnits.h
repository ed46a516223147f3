#pragma once
#include <vector>

#include "platform/vekcontrols/TPackageUnit.h"

namespace pm {

// The units of the company-wide calculation screens and the general deletions, in unit order.
std::vector<TPackageUnit> CalculoGeralUnits();

}  // namespace pm
