#include "platform/veklink/Base64.h"

#include <openssl/evp.h>

namespace pm {

std::string Base64(std::string_view bytes) {
    std::string saida(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(saida.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    saida.resize(static_cast<size_t>(n));
    return saida;
}

std::optional<std::string> DeBase64(std::string_view entrada) {
    std::string texto;
    texto.reserve(entrada.size());
    for (const char c : entrada) {
        if (c != '\n' && c != '\r' && c != ' ' && c != '\t') texto += c;
    }
    if (texto.empty() || texto.size() % 4 != 0) return std::nullopt;
    std::string saida(3 * texto.size() / 4, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(saida.data()),
                                  reinterpret_cast<const unsigned char*>(texto.data()), static_cast<int>(texto.size()));
    if (n < 0) return std::nullopt;
    size_t tamanho = static_cast<size_t>(n);
    for (size_t i = texto.size(); i > 0 && texto[i - 1] == '='; --i) --tamanho;  // padding decodes as zeros
    saida.resize(tamanho);
    return saida;
}

}  // namespace pm
