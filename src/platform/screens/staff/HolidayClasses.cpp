/*
 * Lists the holiday register and its consult as package units, the consult being placed under the
 * register's right instead of having its own.
 */
#include "platform/screens/staff/StaffModuleClasses.h"
#include "platform/screens/staff/TfrCadFeriados.h"
#include "platform/screens/staff/TfrConsultaFeriados.h"

namespace pm {

std::vector<TPackageUnit> StaffHolidayUnits() {
    return {
        ClassUnit<TfrCadFeriados>("uCadFeriados", TClassKind::Screen, "Cadastro de feriados"),
        UnderRightOf<TfrCadFeriados>(
            ClassUnit<TfrConsultaFeriados>("uConsultaFeriados", TClassKind::Consult, "Consulta de feriados")),
    };
}

}  // namespace pm
