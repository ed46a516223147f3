/*
 * Checks a typed login and password and hands the confirmed user back to the caller. Confirma
 * shows the dialog and reads the user before destroying it; btOKClick accepts only a user who is
 * found and whom the derived Recusa does not refuse.
 */
#include "platform/vekcontrols/TfrConfirmacaoSenha.h"

#include "platform/db/DbContext.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/BotoesDialogo.h"
#include "platform/vekcontrols/UserPasswords.h"

namespace pm {

TfrConfirmacaoSenha::TfrConfirmacaoSenha(TComponent* owner, std::string caption) : TfrSimples_VEK(owner) {
    SetCaption(std::move(caption));
    lbUsuario = Add<TLabel>("lbUsuario");
    lbUsuario->SetCaption("Usuário:");
    edUsuario = Add<TEdit>("edUsuario");
    lbSenha = Add<TLabel>("lbSenha");
    lbSenha->SetCaption("Senha:");
    edSenha = Add<TEdit>("edSenha");
    edSenha->SetPasswordChar(U'*');
    CriaBotoesOKCancelar(*this, btOK, btCancelar);
    btOK->OnClick = Method(this, &TfrConfirmacaoSenha::btOKClick);
}

void TfrConfirmacaoSenha::btOKClick(TObject*) {
    const std::optional<TUsuario> usuario = UsuarioDaSenha(Servico<DbContext>(), edUsuario->Text(), edSenha->Text());
    // Recusa runs only on a user who was found. An empty lookup gets one fixed text, and both
    // refusals share the path below.
    const std::string recusa = usuario ? Recusa(*usuario) : std::string("Usuário ou senha inválidos!");
    if (!recusa.empty()) {
        // No modal result is set here, so the dialog stays open with the login kept for another
        // try.
        edSenha->Clear();
        DlgWarOk(this, recusa);
        return;
    }
    usuario_ = usuario;
    SetModalResult(mrOk);
}

// The user is copied into a local because the dialog that holds it is destroyed on both ways out,
// also when ShowModal throws.
std::optional<TUsuario> TfrConfirmacaoSenha::Confirma(TfrSimples_VEK& owner, TfrConfirmacaoSenha* dialogo) {
    std::optional<TUsuario> usuario;
    try {
        if (dialogo->ShowModal() == mrOk) usuario = dialogo->Usuario();
    } catch (...) {
        owner.DestroyComponent(dialogo);
        throw;
    }
    owner.DestroyComponent(dialogo);
    return usuario;
}

}  // namespace pm
