#pragma once
#include <vector>

#include "platform/vekcontrols/TPackageUnit.h"

namespace pm {

// The units of the HR screens and consults the module opens by class name (the company register,
// the employee register, the holiday register and their consults, the consult of the termination
// reasons, the selections of pay items), in unit order.
std::vector<TPackageUnit> StaffScreenUnits();

// Each area's share of them.
std::vector<TPackageUnit> StaffCompanyUnits();
std::vector<TPackageUnit> StaffEmployeeUnits();
std::vector<TPackageUnit> StaffHolidayUnits();
std::vector<TPackageUnit> StaffVerbaUnits();

}  // namespace pm
