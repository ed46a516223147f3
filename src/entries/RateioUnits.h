#pragma once
#include <vector>

#include "platform/vekcontrols/TPackageUnit.h"

namespace pm {

// The units of the apportionment entries, the verbas per history record, the bank of hours and
// the health-plan apportionment into verba details.
std::vector<TPackageUnit> RateioUnits();

}  // namespace pm
