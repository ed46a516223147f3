#pragma once
#include <optional>
#include <string>

#include "platform/vekcontrols/TfrSimples_VEK.h"
#include "platform/veklink/IUserRights.h"

namespace pm {

class TButton;
class TEdit;
class TLabel;

// The confirmation of an operation that only some users may release (a configuration the
// installation's support staff unlocks): a user who holds the privilege on the right types his
// login and password. OK closes the dialog (mrOk) only for an active user whose password matches
// and who holds it; Cancel closes it with mrCancel.
class TfrSegurancaSoVek : public TfrSimples_VEK {
public:
    TfrSegurancaSoVek(TComponent* owner, std::string direito, TPrivilegio privilegio);

    TLabel* lbUsuario;
    TEdit* edUsuario;
    TLabel* lbSenha;
    TEdit* edSenha;
    TButton* btOK;
    TButton* btCancelar;

    void btOKClick(TObject* sender);

    // The user who confirmed, once OK closed the dialog.
    const std::optional<TUsuario>& Usuario() const { return usuario_; }

private:
    std::string direito_;
    TPrivilegio privilegio_;
    std::optional<TUsuario> usuario_;
};

}  // namespace pm
