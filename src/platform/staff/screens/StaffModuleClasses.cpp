#include "platform/staff/screens/StaffModuleClasses.h"

namespace pm {

std::vector<TRegisteredClass> StaffModuleClasses() {
    std::vector<TRegisteredClass> classes = StaffCompanyClasses();
    for (auto& entry : StaffEmployeeClasses()) classes.push_back(std::move(entry));
    return classes;
}

}  // namespace pm
