#pragma once
#include <string>
#include <utility>

#include "platform/ui/TObject.h"

namespace pm {

struct TItemInconsistencia;
enum class TTipoInconsistencia;

// What an inconsistency about a person's multiple employment links points to: the CPF whose links
// are organised, and the competence.
class TDadosInconsOrgMV : public TObject {
public:
    static constexpr const char* kOrganizador = "TfrOrganizaMultiplosVinculosTreeView";

    TDadosInconsOrgMV(std::string cpf, int referencia) : FNumCPF(std::move(cpf)), FReferencia(referencia) {}

    // The item of the list whose execution opens the organiser of the CPF at the competence.
    static TItemInconsistencia Item(TTipoInconsistencia tipo, std::string texto, const std::string& cpf, int referencia);
    // "Os múltiplos vínculos do CPF ... foram alterados. ...": the links changed after they were organised.
    static std::string TextoAlterados(const std::string& cpf);

    std::string FNumCPF;
    int FReferencia = 0;
};

}  // namespace pm
