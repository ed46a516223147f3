#pragma once
#include <vector>

#include "platform/vekcontrols/TPackageUnit.h"

namespace pm {

// The units of the eSocial events subsystem, in unit order.
std::vector<TPackageUnit> EventosESocialUnits();

}  // namespace pm
