#pragma once
#include <vector>

#include "platform/vekcontrols/TPackageUnit.h"

namespace pm {

// The monthly guide screens the module registers.
std::vector<TPackageUnit> GuiasMensaisUnits();

}  // namespace pm
