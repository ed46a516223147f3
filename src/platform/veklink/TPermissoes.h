#pragma once
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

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

}  // namespace pm
