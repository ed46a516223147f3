#include "platform/staff/screens/TfrCadEmpresas.h"
#include "platform/staff/screens/TfrConsultaBancos.h"
#include "platform/staff/screens/TfrConsultaBancosAg.h"
#include "platform/staff/screens/TfrConsultaCidades.h"
#include "platform/staff/screens/TfrConsultaEmpresas.h"
#include "platform/staff/screens/StaffModuleClasses.h"

namespace pm {

std::vector<TPackageUnit> StaffCompanyUnits() {
    return {
        ClassUnit<TfrCadEmpresas>("uCadEmpresas", TClassKind::Screen, "Cadastro de empresas"),
        ClassUnit<TfrConsultaEmpresas>("uConsultaEmpresas", TClassKind::Consult, "Consulta de empresas"),
        // The suite's consults of the addresses and banks the registers name.
        ClassUnit<TfrConsultaCidades>("uConsultaCidades", TClassKind::Consult, "Consulta de cidades"),
        ClassUnit<TfrConsultaBancos>("uConsultaBancos", TClassKind::Consult, "Consulta de bancos"),
        ClassUnit<TfrConsultaBancosAg>("uConsultaBancosAg", TClassKind::Consult, "Consulta de agências bancárias"),
    };
}

}  // namespace pm
