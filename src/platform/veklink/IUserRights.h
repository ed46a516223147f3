#pragma once
#include <string>
#include <string_view>

#include "platform/veklink/TPermissoes.h"

namespace pm {

// The logged-in user.
struct TUsuario {
    int codigo = 0;
    std::string nome;
    bool administrador = false;
};

// The user rights of the installation: the privileges of a user on a screen (its registered class
// name) or on a named right ("rhLancamentoSituacaoColaborador"), for one company. Names compare
// without regard to case. An administrator holds every privilege everywhere.
class IUserRights {
public:
    virtual ~IUserRights() = default;
    virtual TPermissoes getPermissoes(const TUsuario& user, std::string_view right, int company) const = 0;
};

}  // namespace pm
