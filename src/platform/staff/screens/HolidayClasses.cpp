#include "platform/staff/screens/StaffModuleClasses.h"
#include "platform/staff/screens/TfrCadFeriados.h"
#include "platform/staff/screens/TfrConsultaFeriados.h"

namespace pm {

std::vector<TPackageUnit> StaffHolidayUnits() {
    return {
        ClassUnit<TfrCadFeriados>("uCadFeriados", TClassKind::Screen, "Cadastro de feriados"),
        UnderRightOf<TfrCadFeriados>(
            ClassUnit<TfrConsultaFeriados>("uConsultaFeriados", TClassKind::Consult, "Consulta de feriados")),
    };
}

}  // namespace pm
