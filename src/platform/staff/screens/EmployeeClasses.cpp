#include "platform/staff/screens/StaffModuleClasses.h"
#include "platform/staff/screens/CadColaboradores.h"
#include "platform/staff/screens/ConsultaColCon.h"

namespace pm {

std::vector<TRegisteredClass> StaffEmployeeClasses() {
    auto entry = [](auto* tipo, const char* nome, TClassKind kind, const char* caption) {
        using T = std::remove_pointer_t<decltype(tipo)>;
        return TRegisteredClass{nome, kind, caption, [](TComponent* owner) { return TOwnedPtr<TComponent>(new T(owner)); }};
    };
    return {
        entry(static_cast<TfrCadColaboradores*>(nullptr), "TfrCadColaboradores", TClassKind::Screen, "Cadastro de colaboradores"),
        entry(static_cast<TfrConsultaColCon*>(nullptr), "TfrConsultaColCon", TClassKind::Consult, "Consulta de colaboradores"),
    };
}

}  // namespace pm
