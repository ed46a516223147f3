#pragma once
#include <vector>

#include "platform/vekcontrols/TPackageUnit.h"

namespace pm {

// The units of the worksheet consults, in unit order.
std::vector<TPackageUnit> ConsultaPlanilhaUnits();

}  // namespace pm
