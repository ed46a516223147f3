#pragma once
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/veklink/IUserRights.h"
#include "platform/veklink/TPermissoes.h"

namespace pm {

// Rights kept in memory: for tests and for a host without a rights table. A grant for company 0
// holds for every company that has no grant of its own.
class TUserRightsInMemory : public IUserRights {
public:
    void Grant(int userCode, std::string_view right, int company, TPermissoes permissions);
    void Revoke(int userCode, std::string_view right, int company);
    TPermissoes getPermissoes(const TUsuario& user, std::string_view right, int company) const override;

private:
    std::map<std::tuple<int, std::string, int>, TPermissoes> grants_;
};

}  // namespace pm
