#pragma once
#include <vector>

#include "platform/vekcontrols/TPackageUnit.h"

namespace pm {

// The screens of the monthly government files the module registers.
std::vector<TPackageUnit> ObrigacoesMensaisUnits();

}  // namespace pm
