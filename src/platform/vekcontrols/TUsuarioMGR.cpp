/*
 * Settles whether the logged-in user may go on alone or a security dialog must name someone who
 * can.
 */
#include "platform/vekcontrols/TUsuarioMGR.h"

#include "platform/ui/TEdit.h"
#include "platform/vekcontrols/TfrSeguranca.h"
#include "platform/vekcontrols/TfrSegurancaSoVek.h"
#include "platform/veklink/THostContext.h"

namespace pm {

std::optional<TUsuario> TUsuarioMGR::ShowSegurancaSoVek(TfrSimples_VEK& owner, std::string_view usuarioProposto,
                                                        std::string_view direito, TPrivilegio privilegio) {
    const THostContext& host = owner.Host();
    // The test is for this one privilege, not for some access to `direito`; when it is held, no
    // dialog is created.
    if (host.getPermissoes(direito).Has(privilegio)) return host.Usuario();
    TfrSegurancaSoVek* dialogo = Create<TfrSegurancaSoVek>(&owner, std::string(direito), privilegio);
    dialogo->edUsuario->SetText(std::string(usuarioProposto));
    return TfrConfirmacaoSenha::Confirma(owner, dialogo);
}

bool TUsuarioMGR::ShowSegurancaProcesso(TfrSimples_VEK& owner) { return TfrSeguranca::Autoriza(owner).has_value(); }

}  // namespace pm
