#pragma once
#include <optional>
#include <string>

#include "platform/vekcontrols/TfrSimples_VEK.h"
#include "platform/veklink/IUserRights.h"

namespace pm {

class TButton;
class TEdit;
class TLabel;

// The confirmation of an operation by a user who types his login and password: OK closes the
// dialog (mrOk) only for an active user whose password matches and whom the dialog accepts
// (Recusa); Cancel closes it with mrCancel. Neither which login exists nor which part was wrong
// is told.
class TfrConfirmacaoSenha : public TfrSimples_VEK {
public:
    TLabel* lbUsuario;
    TEdit* edUsuario;
    TLabel* lbSenha;
    TEdit* edSenha;
    TButton* btOK;
    TButton* btCancelar;

    void btOKClick(TObject* sender);

    // The user who confirmed, once OK closed the dialog.
    const std::optional<TUsuario>& Usuario() const { return usuario_; }

    // Shows `dialogo` (a dialog of `owner`) modal and destroys it: the user who confirmed, or
    // nothing when it was cancelled.
    static std::optional<TUsuario> Confirma(TfrSimples_VEK& owner, TfrConfirmacaoSenha* dialogo);

protected:
    TfrConfirmacaoSenha(TComponent* owner, std::string caption);
    // Why `usuario` (who typed his password right) may not confirm; empty when he may.
    virtual std::string Recusa(const TUsuario& usuario) const = 0;

private:
    std::optional<TUsuario> usuario_;
};

}  // namespace pm
