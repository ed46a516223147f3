#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace pm {

// The encodings of the text files the module reads. Files come from the portals (UTF-8) and from
// spreadsheets and older systems saved on Windows (Windows-1252, or ISO-8859-1); text in any
// other encoding (UTF-16, EBCDIC...) is refused, never guessed.
enum class TCodificacaoTexto { Utf8, Windows1252, Latin1 };

// The encoding in the user's words, for the messages ("UTF-8", "Windows-1252 (ANSI)",
// "ISO-8859-1 (Latin-1)").
std::string_view NomeCodificacao(TCodificacaoTexto codificacao);

// The first byte of `texto` that is not text in `codificacao`: the start of an invalid UTF-8
// sequence (overlong forms, surrogates and code points past U+10FFFF included), one of the five
// bytes Windows-1252 leaves undefined (0x81 0x8D 0x8F 0x90 0x9D); ISO-8859-1 has none. Nothing
// when the whole text is valid.
std::optional<size_t> ByteInvalido(std::string_view texto, TCodificacaoTexto codificacao);

// `texto` (valid in `codificacao`, see ByteInvalido: a byte that is not is a program fault and
// throws Error) as UTF-8.
std::string ParaUtf8(std::string_view texto, TCodificacaoTexto codificacao);

}  // namespace pm
