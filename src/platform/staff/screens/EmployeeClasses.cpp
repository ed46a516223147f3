#include "platform/staff/screens/CadColaboradores.h"
#include "platform/staff/screens/ConsultaColCon.h"
#include "platform/staff/screens/StaffModuleClasses.h"

namespace pm {

std::vector<TPackageUnit> StaffEmployeeUnits() {
    return {
        ClassUnit<TfrCadColaboradores>("uCadColaboradores", TClassKind::Screen, "Cadastro de colaboradores"),
        ClassUnit<TfrConsultaColCon>("uConsultaColCon", TClassKind::Consult, "Consulta de colaboradores"),
    };
}

}  // namespace pm
