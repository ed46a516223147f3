#include "platform/paycontrols/forms/TfrSeguranca.h"

#include "platform/db/DbContext.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/UserPasswords.h"

namespace pm {

TfrSeguranca::TfrSeguranca(TComponent* owner) : TfrSimples_VEK(owner) {
    SetName("frSeguranca");
    SetCaption("Autorização do administrador");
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
    btOK->OnClick = Method(this, &TfrSeguranca::btOKClick);
    btCancelar = Add<TButton>("btCancelar");
    btCancelar->SetCaption("Cancelar");
    btCancelar->SetCancel(true);
    btCancelar->SetModalResult(mrCancel);
}

void TfrSeguranca::btOKClick(TObject*) {
    const std::optional<TUsuario> usuario = UsuarioDaSenha(Servico<DbContext>(), edUsuario->Text(), edSenha->Text());
    if (!usuario) {
        edSenha->Clear();
        DlgWarOk(this, "Usuário ou senha inválidos!");
        return;
    }
    if (!usuario->administrador) {
        edSenha->Clear();
        DlgWarOk(this, "O usuário informado não é administrador!");
        return;
    }
    administrador_ = usuario->nome;
    SetModalResult(mrOk);
}

std::optional<std::string> TfrSeguranca::Autoriza(TfrSimples_VEK& owner) {
    if (owner.Host().Usuario().administrador) return std::string();
    TfrSeguranca* dialogo = Create<TfrSeguranca>(&owner);
    std::optional<std::string> administrador;
    try {
        if (dialogo->ShowModal() == mrOk) administrador = dialogo->Administrador();
    } catch (...) {
        owner.DestroyComponent(dialogo);
        throw;
    }
    owner.DestroyComponent(dialogo);
    return administrador;
}

}  // namespace pm
