#pragma once
#include <vector>

#include "frame/registration/PackageUnit.h"

namespace pm {

// The units of the module frame, in unit order.
std::vector<TPackageUnit> FrameUnits();

// Every unit of the package, in unit order: the frame's, then each subsystem's group in the
// order of the subsystems. A subsystem adds its units as rows of a group function of its own
// (std::vector<TPackageUnit> <Subsystem>Units()) listed here.
std::vector<TPackageUnit> PackageUnits();

}  // namespace pm
