#include "platform/vekcontrols/UserRightsDatabase.h"

#include <array>
#include <string>

#include "platform/core/Errors.h"
#include "platform/core/Texts.h"
#include "platform/db/DbColumn.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "platform/db/UnitOfWork.h"

namespace pm {

namespace {

// The flag column of each privilege.
struct TColunaPrivilegio {
    const char* coluna;
    TPrivilegio privilegio;
};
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
    std::string key = ToUpper(Trim(right));
    if (key.empty()) throw Error("Direito de usuário sem nome");
    return key;
}

DbRows Read(DbContext& db, std::string_view sql, const DbParams& params) {
    Transaction reading(db.Connection(), DbContext::ReadOptions());
    DbRows rows = reading.Query(sql, params);
    reading.Commit();
    return rows;
}

void Write(DbContext& db, std::string_view sql, const DbParams& params) {
    UnitOfWork writing(db);
    writing.Execute(sql, params);
    writing.Commit();
}

// C0 controls and DEL, and the C1 controls U+0080 to U+009F ("\xC2\x80" to "\xC2\x9F").
bool TemControle(std::string_view texto) {
    for (size_t i = 0; i < texto.size(); ++i) {
        const auto c = static_cast<unsigned char>(texto[i]);
        if (c < 0x20 || c == 0x7F) return true;
        if (c == 0xC2 && i + 1 < texto.size()) {
            const auto segundo = static_cast<unsigned char>(texto[i + 1]);
            if (segundo >= 0x80 && segundo <= 0x9F) return true;
        }
    }
    return false;
}

}  // namespace

std::string NomeUsuarioValido(std::string_view nome) {
    const std::string_view limpo = Trim(nome);
    if (limpo.empty()) throw Error("Informe o nome do usuário.");
    if (TemControle(limpo))
        throw Error("O nome do usuário não pode ter caracteres de controle (tabulação, quebra de linha ...).");
    if (Utf8Length(limpo) > kTamanhoMaximoNomeUsuario)
        throw Error("O nome do usuário deve ter no máximo " + std::to_string(kTamanhoMaximoNomeUsuario) + " caracteres.");
    return std::string(limpo);
}

TPermissoes TUserRightsDatabase::getPermissoes(const TUsuario& user, std::string_view right, int company) const {
    if (user.administrador) return TPermissoes::Todas();
    const DbRows users = Read(*db_, "select BDADMINISTRADOR, BDATIVO from TUSUARIOS where BDCODUSU = ?", {user.codigo});
    if (users.rows.empty() || !users.At(0, "BDATIVO").AsFlag()) return TPermissoes::Nenhuma();
    if (users.At(0, "BDADMINISTRADOR").AsFlag()) return TPermissoes::Todas();

    std::string columns;
    for (const auto& c : kColunas) columns += std::string(columns.empty() ? "" : ", ") + c.coluna;
    // The company's own grant first, else the one for every company.
    const DbRows grants = Read(*db_,
                               "select first 1 " + columns +
                                   " from TUSUARIOS_PERMISSOES where BDCODUSU = ? and BDRECURSO = ? and BDCODEMP in (?, 0) "
                                   "order by BDCODEMP desc",
                               {user.codigo, RightKey(right), company});
    if (grants.rows.empty()) return TPermissoes::Nenhuma();
    uint32_t bits = 0;
    for (const auto& c : kColunas) {
        if (grants.At(0, c.coluna).AsFlag()) bits |= static_cast<uint32_t>(c.privilegio);
    }
    return TPermissoes(bits);
}

std::optional<TUsuario> TUserRightsDatabase::Usuario(int code) const {
    const DbRows users =
        Read(*db_, "select BDNOMUSU, BDADMINISTRADOR, BDATIVO from TUSUARIOS where BDCODUSU = ?", {code});
    if (users.rows.empty() || !users.At(0, "BDATIVO").AsFlag()) return std::nullopt;
    return TUsuario{code, users.At(0, "BDNOMUSU").AsString(), users.At(0, "BDADMINISTRADOR").AsFlag()};
}

void TUserRightsDatabase::SalvaUsuario(const TUsuario& user, bool ativo) {
    if (user.codigo <= 0) throw Error("Código de usuário inválido: " + std::to_string(user.codigo));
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
        values.emplace_back(permissions.Has(c.privilegio));
    }
    Write(*db_,
          "update or insert into TUSUARIOS_PERMISSOES (BDCODUSU, BDRECURSO, BDCODEMP" + columns + ") values (?, ?, ?" +
              marks + ") matching (BDCODUSU, BDRECURSO, BDCODEMP)",
          values);
}

void TUserRightsDatabase::Revoke(int userCode, std::string_view right, int company) {
    Write(*db_, "delete from TUSUARIOS_PERMISSOES where BDCODUSU = ? and BDRECURSO = ? and BDCODEMP = ?",
          {userCode, RightKey(right), company});
}

}  // namespace pm
