#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/desktop/TCompanyChoice.h"
#include "platform/veklink/IUserRights.h"

namespace pm {

class DbContext;

// Who may work at this desktop and on which companies: the active users of the installation and
// the companies of the database (those not marked for deletion), with the name of their latest
// competence.
struct TAccessChoices {
    std::vector<TUsuario> users;
    // The users are the installation's own (each logs in with a password), not the person of the
    // workstation standing in for an installation that keeps none.
    bool storedUsers = false;
    std::vector<TCompanyChoice> companies;

    const TUsuario* User(int code) const;
    const TCompanyChoice* Company(int code) const;
    // What is wrong with the choice of a user, a company (0: none, allowed only while the
    // database has none) and a competence YYYYMM; nullopt when it can be used.
    std::optional<std::string> Check(int user, int company, int yyyymm) const;
};

// An installation that keeps no users yet has one: the person logged on to this workstation
// (`workstationUser`), who holds every right, as the owner of the database does.
TAccessChoices ReadAccessChoices(DbContext& db, std::string_view workstationUser);

}  // namespace pm
