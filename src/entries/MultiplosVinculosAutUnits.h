#pragma once
#include <vector>

#include "platform/vekcontrols/TPackageUnit.h"

namespace pm {

// The organiser of a person's multiple links and the automation of their entries.
std::vector<TPackageUnit> MultiplosVinculosAutUnits();

}  // namespace pm
