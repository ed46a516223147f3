/*
 * Gives the module an empty list of company classes to register.
 */
#include "platform/staff/StaffModuleClasses.h"

namespace pm {

std::vector<TRegisteredClass> StaffCompanyClasses() { return {}; }

}  // namespace pm
