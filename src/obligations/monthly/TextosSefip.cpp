#include "obligations/monthly/TextosSefip.h"

#include <charconv>

#include "platform/core/Texts.h"

namespace pm {

std::string TextoSefip(std::span<const TTextoSefip> lista, const DbValue& valor) {
    if (lista.empty()) return {};
    const std::string texto = std::string(Trim(valor.AsString()));
    if (texto.empty()) return lista.front().texto;
    int codigo = 0;
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), codigo);
    if (erro != std::errc() || fim != texto.data() + texto.size()) return texto;
    for (const TTextoSefip& t : lista)
        if (t.codigo == codigo) return t.texto;
    // a code no list knows is shown as it is stored
    return texto;
}

std::vector<int64_t> CodigosSefip(std::span<const TTextoSefip> lista, std::string_view texto) {
    const std::string procurado = ToUpper(RemoveAccents(Trim(texto)));
    std::vector<int64_t> codigos;
    for (const TTextoSefip& t : lista)
        if (ToUpper(RemoveAccents(t.texto)).find(procurado) != std::string::npos) codigos.push_back(t.codigo);
    return codigos;
}

}  // namespace pm
