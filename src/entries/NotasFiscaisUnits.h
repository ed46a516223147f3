#pragma once
#include <vector>

#include "platform/vekcontrols/TPackageUnit.h"

namespace pm {

// The invoice entries that bear INSS and their consults.
std::vector<TPackageUnit> NotasFiscaisUnits();

}  // namespace pm
