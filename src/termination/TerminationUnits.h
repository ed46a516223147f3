#pragma once
#include <vector>

#include "platform/vekcontrols/TPackageUnit.h"

namespace pm {

// The termination screens the module registers.
std::vector<TPackageUnit> TerminationUnits();

}  // namespace pm
