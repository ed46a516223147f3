#pragma once
#include <iosfwd>
#include <string>

#include "platform/db/ConnectionSettings.h"

namespace pm {
class TClassRegistry;
}

namespace pm::cli {

// `paymodule user grant CODE CLASS [RIGHTS] [--company N]`, `user revoke CODE CLASS [--company N]`
// and `user list`: what each user may open and do. CLASS is a class the module registers;
// RIGHTS as PermissoesDoTexto reads them (all when not given); company 0 is every company
// without a grant of its own. The list shows each user with his flags and grants, never his
// password.
void UserGrant(const ConnectionSettings& settings, const TClassRegistry& classes, int code, const std::string& className,
               const std::string& rights, int company, std::ostream& out);
void UserRevoke(const ConnectionSettings& settings, const TClassRegistry& classes, int code, const std::string& className,
                int company, std::ostream& out);
void UserList(const ConnectionSettings& settings, const TClassRegistry& classes, std::ostream& out);

}  // namespace pm::cli
