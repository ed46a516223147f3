/*
 * Builds a migration from a file name and its text, taking the version and the subject from the
 * name, and computes the text's checksum. A name that breaks the pattern is refused before any
 * part of it is used.
 */
#include "platform/db/MigrationScript.h"
#include "platform/core/Error.h"

#include <algorithm>
#include <cstdio>

namespace pm {

namespace {

bool IsDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsSubject(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

}  // namespace

MigrationScript MigrationScript::FromFile(std::string fileName, std::string text) {
    std::string_view name = fileName;
    constexpr std::string_view kExtension = ".sql";
    // The length test comes first: the shortest valid name has 10 characters, which keeps the
    // later indexes and the subject's length in range.
    if (name.size() < 4 + 1 + 1 + kExtension.size() || !name.ends_with(kExtension) || !IsDigits(name.substr(0, 4)) ||
        name[4] != '_' || !IsSubject(name.substr(5, name.size() - 5 - kExtension.size())))
        throw Error("migração com nome inválido: " + fileName + " (use NNNN_assunto.sql)");
    MigrationScript script;
    // Four digits cannot overflow an int; "0001" gives 1.
    script.version = std::stoi(std::string(name.substr(0, 4)));
    script.name = std::string(name.substr(5, name.size() - 5 - kExtension.size()));
    // Moved only now, because the view "name" reads this string's characters.
    script.fileName = std::move(fileName);
    script.text = std::move(text);
    return script;
}

std::string MigrationScript::Checksum() const {
    uint64_t hash = 14695981039346656037ull;
    // Unsigned, so that accented characters' bytes are not sign-extended into the hash.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    // 16 digits, zero-padded, and the terminator; the version table's CHECKSUM column holds
    // exactly 16.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

}  // namespace pm
