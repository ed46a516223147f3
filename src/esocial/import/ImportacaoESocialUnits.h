#pragma once
#include <vector>

#include "platform/vekcontrols/TPackageUnit.h"

namespace pm {

// The eSocial data import's units, in unit order.
std::vector<TPackageUnit> ImportacaoESocialUnits();

}  // namespace pm
