#pragma once
#include <vector>

#include "platform/vekcontrols/TPackageUnit.h"

namespace pm {

// The units of the module frame, in unit order: its data modules, the messages consult, the
// bases its subsystems derive from, then the statutory tables.
std::vector<TPackageUnit> FrameUnits();

}  // namespace pm
