#include "platform/staff/screens/StaffModuleClasses.h"

namespace pm {

std::vector<TPackageUnit> StaffScreenUnits() {
    std::vector<TPackageUnit> units = StaffCompanyUnits();
    for (auto& unit : StaffEmployeeUnits()) units.push_back(std::move(unit));
    for (auto& unit : StaffHolidayUnits()) units.push_back(std::move(unit));
    units = InGroup("Cadastros", std::move(units));
    for (auto& unit : StaffVerbaUnits()) units.push_back(std::move(unit));
    return units;
}

}  // namespace pm
