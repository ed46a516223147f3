#pragma once
#include <vector>

#include "platform/vekcontrols/TPackageUnit.h"

namespace pm {

// The calculation consults the module registers, under "Consultas/Cálculos".
std::vector<TPackageUnit> ConsultasCalculosUnits();

}  // namespace pm
