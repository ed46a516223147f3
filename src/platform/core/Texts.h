#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace pm {

// Texts of the system are UTF-8. The case and accent functions know ASCII and the Latin-1
// letters (á, ã, ç, É, ü ...), which covers Portuguese; other characters and bytes that are not
// valid UTF-8 pass through unchanged.
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
// "Ação Émile" -> "Acao Emile", for files and portals that accept plain ASCII letters only.
std::string RemoveAccents(std::string_view text);
// Characters (code points), not bytes: what a fixed-width field or a screen column counts.
size_t Utf8Length(std::string_view text);
// Padded with `fill` to `width` characters; a longer text is returned whole.
std::string PadLeft(std::string_view text, size_t width, char fill = ' ');
std::string PadRight(std::string_view text, size_t width, char fill = ' ');
std::string_view Trim(std::string_view text);
std::string OnlyDigits(std::string_view text);

// Whether the text holds a control character: C0 (tab, line breaks ...), DEL or C1 (U+0080 to U+009F).
bool HasControlCharacters(std::string_view text);
// The text with each run of control characters replaced by `replacement`, and each byte that is not
// UTF-8 by "?": a text that came from outside (a server's answer, a person's name in a file name)
// as a message, a log line or the audit may hold it.
std::string WithoutControlCharacters(std::string_view text, std::string_view replacement = " ");
// Every occurrence of `from` (not empty) replaced by `to`, left to right; `to` is not searched again.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
// The longest start of `text` of at most `bytes` bytes that does not cut a character in two.
std::string_view Utf8Prefix(std::string_view text, size_t bytes);

// A count and its noun, singular for exactly one: "1 dependente", "0 dependentes", "2 dependentes".
std::string Quantidade(long long count, std::string_view singular, std::string_view plural);

// A stored message as the dialogs and captions show it: every "^" is dropped and "#SISTEMA#"
// becomes `productName`, written as given. A "^" marks a capital that a stored text keeps
// ("Contrato ^Verde e ^Amarelo", "e^Social"); the stored texts already carry their capitals, so
// the display keeps every letter as written: acronyms without a caret ("tabela de INSS") stay
// readable instead of being lower-cased.
std::string RenderMessage(std::string_view stored, std::string_view productName);

// Part of a caption that names a record: code + " - ^" + name, every blank inside the (trimmed)
// name written as " ^", so that RenderMessage shows the name exactly as stored.
std::string CaptionPart(std::string_view code, std::string_view name);

}  // namespace pm
