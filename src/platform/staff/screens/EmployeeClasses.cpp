#include "platform/staff/screens/TfrCadColaboradores.h"
#include "platform/staff/screens/TfrConsultaColCon.h"
#include "platform/staff/screens/TfrConsultaPrepResc.h"
#include "platform/staff/screens/StaffModuleClasses.h"

namespace pm {

std::vector<TPackageUnit> StaffEmployeeUnits() {
    return {
        ClassUnit<TfrCadColaboradores>("uCadColaboradores", TClassKind::Screen, "Cadastro de colaboradores"),
        UnderRightOf<TfrCadColaboradores>(
            ClassUnit<TfrConsultaColCon>("uConsultaColCon", TClassKind::Consult, "Consulta de colaboradores")),
        ClassUnit<TfrConsultaPrepResc>("uConsultaPrepResc", TClassKind::Consult, "Consulta de motivos de rescisão"),
    };
}

}  // namespace pm
