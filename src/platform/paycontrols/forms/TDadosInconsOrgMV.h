#pragma once
#include <string>
#include <utility>

#include "platform/ui/TObject.h"

namespace pm {

// What an inconsistency about a person's multiple employment links points to: the CPF whose links
// are organised, and the competence.
class TDadosInconsOrgMV : public TObject {
public:
    TDadosInconsOrgMV(std::string cpf, int referencia) : FNumCPF(std::move(cpf)), FReferencia(referencia) {}

    std::string FNumCPF;
    int FReferencia = 0;
};

}  // namespace pm
