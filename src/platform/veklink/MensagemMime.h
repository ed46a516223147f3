#pragma once
#include <string>
#include <string_view>

#include "platform/veklink/TMensagemEmail.h"

namespace pm {

// The RFC 5322 text of `mensagem` for one recipient: UTF-8 subject and names as encoded words
// (RFC 2047), the text in quoted-printable, each file as a base64 part of a multipart/mixed
// body, lines ended by CRLF. `data` is the Date header's value; `id` the Message-ID's left side.
// Error when an address or a file cannot be used.
std::string MontaMensagemMime(const TMensagemEmail& mensagem, std::string_view remetente, std::string_view nomeRemetente,
                              std::string_view destinatario, std::string_view data, std::string_view id);

// A header text as it may go in a header: itself when plain ASCII, else "=?UTF-8?B?...?=" words
// of at most 75 characters that never split a character.
std::string CabecalhoCodificado(std::string_view texto);

// An address that an SMTP envelope and a header can carry: one "@", no spaces, no control or
// angle characters.
bool EnderecoEmailValido(std::string_view endereco);

}  // namespace pm
