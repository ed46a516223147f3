#pragma once
#include <vector>

#include "platform/vekcontrols/TPackageUnit.h"

namespace pm {

// The units of the HR screens and consults the module opens by class name (the company register,
// the employee register and their consults, the consult of the termination reasons), in unit order.
std::vector<TPackageUnit> StaffScreenUnits();

// Each area's share of them.
std::vector<TPackageUnit> StaffCompanyUnits();
std::vector<TPackageUnit> StaffEmployeeUnits();

}  // namespace pm
