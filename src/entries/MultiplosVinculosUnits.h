#pragma once
#include <vector>

#include "platform/vekcontrols/TPackageUnit.h"

namespace pm {

// The multiple-link entry screens, their consults and link dialogs.
std::vector<TPackageUnit> MultiplosVinculosUnits();

}  // namespace pm
