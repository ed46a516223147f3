#include "platform/staff/screens/TfrCadEmpresas.h"
#include "platform/staff/screens/TfrConsultaEmpresas.h"
#include "platform/staff/screens/StaffModuleClasses.h"

namespace pm {

std::vector<TPackageUnit> StaffCompanyUnits() {
    return {
        ClassUnit<TfrCadEmpresas>("uCadEmpresas", TClassKind::Screen, "Cadastro de empresas"),
        ClassUnit<TfrConsultaEmpresas>("uConsultaEmpresas", TClassKind::Consult, "Consulta de empresas"),
    };
}

}  // namespace pm
