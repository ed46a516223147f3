#pragma once
#include <optional>
#include <string_view>

#include "platform/veklink/IUserRights.h"

namespace pm {

class TfrSimples_VEK;

// The installation's users as the screens ask for them.
class TUsuarioMGR {
public:
    // The staff-only confirmation of a release: the logged-in user who holds `privilegio` on
    // `direito` confirms it himself; anyone else must have a user who holds it type his login
    // (`usuarioProposto` already typed) and password. The user who confirmed; nullopt when the
    // dialog was cancelled.
    static std::optional<TUsuario> ShowSegurancaSoVek(TfrSimples_VEK& owner, std::string_view usuarioProposto,
                                                      std::string_view direito, TPrivilegio privilegio);
    // The confirmation of a process that removes what many records hold: the logged-in
    // administrator goes on, anyone else needs an administrator's login and password. False when
    // nobody authorised it.
    static bool ShowSegurancaProcesso(TfrSimples_VEK& owner);
};

}  // namespace pm
