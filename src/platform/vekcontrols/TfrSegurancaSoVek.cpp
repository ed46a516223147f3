/*
 * Accepts the confirming user only when he holds `privilegio_` on `direito_` in the host's current
 * company.
 */
#include "platform/vekcontrols/TfrSegurancaSoVek.h"

namespace pm {

TfrSegurancaSoVek::TfrSegurancaSoVek(TComponent* owner, std::string direito, TPrivilegio privilegio)
    : TfrConfirmacaoSenha(owner, "Confirmação de segurança"), direito_(std::move(direito)), privilegio_(privilegio) {
    SetName("frSegurancaSoVek");
}

std::string TfrSegurancaSoVek::Recusa(const TUsuario& usuario) const {
    // The permissions read are those of the user given, and empty text means no objection.
    if (Servico<IUserRights>().getPermissoes(usuario, direito_, Host().Empresa()).Has(privilegio_)) return {};
    return "O usuário informado não tem permissão para esta liberação!";
}

}  // namespace pm
