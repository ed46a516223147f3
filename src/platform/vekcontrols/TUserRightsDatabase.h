#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/veklink/IUserRights.h"
#include "platform/veklink/TPermissoes.h"

namespace pm {

class DbContext;

// A user as kept, active or not.
struct TUsuarioCadastrado {
    TUsuario usuario;
    bool ativo = true;
};

// One grant: the privileges of a user on a right (as stored, in upper case) for a company (0:
// every company).
struct TConcessao {
    int usuario = 0;
    std::string direito;
    int empresa = 0;
    TPermissoes permissoes;
};

// The length of TUSUARIOS.BDNOMUSU, in characters.
constexpr size_t kTamanhoMaximoNomeUsuario = 60;

// A user's name as stored, the blanks around it trimmed; Error with the reason for an empty name,
// one longer than kTamanhoMaximoNomeUsuario characters or one with control characters.
std::string NomeUsuarioValido(std::string_view nome);

// The user rights of the installation kept in the database: users (TUSUARIOS, with the
// administrator who holds every right and the inactive user who holds none) and their grants
// (TUSUARIOS_PERMISSOES) per screen class or named right and company, company 0 standing for
// every company without a grant of its own. Read on every question, so a change made on another
// workstation holds at once.
class TUserRightsDatabase : public IUserRights {
public:
    explicit TUserRightsDatabase(DbContext& db) : db_(&db) {}

    TPermissoes getPermissoes(const TUsuario& user, std::string_view right, int company) const override;

    // The active user of a code, as the host logs him in; nullopt when unknown or inactive.
    std::optional<TUsuario> Usuario(int code) const;
    // Writes the user (name, administrator flag, active or not).
    void SalvaUsuario(const TUsuario& user, bool ativo = true);
    // The privileges of a user on a right for a company (0: every company), replacing what he had.
    void Grant(int userCode, std::string_view right, int company, TPermissoes permissions);
    // False when there was no such grant.
    bool Revoke(int userCode, std::string_view right, int company);

    // Every user, active or not, by code; every grant, by user, right and company.
    std::vector<TUsuarioCadastrado> Usuarios() const;
    std::vector<TConcessao> Concessoes() const;
    // The user of a code, active or not; nullopt when unknown.
    std::optional<TUsuarioCadastrado> Cadastro(int code) const;

private:
    DbContext* db_;
};

}  // namespace pm
