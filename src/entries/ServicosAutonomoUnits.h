#pragma once
#include <vector>

#include "platform/vekcontrols/TPackageUnit.h"

namespace pm {

// The services of self-employed contributors: their entry and consults.
std::vector<TPackageUnit> ServicosAutonomoUnits();

}  // namespace pm
