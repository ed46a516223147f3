/*
 * Lets a logged-in administrator through at once and otherwise asks for a login and password, with
 * Recusa turning down a user who is not an administrator.
 */
#include "platform/vekcontrols/TfrSeguranca.h"

namespace pm {

TfrSeguranca::TfrSeguranca(TComponent* owner) : TfrConfirmacaoSenha(owner, "Autorização do administrador") {
    SetName("frSeguranca");
}

std::string TfrSeguranca::Recusa(const TUsuario& usuario) const {
    return usuario.administrador ? std::string() : std::string("O usuário informado não é administrador!");
}

std::optional<std::string> TfrSeguranca::Autoriza(TfrSimples_VEK& owner) {
    // Empty text still means authorised; callers must test for nullopt, not for emptiness.
    if (owner.Host().Usuario().administrador) return std::string();
    const std::optional<TUsuario> administrador = Confirma(owner, Create<TfrSeguranca>(&owner));
    if (!administrador) return std::nullopt;
    return administrador->nome;
}

}  // namespace pm
