#pragma once
#include <vector>

#include "platform/vekcontrols/TPackageUnit.h"

namespace pm {

// The Contrato Verde e Amarelo periods and the non-port casual work, with their consults.
std::vector<TPackageUnit> VerdeAmareloUnits();

}  // namespace pm
