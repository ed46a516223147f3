/*
 * Builds the full text of an e-mail for one recipient as a single string. MontaMensagemMime checks
 * the addresses and one-line texts first, then writes the headers, then the body. Without
 * attachments the quoted-printable text follows the headers directly; with them it becomes the
 * first part of a multipart body, and each file follows in base64. The helpers keep no state, and
 * a failure throws Error, so no partial message is returned.
 */
#include "platform/veklink/MensagemMime.h"

#include <openssl/rand.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "platform/core/Error.h"
#include "platform/veklink/Base64.h"

namespace pm {

namespace {

constexpr const char* kCrLf = "\r\n";

// Base64 in lines of 76 characters.
std::string Base64EmLinhas(std::string_view bytes) {
    const std::string texto = Base64(bytes);
    std::string saida;
    // Two bytes of line end per 76 characters is size / 38, and the 2 covers a short last line:
    // 136 characters reserve 141 and use 140.
    saida.reserve(texto.size() + texto.size() / 38 + 2);
    for (size_t i = 0; i < texto.size(); i += 76) saida.append(texto, i, 76).append(kCrLf);
    return saida;
}

// Control characters also give false, so a text with a tab or line break takes the encoded form in
// the callers.
bool Ascii(std::string_view texto) {
    for (unsigned char c : texto)
        if (c >= 0x80 || c < 0x20) return false;
    return true;
}

// Quoted-printable of a UTF-8 text (RFC 2045), line breaks as CRLF, lines at most 76 long.
std::string QuotedPrintable(std::string_view texto) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string saida, linha;
    // A soft break ends the line with "=", which the reader removes together with the line end; a
    // hard one is a line break of the text itself.
    auto quebra = [&](bool suave) {
        saida += linha;
        if (suave) saida += '=';
        saida += kCrLf;
        linha.clear();
    };
    for (size_t i = 0; i < texto.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(texto[i]);
        // Only "\n" makes a break, so "\r\n" and "\n" give the same output.
        if (c == '\r') continue;
        if (c == '\n') {
            // a space or tab at a line's end would be lost in transit
            if (!linha.empty() && (linha.back() == ' ' || linha.back() == '\t')) {
                const char ultimo = linha.back();
                linha.pop_back();
                linha += '=';
                linha += kHex[ultimo >> 4];
                linha += kHex[ultimo & 15];
            }
            quebra(false);
            continue;
        }
        std::string pedaco;
        // "=" opens an escape and so must itself be escaped; "é" is two bytes and becomes
        // "=C3=A9".
        if ((c >= 33 && c <= 126 && c != '=') || c == ' ' || c == '\t') {
            pedaco = static_cast<char>(c);
        } else {
            pedaco = {'=', kHex[c >> 4], kHex[c & 15]};
        }
        // The limit of 75 leaves room for the soft break's "=". An escape is measured whole and
        // never split: at 73 characters, "=C3" would make 76, so it starts the next line.
        if (linha.size() + pedaco.size() > 75) quebra(true);
        // a line that would start with "." is read by SMTP servers as the end marker's kin
        if (linha.empty() && pedaco == ".") pedaco = "=2E";
        linha += pedaco;
    }
    if (!linha.empty() && (linha.back() == ' ' || linha.back() == '\t')) linha += "=";
    saida += linha;
    // A text that already ended in a line break gets no second one; either way a boundary that
    // follows starts on its own line.
    if (!linha.empty()) saida += kCrLf;
    return saida;
}

std::string LeArquivo(const std::filesystem::path& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    if (!in) throw Error("não foi possível ler o anexo " + arquivo.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Gives "=_pm_" and 24 hex digits, 29 characters in all. "=_" cannot occur in quoted-printable,
// where "=" comes before a hex digit or a line end, nor in base64, so no encoded part can contain
// the boundary.
std::string FronteiraMime() {
    unsigned char bytes[12];
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw Error("não foi possível montar a mensagem");
    std::string texto = "=_pm_";
    static constexpr char kHex[] = "0123456789abcdef";
    for (unsigned char b : bytes) {
        texto += kHex[b >> 4];
        texto += kHex[b & 15];
    }
    return texto;
}

// The file name parameter: plain when ASCII without quotes, else RFC 2231's UTF-8 form.
std::string ParametroNome(const std::string& parametro, std::string_view nome) {
    // A quote or backslash would need escaping inside the quoted form, so such names take the
    // percent form below.
    if (Ascii(nome) && nome.find_first_of("\"\\") == std::string_view::npos)
        return parametro + "=\"" + std::string(nome) + "\"";
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string saida = parametro + "*=UTF-8''";
    // Bytes are encoded one by one: "ação.txt" becomes "a%C3%A7%C3%A3o.txt". Line breaks are
    // encoded too and cannot end the header.
    for (unsigned char c : nome) {
        if (std::isalnum(c) || c == '.' || c == '-' || c == '_') {
            saida += static_cast<char>(c);
        } else {
            saida += '%';
            saida += kHex[c >> 4];
            saida += kHex[c & 15];
        }
    }
    return saida;
}

}  // namespace

bool EnderecoEmailValido(std::string_view endereco) {
    if (endereco.empty() || endereco.size() > 254) return false;
    const size_t arroba = endereco.find('@');
    if (arroba == 0 || arroba == std::string_view::npos || arroba + 1 >= endereco.size() ||
        endereco.find('@', arroba + 1) != std::string_view::npos)
        return false;
    // Refusing everything up to the space also refuses CR and LF, so an accepted address cannot
    // start a new header line; bytes outside ASCII are refused too.
    for (unsigned char c : endereco)
        if (c <= ' ' || c >= 0x7f || c == '<' || c == '>' || c == ',' || c == ';' || c == '"' || c == '(' || c == ')')
            return false;
    return endereco.substr(arroba + 1).find('.') != std::string_view::npos;
}

std::string CabecalhoCodificado(std::string_view texto) {
    if (Ascii(texto)) return std::string(texto);
    // 75 characters hold "=?UTF-8?B?" + "?=" and 63 of base64: 45 bytes of text at most
    constexpr size_t kBytesPorPalavra = 45;
    std::string saida;
    size_t i = 0;
    while (i < texto.size()) {
        // If a two-byte character fills bytes 44 and 45, the cut at 45 falls inside it and moves
        // back to 44; the next word then starts with the whole character.
        size_t fim = std::min(texto.size(), i + kBytesPorPalavra);
        // back to the start of a character
        while (fim < texto.size() && fim > i && (static_cast<unsigned char>(texto[fim]) & 0xC0) == 0x80) --fim;
        // The line end and space fold the header; readers drop the blank between two encoded
        // words, so the text joins up again.
        if (!saida.empty()) saida += "\r\n ";
        saida += "=?UTF-8?B?" + Base64(texto.substr(i, fim - i)) + "?=";
        i = fim;
    }
    return saida;
}

std::string MontaMensagemMime(const TMensagemEmail& mensagem, std::string_view remetente, std::string_view nomeRemetente,
                              std::string_view destinatario, std::string_view data, std::string_view id) {
    if (!EnderecoEmailValido(remetente)) throw Error("endereço do remetente inválido: " + std::string(remetente));
    if (!EnderecoEmailValido(destinatario)) throw Error("endereço de e-mail inválido: " + std::string(destinatario));
    // Tested before encoding, because CabecalhoCodificado would hide a line break inside a base64
    // word instead of refusing it. `data` and `id` are written as given, so the caller must pass
    // single-line values.
    for (std::string_view t : {std::string_view(mensagem.assunto), nomeRemetente})
        if (t.find_first_of("\r\n") != std::string_view::npos) throw Error("o assunto e o nome do remetente ocupam uma linha só");
    std::string m;
    m += "From: ";
    if (!nomeRemetente.empty()) m += CabecalhoCodificado(nomeRemetente) + " ";
    m += "<" + std::string(remetente) + ">" + kCrLf;
    m += "To: <" + std::string(destinatario) + ">" + kCrLf;
    m += "Subject: " + CabecalhoCodificado(mensagem.assunto) + kCrLf;
    m += "Date: " + std::string(data) + kCrLf;
    m += "Message-ID: <" + std::string(id) + "@" + std::string(remetente.substr(remetente.find('@') + 1)) + ">" + kCrLf;
    m += "MIME-Version: 1.0";
    m += kCrLf;
    // Carries its own part headers and the blank line after them, so the same string serves as the
    // end of a simple message or as the first part.
    const std::string texto = "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n" +
                              QuotedPrintable(mensagem.corpo);
    if (mensagem.anexos.empty()) return m + texto;
    const std::string fronteira = FronteiraMime();
    m += "Content-Type: multipart/mixed; boundary=\"" + fronteira + "\"" + kCrLf + kCrLf;
    m += "--" + fronteira + kCrLf + texto;
    for (const TAnexoEmail& anexo : mensagem.anexos) {
        const std::string nome = anexo.nome.empty() ? anexo.arquivo.filename().string() : anexo.nome;
        // The type is written outside quotes, where these characters would end the line or begin
        // another parameter.
        if (anexo.tipo.find_first_of("\r\n\";") != std::string::npos) throw Error("tipo de anexo inválido");
        m += "--" + fronteira + kCrLf;
        m += "Content-Type: " + anexo.tipo + "; " + ParametroNome("name", nome) + kCrLf;
        m += "Content-Transfer-Encoding: base64";
        m += kCrLf;
        m += "Content-Disposition: attachment; " + ParametroNome("filename", nome) + kCrLf + kCrLf;
        // Content given in memory wins over the file, even when it is empty; the file is then not
        // read.
        m += Base64EmLinhas(anexo.conteudo ? *anexo.conteudo : LeArquivo(anexo.arquivo));
    }
    // The trailing "--" marks the last boundary; without it a reader cannot tell that the message
    // is complete.
    m += "--" + fronteira + "--" + kCrLf;
    return m;
}

}  // namespace pm
