#pragma once
#include <string>

#include "platform/vekcontrols/TfrConfirmacaoSenha.h"

namespace pm {

// The confirmation of a release that only some users may make (a configuration the
// installation's support staff unlocks): the user who confirms must hold the privilege on the
// right.
class TfrSegurancaSoVek : public TfrConfirmacaoSenha {
public:
    TfrSegurancaSoVek(TComponent* owner, std::string direito, TPrivilegio privilegio);

protected:
    std::string Recusa(const TUsuario& usuario) const override;

private:
    std::string direito_;
    TPrivilegio privilegio_;
};

}  // namespace pm
