#pragma once
#include <vector>

#include "platform/vekcontrols/TPackageUnit.h"

namespace pm {

// The transport and meal vouchers: computation, consult and receipts of each.
std::vector<TPackageUnit> ValesUnits();

}  // namespace pm
