#pragma once
#include <optional>
#include <string>

#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm {

class TButton;
class TEdit;
class TLabel;

// The administrator's authorisation of an operation the logged-in user may not do alone: an
// administrator types his login and password. OK closes the dialog (mrOk) only for an active
// administrator whose password matches; Cancel closes it with mrCancel.
class TfrSeguranca : public TfrSimples_VEK {
public:
    explicit TfrSeguranca(TComponent* owner);

    // The logged-in user when he is an administrator (empty text), else the login of the
    // administrator who authorised it in the dialog; nothing when nobody did.
    static std::optional<std::string> Autoriza(TfrSimples_VEK& owner);

    TLabel* lbUsuario;
    TEdit* edUsuario;
    TLabel* lbSenha;
    TEdit* edSenha;
    TButton* btOK;
    TButton* btCancelar;

    void btOKClick(TObject* sender);

    // The login that authorised, once OK closed the dialog.
    const std::string& Administrador() const { return administrador_; }

private:
    std::string administrador_;
};

}  // namespace pm
