#pragma once
#include <vector>

#include "platform/vekcontrols/TPackageUnit.h"

namespace pm {

// The units of the monthly entry screens and their consults, in unit order.
std::vector<TPackageUnit> LancamentosUnits();

}  // namespace pm
