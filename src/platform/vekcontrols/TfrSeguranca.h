#pragma once
#include <optional>
#include <string>

#include "platform/vekcontrols/TfrConfirmacaoSenha.h"

namespace pm {

// The administrator's authorisation of an operation the logged-in user may not do alone: an
// administrator types his login and password. OK closes the dialog (mrOk) only for an active
// administrator whose password matches; Cancel closes it with mrCancel.
class TfrSeguranca : public TfrConfirmacaoSenha {
public:
    explicit TfrSeguranca(TComponent* owner);

    // The logged-in user when he is an administrator (empty text), else the login of the
    // administrator who authorised it in the dialog; nothing when nobody did.
    static std::optional<std::string> Autoriza(TfrSimples_VEK& owner);

    // The login that authorised, once OK closed the dialog.
    std::string Administrador() const { return Usuario() ? Usuario()->nome : std::string(); }

protected:
    std::string Recusa(const TUsuario& usuario) const override;
};

}  // namespace pm
