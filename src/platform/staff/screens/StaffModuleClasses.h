#pragma once
#include <vector>

#include "platform/vekcontrols/ClassRegistry.h"

namespace pm {

// The HR screens and consults the module opens by class name (the company register, the
// employee register and their consults). The hosts register them next to the module's own.
std::vector<TRegisteredClass> StaffModuleClasses();

// Each area's share of them.
std::vector<TRegisteredClass> StaffCompanyClasses();
std::vector<TRegisteredClass> StaffEmployeeClasses();

}  // namespace pm
