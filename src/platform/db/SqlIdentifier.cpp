/*
 * Checks and normalises names before they become part of SQL text. CheckedIdentifier turns the
 * yes-or-no test into an Error, while the comparison and upper-casing helpers share one ASCII
 * conversion and do no checking themselves.
 */
#include "platform/db/SqlIdentifier.h"

#include <cctype>

#include "platform/core/Error.h"

namespace pm {

namespace {
constexpr size_t kMaxIdentifierLength = 31;

// identifiers are plain ASCII: no locale is asked (it is slow and may change other bytes)
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

bool IsPlainIdentifier(std::string_view name) {
    if (name.empty() || name.size() > kMaxIdentifierLength) return false;
    if (!std::isalpha(static_cast<unsigned char>(name.front()))) return false;
    for (char c : name) {
        // The cast is needed because passing a negative char to the character functions is
        // undefined.
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$')) return false;
    }
    return true;
}

// The returned view points at the caller's characters and must not outlive them.
std::string_view CheckedIdentifier(std::string_view name) {
    if (!IsPlainIdentifier(name)) throw Error("nome de tabela ou coluna inválido: \"" + std::string(name) + "\"");
    return name;
}

bool SameIdentifier(std::string_view a, std::string_view b) {
    // Equal lengths also keep the index within b.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != Upper(b[i])) return false;
    return true;
}

std::string UpperIdentifier(std::string_view name) {
    std::string result(name);
    for (char& c : result) c = Upper(c);
    return result;
}

}  // namespace pm
