/*
 * Converts privilege sets to and from text by way of one table, which the parser and both writers
 * walk, so that what is written can be read back.
 */
#include "platform/veklink/TPermissoes.h"

#include <algorithm>

#include "platform/core/Texts.h"

namespace pm {

namespace {

struct TLetraPrivilegio {
    char letra;
    const char* nome;
    TPrivilegio privilegio;
};
// The order here is the order of output, not that of the bit values. Each letter must be unique,
// since the search stops at the first match.
constexpr TLetraPrivilegio kLetras[] = {
    {'c', "consultar", TPrivilegio::Consulta}, {'i', "incluir", TPrivilegio::Inclusao},
    {'a', "alterar", TPrivilegio::Alteracao},  {'e', "excluir", TPrivilegio::Exclusao},
    {'p', "imprimir", TPrivilegio::Impressao}, {'x', "executar", TPrivilegio::Execucao},
};

}  // namespace

std::optional<TPermissoes> PermissoesDoTexto(std::string_view text) {
    const std::string wanted = ToLower(Trim(text));
    if (wanted == "todos") return TPermissoes::Todas();
    if (wanted.empty()) return std::nullopt;
    uint32_t bits = 0;
    for (char c : wanted) {
        const auto* found = std::find_if(std::begin(kLetras), std::end(kLetras), [c](const auto& l) { return l.letra == c; });
        if (found == std::end(kLetras)) return std::nullopt;
        const auto bit = static_cast<uint32_t>(found->privilegio);
        if ((bits & bit) != 0) return std::nullopt;
        bits |= bit;
    }
    return TPermissoes(bits);
}

std::string TextoPermissoes(TPermissoes permissions) {
    std::string text;
    for (const auto& l : kLetras) {
        if (permissions.Has(l.privilegio)) text += l.letra;
    }
    return text;
}

std::string NomesPermissoes(TPermissoes permissions) {
    std::string text;
    for (const auto& l : kLetras) {
        if (permissions.Has(l.privilegio)) text += std::string(text.empty() ? "" : ", ") + l.nome;
    }
    return text.empty() ? "nenhum" : text;
}

const char* const kSintaxePermissoes =
    "letras de c (consultar), i (incluir), a (alterar), e (excluir), p (imprimir) e x (executar), "
    "por exemplo ca; ou todos";

}  // namespace pm
