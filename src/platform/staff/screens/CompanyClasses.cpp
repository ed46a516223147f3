#include "platform/staff/screens/StaffModuleClasses.h"
#include "platform/staff/screens/CadEmpresas.h"
#include "platform/staff/screens/ConsultaEmpresas.h"

namespace pm {

std::vector<TRegisteredClass> StaffCompanyClasses() {
    return {
        {"TfrCadEmpresas", TClassKind::Screen, "Cadastro de empresas",
         [](TComponent* owner) { return TOwnedPtr<TComponent>(new TfrCadEmpresas(owner)); }},
        {"TfrConsultaEmpresas", TClassKind::Consult, "Consulta de empresas",
         [](TComponent* owner) { return TOwnedPtr<TComponent>(new TfrConsultaEmpresas(owner)); }},
    };
}

}  // namespace pm
