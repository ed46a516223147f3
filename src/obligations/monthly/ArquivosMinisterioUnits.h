#pragma once
#include <vector>

#include "platform/vekcontrols/TPackageUnit.h"

namespace pm {

// The labour ministry's files among the monthly obligations.
std::vector<TPackageUnit> ArquivosMinisterioUnits();

}  // namespace pm
