/*
 * Takes headers, attachments and text out of a received message by searching its raw text, without
 * building a tree of parts. Each reader finds a marker, cuts out the bytes up to the next line
 * break or boundary and decodes them; CabecalhoMime and AnexoMime share DeBase64 for that. The
 * searches are case-sensitive and expect CRLF line ends.
 */
#include "support/MimeRecebido.h"

#include <cctype>

#include <openssl/evp.h>

#include <algorithm>

namespace pm::test {

std::string DeBase64(std::string texto) {
    // EVP_DecodeBlock wants unbroken groups of four characters, so the line breaks go first.
    // "YWI=\r\n" becomes "YWI=", which decodes to 3 bytes and loses one for its padding, leaving
    // "ab".
    texto.erase(std::remove_if(texto.begin(), texto.end(), [](char c) { return c == '\r' || c == '\n'; }), texto.end());
    std::string saida(3 * texto.size() / 4 + 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(saida.data()),
                                  reinterpret_cast<const unsigned char*>(texto.data()), static_cast<int>(texto.size()));
    size_t tamanho = static_cast<size_t>(std::max(n, 0));
    for (size_t i = texto.size(); i > 0 && texto[i - 1] == '='; --i) --tamanho;
    saida.resize(tamanho);
    return saida;
}

std::string CabecalhoMime(const std::string& mensagem, const std::string& nome) {
    // The leading line break keeps the name from matching inside another header or its value.
    const size_t inicio = mensagem.find("\r\n" + nome + ": ");
    if (inicio == std::string::npos) return {};
    size_t fim = inicio + 2;
    std::string bruto;
    for (;;) {  // the header and its folded lines
        const size_t quebra = mensagem.find("\r\n", fim);
        bruto += mensagem.substr(fim, quebra - fim);
        fim = quebra + 2;
        // A line that starts with a space or tab continues the header. Its line break is dropped
        // and the blank stays.
        if (mensagem[fim] != ' ' && mensagem[fim] != '\t') break;
    }
    bruto = bruto.substr(nome.size() + 2);
    std::string texto;
    for (size_t p = 0; p < bruto.size();) {
        // The marker is 10 characters long, hence the 10 added below to reach the base64 text.
        // "=?UTF-8?B?YQ==?= =?UTF-8?B?Yg==?=" gives "ab".
        const size_t palavra = bruto.find("=?UTF-8?B?", p);
        if (palavra == std::string::npos) {
            texto += bruto.substr(p);
            break;
        }
        const size_t fecha = bruto.find("?=", palavra + 10);
        texto += DeBase64(bruto.substr(palavra + 10, fecha - palavra - 10));
        p = fecha + 2;
        // the space between two encoded words is no text
        size_t q = p;
        while (q < bruto.size() && bruto[q] == ' ') ++q;
        if (bruto.compare(q, 10, "=?UTF-8?B?") == 0) p = q;
    }
    return texto;
}

std::string AnexoMime(const std::string& mensagem, const std::string& arquivo) {
    size_t nome = mensagem.find("filename=\"" + arquivo + "\"");
    if (nome == std::string::npos) {
        // A name beyond ASCII comes percent-encoded (RFC 2231).
        std::string codificado;
        static constexpr char kHex[] = "0123456789ABCDEF";
        // Unsigned, so that a byte above 127 gives valid indexes into kHex: 0xC3 becomes "%C3".
        for (unsigned char c : arquivo) {
            if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
                codificado += static_cast<char>(c);
            } else {
                codificado += '%';
                codificado += kHex[c >> 4];
                codificado += kHex[c & 15];
            }
        }
        // The line break at the end keeps a name from matching the start of a longer one.
        nome = mensagem.find("filename*=UTF-8''" + codificado + "\r\n");
    }
    if (nome == std::string::npos) return {};
    const size_t corpo = mensagem.find("\r\n\r\n", nome) + 4;
    // Base64 has no hyphen, so the first match is the boundary. Without one, the rest of the
    // message is taken.
    const size_t fim = mensagem.find("\r\n--", corpo);
    return DeBase64(mensagem.substr(corpo, fim - corpo));
}

std::string TextoMime(const std::string& mensagem) {
    const size_t parte = mensagem.find("Content-Transfer-Encoding: quoted-printable");
    if (parte == std::string::npos) return {};
    const size_t corpo = mensagem.find("\r\n\r\n", parte) + 4;
    // With no boundary after it, the text runs to the end of the message.
    const size_t fim = std::min(mensagem.find("\r\n--", corpo), mensagem.size());
    std::string texto;
    // Clearing bit 0x20 turns lower case into upper case. "=3D" gives 3 * 16 + 13 = 61, the
    // character '='.
    auto hexa = [](char c) { return c <= '9' ? c - '0' : (c & ~0x20) - 'A' + 10; };
    for (size_t i = corpo; i < fim; ++i) {
        if (mensagem[i] != '=' || i + 2 >= mensagem.size()) {
            texto += mensagem[i];
        } else {
            // "=" and a line break is a soft break; else two hexadecimal digits
            if (mensagem.compare(i, 3, "=\r\n") != 0) texto += static_cast<char>(hexa(mensagem[i + 1]) * 16 + hexa(mensagem[i + 2]));
            i += 2;
        }
    }
    return texto;
}

}  // namespace pm::test
