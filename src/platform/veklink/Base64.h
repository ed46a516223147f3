#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace pm {

// Standard base64 (RFC 4648, with padding) of bytes held in a string.
std::string Base64(std::string_view bytes);
// The bytes of a base64 text; line breaks and blanks between its groups are ignored (a PFX
// pasted from a file carries them); nullopt when it is not base64.
std::optional<std::string> DeBase64(std::string_view texto);

}  // namespace pm
