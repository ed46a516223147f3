#pragma once
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace pm {

// What a user may do on a screen or under a named right; bit values as the suite stores them.
enum class TPrivilegio : uint32_t {
    Inclusao = 1,
    Alteracao = 2,
    Exclusao = 4,
    Consulta = 8,
    Impressao = 16,
    Execucao = 32,
};

class TPermissoes {
public:
    constexpr TPermissoes() = default;
    constexpr explicit TPermissoes(uint32_t bits) : bits_(bits) {}
    constexpr TPermissoes(std::initializer_list<TPrivilegio> privileges) {
        for (TPrivilegio p : privileges) bits_ |= static_cast<uint32_t>(p);
    }
    static constexpr TPermissoes Nenhuma() { return TPermissoes(); }
    static constexpr TPermissoes Todas() { return TPermissoes(63u); }

    constexpr uint32_t Bits() const { return bits_; }
    constexpr bool Has(TPrivilegio privilege) const { return (bits_ & static_cast<uint32_t>(privilege)) != 0; }
    constexpr bool Inclui() const { return Has(TPrivilegio::Inclusao); }
    constexpr bool Altera() const { return Has(TPrivilegio::Alteracao); }
    constexpr bool Exclui() const { return Has(TPrivilegio::Exclusao); }
    constexpr bool Consulta() const { return Has(TPrivilegio::Consulta); }
    constexpr bool Imprime() const { return Has(TPrivilegio::Impressao); }
    constexpr bool Executa() const { return Has(TPrivilegio::Execucao); }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr bool operator==(const TPermissoes&) const = default;

private:
    uint32_t bits_ = 0;
};

// The privileges as a person writes them: a letter each, in any order ("c" consultar, "i" incluir,
// "a" alterar, "e" excluir, "p" imprimir, "x" executar; "ca" consults and alters), or "todos";
// nullopt for any other text (an unknown letter, a letter twice, nothing).
std::optional<TPermissoes> PermissoesDoTexto(std::string_view text);
// The privileges as PermissoesDoTexto reads them, in that letter order ("" for none).
std::string TextoPermissoes(TPermissoes permissions);
// The privileges in words: "consultar, alterar" ("nenhum" for none).
std::string NomesPermissoes(TPermissoes permissions);
// What PermissoesDoTexto accepts, for a command's help and its refusal.
extern const char* const kSintaxePermissoes;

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
