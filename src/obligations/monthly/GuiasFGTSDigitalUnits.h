#pragma once
#include <vector>

#include "platform/vekcontrols/TPackageUnit.h"

namespace pm {

// The FGTS Digital guide screens the module registers, with the robot's job and answer units.
std::vector<TPackageUnit> GuiasFGTSDigitalUnits();

}  // namespace pm
