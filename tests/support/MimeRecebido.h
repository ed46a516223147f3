#pragma once
#include <string>

namespace pm::test {

// An e-mail as a mail reader shows it, read from the text a test server received.

// The bytes of a base64 text (line breaks ignored).
std::string DeBase64(std::string texto);
// The header's value with its encoded words decoded; empty when the message has no such header.
// `mensagem` starts with a line break before its first header.
std::string CabecalhoMime(const std::string& mensagem, const std::string& nome);
// The decoded content of the part whose headers name `arquivo`; empty when there is none.
std::string AnexoMime(const std::string& mensagem, const std::string& arquivo);
// The plain text of the message, its quoted-printable undone; line breaks stay CRLF.
std::string TextoMime(const std::string& mensagem);

}  // namespace pm::test
