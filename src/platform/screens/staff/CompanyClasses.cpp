/*
 * Supplies the company part of the staff module's class list, covering the company register and
 * the consults for companies, cities, banks and bank branches. Each entry ties a screen class to a
 * unit name, a kind and a Portuguese title.
 */
#include "platform/screens/staff/TfrCadEmpresas.h"
#include "platform/screens/staff/TfrConsultaBancos.h"
#include "platform/screens/staff/TfrConsultaBancosAg.h"
#include "platform/screens/staff/TfrConsultaCidades.h"
#include "platform/screens/staff/TfrConsultaEmpresas.h"
#include "platform/screens/staff/StaffModuleClasses.h"

namespace pm {

// The list is built anew and returned by value at each call. The class and its unit name are
// written separately, so keep them in step when editing an entry.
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
