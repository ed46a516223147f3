#pragma once
#include <vector>

#include "platform/vekcontrols/TPackageUnit.h"

namespace pm {

// The monthly government guides and files the module registers.
std::vector<TPackageUnit> ObrigacoesMensaisUnits();

}  // namespace pm
