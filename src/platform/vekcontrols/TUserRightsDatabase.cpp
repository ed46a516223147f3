/*
 * Answers what a user may do on a right for a company, and keeps the users and grants behind that
 * answer in TUSUARIOS and TUSUARIOS_PERMISSOES. Queries go through Read and changes through Write,
 * each in a transaction of its own, and nothing is cached between calls. kColunas ties the flag
 * columns to the privilege bits; the select lists, the row decoding and Grant all loop over it, so
 * they stay in step. Right names pass through RightKey when written and when looked up alike.
 */
#include "platform/vekcontrols/TUserRightsDatabase.h"

#include <string>

#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/db/UnitOfWork.h"

namespace pm {

namespace {

// The flag column of each privilege.
struct TColunaPrivilegio {
    const char* coluna;
    TPrivilegio privilegio;
};
// A privilege left out of this table would be neither read nor stored.
constexpr std::array<TColunaPrivilegio, 6> kColunas{{
    {"BDINCLUSAO", TPrivilegio::Inclusao},
    {"BDALTERACAO", TPrivilegio::Alteracao},
    {"BDEXCLUSAO", TPrivilegio::Exclusao},
    {"BDCONSULTA", TPrivilegio::Consulta},
    {"BDIMPRESSAO", TPrivilegio::Impressao},
    {"BDEXECUCAO", TPrivilegio::Execucao},
}};

// Names of screens and rights compare without regard to case: they are kept in upper case.
std::string RightKey(std::string_view right) {
    // The trim comes before the empty test, so a name made of blanks is refused too.
    std::string key = ToUpper(Trim(right));
    if (key.empty()) throw Error("Direito de usuário sem nome");
    return key;
}

// The rows are held in a DbRows of their own before the commit, so callers use them after the
// transaction has ended.
DbRows Read(DbContext& db, std::string_view sql, const DbParams& params) {
    Transaction reading(db.Connection(), DbContext::ReadOptions());
    DbRows rows = reading.Query(sql, params);
    reading.Commit();
    return rows;
}

// The rows the statement changed.
uint64_t Write(DbContext& db, std::string_view sql, const DbParams& params) {
    UnitOfWork writing(db);
    const uint64_t changed = writing.Execute(sql, params);
    // Reached only when Execute returned; its exception skips the commit and goes to the caller.
    writing.Commit();
    return changed;
}

// The privilege columns, ", " between them.
std::string PrivilegeColumns() {
    std::string columns;
    for (const auto& c : kColunas) columns += std::string(columns.empty() ? "" : ", ") + c.coluna;
    return columns;
}

// Ors together the bits of the columns that are set: BDINCLUSAO and BDCONSULTA on give Inclusao |
// Consulta. The query must have selected PrivilegeColumns().
TPermissoes PermissoesDaLinha(const DbRows& rows, size_t row) {
    uint32_t bits = 0;
    for (const auto& c : kColunas) {
        if (rows.At(row, c.coluna).AsFlag()) bits |= static_cast<uint32_t>(c.privilegio);
    }
    return TPermissoes(bits);
}

TUsuarioCadastrado UsuarioDaLinha(const DbRows& rows, size_t row) {
    return {TUsuario{static_cast<int>(rows.At(row, "BDCODUSU").AsInt64()), rows.At(row, "BDNOMUSU").AsString(),
                     rows.At(row, "BDADMINISTRADOR").AsFlag()},
            rows.At(row, "BDATIVO").AsFlag()};
}

// Callers append their own where or order by, starting with a blank.
constexpr const char* kSelectUsuarios = "select BDCODUSU, BDNOMUSU, BDADMINISTRADOR, BDATIVO from TUSUARIOS";

}  // namespace

std::string NomeUsuarioValido(std::string_view nome) {
    const std::string_view limpo = Trim(nome);
    if (limpo.empty()) throw Error("Informe o nome do usuário.");
    if (HasControlCharacters(limpo))
        throw Error("O nome do usuário não pode ter caracteres de controle (tabulação, quebra de linha ...).");
    // Counted in characters, not bytes: sixty "ã" take 120 bytes in UTF-8 and still pass.
    if (Utf8Length(limpo) > kTamanhoMaximoNomeUsuario)
        throw Error("O nome do usuário deve ter no máximo " + std::to_string(kTamanhoMaximoNomeUsuario) + " caracteres.");
    return std::string(limpo);
}

TPermissoes TUserRightsDatabase::getPermissoes(const TUsuario& user, std::string_view right, int company) const {
    if (user.administrador) return TPermissoes::Todas();
    const DbRows users = Read(*db_, "select BDADMINISTRADOR, BDATIVO from TUSUARIOS where BDCODUSU = ?", {user.codigo});
    if (users.rows.empty() || !users.At(0, "BDATIVO").AsFlag()) return TPermissoes::Nenhuma();
    if (users.At(0, "BDADMINISTRADOR").AsFlag()) return TPermissoes::Todas();

    // The company's own grant first, else the one for every company.
    const DbRows grants = Read(*db_,
                               "select first 1 " + PrivilegeColumns() +
                                   " from TUSUARIOS_PERMISSOES where BDCODUSU = ? and BDRECURSO = ? and BDCODEMP in (?, 0) "
                                   "order by BDCODEMP desc",
                               {user.codigo, RightKey(right), company});
    // At most one row comes back. For company 3 the rows of 3 and 0 sort in that order and the
    // first wins; they are not merged, so a row of 3 with every flag off hides what the row of 0
    // gives.
    if (grants.rows.empty()) return TPermissoes::Nenhuma();
    return PermissoesDaLinha(grants, 0);
}

std::optional<TUsuario> TUserRightsDatabase::Usuario(int code) const {
    const auto user = Cadastro(code);
    // Unknown and inactive look the same to the caller; Cadastro tells them apart.
    if (!user || !user->ativo) return std::nullopt;
    return user->usuario;
}

void TUserRightsDatabase::SalvaUsuario(const TUsuario& user, bool ativo) {
    if (user.codigo <= 0) throw Error("Código de usuário inválido: " + std::to_string(user.codigo));
    // An existing row is overwritten whole, the active flag included: saving an inactive user
    // without passing `ativo` makes him active again.
    Write(*db_,
          "update or insert into TUSUARIOS (BDCODUSU, BDNOMUSU, BDADMINISTRADOR, BDATIVO) values (?, ?, ?, ?) "
          "matching (BDCODUSU)",
          {user.codigo, NomeUsuarioValido(user.nome), user.administrador, ativo});
}

void TUserRightsDatabase::Grant(int userCode, std::string_view right, int company, TPermissoes permissions) {
    std::string columns;
    std::string marks;
    DbParams values{userCode, RightKey(right), company};
    for (const auto& c : kColunas) {
        columns += std::string(", ") + c.coluna;
        marks += ", ?";
        // Flags not held are written as false, so an earlier privilege is replaced and does not
        // linger. Column, mark and value must grow together in this loop.
        values.emplace_back(permissions.Has(c.privilegio));
    }
    // An empty set still stores a row, which for a single company hides the grant of company 0;
    // Revoke is what removes the row.
    Write(*db_,
          "update or insert into TUSUARIOS_PERMISSOES (BDCODUSU, BDRECURSO, BDCODEMP" + columns + ") values (?, ?, ?" +
              marks + ") matching (BDCODUSU, BDRECURSO, BDCODEMP)",
          values);
}

bool TUserRightsDatabase::Revoke(int userCode, std::string_view right, int company) {
    // The company matches exactly: revoking company 3 leaves the row of company 0, which then
    // applies to 3 again.
    return Write(*db_, "delete from TUSUARIOS_PERMISSOES where BDCODUSU = ? and BDRECURSO = ? and BDCODEMP = ?",
                 {userCode, RightKey(right), company}) > 0;
}

std::vector<TUsuarioCadastrado> TUserRightsDatabase::Usuarios() const {
    const DbRows rows = Read(*db_, std::string(kSelectUsuarios) + " order by BDCODUSU", {});
    std::vector<TUsuarioCadastrado> users;
    for (size_t i = 0; i < rows.rows.size(); ++i) users.push_back(UsuarioDaLinha(rows, i));
    return users;
}

std::optional<TUsuarioCadastrado> TUserRightsDatabase::Cadastro(int code) const {
    const DbRows rows = Read(*db_, std::string(kSelectUsuarios) + " where BDCODUSU = ?", {code});
    if (rows.rows.empty()) return std::nullopt;
    return UsuarioDaLinha(rows, 0);
}

std::vector<TConcessao> TUserRightsDatabase::Concessoes() const {
    const DbRows rows = Read(*db_,
                             "select BDCODUSU, BDRECURSO, BDCODEMP, " + PrivilegeColumns() +
                                 " from TUSUARIOS_PERMISSOES order by BDCODUSU, BDRECURSO, BDCODEMP",
                             {});
    std::vector<TConcessao> grants;
    for (size_t i = 0; i < rows.rows.size(); ++i) {
        grants.push_back({static_cast<int>(rows.At(i, "BDCODUSU").AsInt64()), rows.At(i, "BDRECURSO").AsString(),
                          static_cast<int>(rows.At(i, "BDCODEMP").AsInt64()), PermissoesDaLinha(rows, i)});
    }
    return grants;
}

}  // namespace pm
