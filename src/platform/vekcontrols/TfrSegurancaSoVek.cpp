#include "platform/vekcontrols/TfrSegurancaSoVek.h"

#include "platform/db/DbContext.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/UserPasswords.h"

namespace pm {

TfrSegurancaSoVek::TfrSegurancaSoVek(TComponent* owner, std::string direito, TPrivilegio privilegio)
    : TfrSimples_VEK(owner), direito_(std::move(direito)), privilegio_(privilegio) {
    SetName("frSegurancaSoVek");
    SetCaption("Confirmação de segurança");
    lbUsuario = Add<TLabel>("lbUsuario");
    lbUsuario->SetCaption("Usuário:");
    edUsuario = Add<TEdit>("edUsuario");
    lbSenha = Add<TLabel>("lbSenha");
    lbSenha->SetCaption("Senha:");
    edSenha = Add<TEdit>("edSenha");
    edSenha->SetPasswordChar(U'*');
    btOK = Add<TButton>("btOK");
    btOK->SetCaption("OK");
    btOK->SetDefault(true);
    btOK->OnClick = Method(this, &TfrSegurancaSoVek::btOKClick);
    btCancelar = Add<TButton>("btCancelar");
    btCancelar->SetCaption("Cancelar");
    btCancelar->SetCancel(true);
    btCancelar->SetModalResult(mrCancel);
}

void TfrSegurancaSoVek::btOKClick(TObject*) {
    const std::optional<TUsuario> usuario = UsuarioDaSenha(Servico<DbContext>(), edUsuario->Text(), edSenha->Text());
    edSenha->Clear();
    if (!usuario) {
        DlgWarOk(this, "Usuário ou senha inválidos!");
        return;
    }
    if (!Servico<IUserRights>().getPermissoes(*usuario, direito_, Host().Empresa()).Has(privilegio_)) {
        DlgWarOk(this, "O usuário informado não tem permissão para esta liberação!");
        return;
    }
    usuario_ = usuario;
    SetModalResult(mrOk);
}

}  // namespace pm
