#include "platform/staff/StaffModuleClasses.h"

namespace pm {

std::vector<TRegisteredClass> StaffEmployeeClasses() { return {}; }

}  // namespace pm
