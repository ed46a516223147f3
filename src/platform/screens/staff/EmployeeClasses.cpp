/*
 * Supplies the employee part of the staff module's class list: the employee register and two
 * consults.
 */
#include "platform/screens/staff/TfrCadColaboradores.h"
#include "platform/screens/staff/TfrConsultaColCon.h"
#include "platform/screens/staff/TfrConsultaPrepResc.h"
#include "platform/screens/staff/StaffModuleClasses.h"

namespace pm {

std::vector<TPackageUnit> StaffEmployeeUnits() {
    // The employee consult is wrapped in UnderRightOf with TfrCadColaboradores, tying it to the
    // register's class; the other two are listed directly.
    return {
        ClassUnit<TfrCadColaboradores>("uCadColaboradores", TClassKind::Screen, "Cadastro de colaboradores"),
        UnderRightOf<TfrCadColaboradores>(
            ClassUnit<TfrConsultaColCon>("uConsultaColCon", TClassKind::Consult, "Consulta de colaboradores")),
        ClassUnit<TfrConsultaPrepResc>("uConsultaPrepResc", TClassKind::Consult, "Consulta de motivos de rescisão"),
    };
}

}  // namespace pm
