/*
 * Reads the users and companies offered at log-in and checks a choice against them.
 * ReadAccessChoices fills the lists in one read transaction; Check and the lookups then work on
 * those lists alone, without going back to the database.
 */
#include "app/desktop/TAccessChoices.h"

#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "platform/db/DbRows.h"

namespace pm {

// The pointer leads into `users` and holds only while that list is neither changed nor destroyed.
const TUsuario* TAccessChoices::User(int code) const {
    for (const TUsuario& user : users) {
        if (user.codigo == code) return &user;
    }
    return nullptr;
}

const TCompanyChoice* TAccessChoices::Company(int code) const {
    for (const TCompanyChoice& company : companies) {
        if (company.code == code) return &company;
    }
    return nullptr;
}

// Reports the first problem found, in the order user, company, competence.
std::optional<std::string> TAccessChoices::Check(int user, int company, int yyyymm) const {
    if (User(user) == nullptr) return "O usuário " + std::to_string(user) + " não existe ou está inativo.";
    if (company == 0 && !companies.empty()) return std::string("Escolha a empresa.");
    if (company != 0 && Company(company) == nullptr) return "A empresa " + std::to_string(company) + " não está cadastrada.";
    // 202403 splits into year 2024 and month 3; 202413 gives month 13 and is refused, as is 0.
    const int month = yyyymm % 100;
    const int year = yyyymm / 100;
    if (month < 1 || month > 12 || year < 1900 || year > 9999) return std::string("Informe a competência (MM/AAAA).");
    return std::nullopt;
}

TAccessChoices ReadAccessChoices(DbContext& db, std::string_view workstationUser) {
    TAccessChoices choices;
    Transaction read(db.Connection(), DbContext::ReadOptions());
    // A database without the table is read as one without users.
    if (db.Schema().FindTable("TUSUARIOS") != nullptr) {
        for (const DbRow& row : read.Query("select BDCODUSU, BDNOMUSU, BDADMINISTRADOR from TUSUARIOS "
                                           "where BDATIVO = 'TRUE' order by BDNOMUSU, BDCODUSU").rows) {
            choices.users.push_back(TUsuario{row[0].AsInt32(), row[1].AsString(), row[2].AsFlag()});
        }
    }
    choices.storedUsers = !choices.users.empty();
    if (choices.users.empty()) {
        choices.users.push_back(TUsuario{0, workstationUser.empty() ? "Administrador" : std::string(workstationUser), true});
    }
    if (db.Schema().FindTable("TEMPRESAS") != nullptr && db.Schema().FindTable("TEMPRESAS_REF") != nullptr) {
        // The subquery takes the name from the row with the highest BDREFEMP; a company with no
        // such row gives null, kept as an empty name.
        for (const DbRow& row : read.Query("select e.BDCODEMP, (select first 1 r.BDNOMEMP from TEMPRESAS_REF r "
                                           "where r.BDCODEMP = e.BDCODEMP order by r.BDREFEMP desc) "
                                           "from TEMPRESAS e where e.BDEXCLUIR_QDO is null order by e.BDCODEMP").rows) {
            choices.companies.push_back(TCompanyChoice{row[0].AsInt32(), row[1].IsNull() ? std::string() : row[1].AsString()});
        }
    }
    read.Commit();
    return choices;
}

}  // namespace pm
