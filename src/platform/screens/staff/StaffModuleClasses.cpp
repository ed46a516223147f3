/*
 * Joins the unit lists of the staff areas into one, in a fixed order: company, employee, holiday,
 * verba, SMTP settings and the audit log consult.
 */
#include "platform/screens/staff/StaffModuleClasses.h"

#include "platform/screens/staff/TfrConfiguracaoSMTP.h"
#include "platform/vekcontrols/TfrConsultaLogEvent.h"

namespace pm {

std::vector<TPackageUnit> StaffScreenUnits() {
    std::vector<TPackageUnit> units = StaffCompanyUnits();
    for (auto& unit : StaffEmployeeUnits()) units.push_back(std::move(unit));
    for (auto& unit : StaffHolidayUnits()) units.push_back(std::move(unit));
    // Groups only what has been collected so far; units appended below stay outside "Cadastros",
    // so moving a line across this one changes its group.
    units = InGroup("Cadastros", std::move(units));
    for (auto& unit : StaffVerbaUnits()) units.push_back(std::move(unit));
    units.push_back(InGroup("Configurações", ClassUnit<TfrConfiguracaoSMTP>("uConfiguracaoSMTP", TClassKind::Screen,
                                                                            "Configuração de SMTP")));
    // opened by the screens whose audit log it shows, under their rights
    units.push_back(ClassUnit<TfrConsultaLogEvent>("uConsultaLogEvent", TClassKind::Consult, TfrConsultaLogEvent::kCaption));
    return units;
}

}  // namespace pm
