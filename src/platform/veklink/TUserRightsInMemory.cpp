/*
 * Answers rights queries from a map keyed by user, upper-cased right and company.
 */
#include "platform/veklink/TUserRightsInMemory.h"

#include "platform/core/Texts.h"

namespace pm {

// Replaces an earlier grant under the same key; permissions do not add up.
void TUserRightsInMemory::Grant(int userCode, std::string_view right, int company, TPermissoes permissions) {
    grants_[{userCode, ToUpper(right), company}] = permissions;
}

void TUserRightsInMemory::Revoke(int userCode, std::string_view right, int company) {
    grants_.erase({userCode, ToUpper(right), company});
}

TPermissoes TUserRightsInMemory::getPermissoes(const TUsuario& user, std::string_view right, int company) const {
    if (user.administrador) return TPermissoes::Todas();
    const std::string key = ToUpper(right);
    // The company's own grant wins even when it is empty, so Nenhuma() for company 5 shuts out a
    // company 0 grant.
    if (auto it = grants_.find({user.codigo, key, company}); it != grants_.end()) return it->second;
    if (auto it = grants_.find({user.codigo, key, 0}); it != grants_.end()) return it->second;
    return TPermissoes::Nenhuma();
}

}  // namespace pm
