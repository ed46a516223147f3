#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/ConnectionSettings.h"

namespace pm {

// The host's settings file (ConnectionSettings::SettingsFilePath), read and parsed once for
// every part that takes its settings from it: an object of sections, each an object of keys,
//   {"database": {"path": "...", "password": "..."}, "support": {"switches": ["..."]}}
// A file that does not exist reads as empty; a section or key the program does not know is
// ignored and reported by Warnings() (a misspelt key would otherwise silently do nothing). A
// file that is not JSON throws Error naming the file and the line and column where it stops,
// never the text read there (it may be the password); a key of another type throws Error naming
// the file and "section.key", never the value.
class SettingsFile {
public:
    static SettingsFile Read(const std::string& path);
    static SettingsFile Read(const ConnectionSettings::Environment& environment) {
        return Read(ConnectionSettings::SettingsFilePath(environment));
    }

    const std::string& Path() const { return path_; }

    // A key of a section, when the file has it.
    std::optional<std::string> Text(std::string_view section, std::string_view key) const;
    std::optional<int64_t> Integer(std::string_view section, std::string_view key) const;
    // A list of names.
    std::optional<std::vector<std::string>> Names(std::string_view section, std::string_view key) const;

    // One message per section or key of the file that no part of the program reads:
    // "arquivo de configuração <path>: chave desconhecida \"database.pasword\" (ignorada)".
    std::vector<std::string> Warnings() const;

    // "arquivo de configuração <path>: <what>", the start of every message about the file.
    std::string Problem(std::string_view what) const;

private:
    struct Content;
    SettingsFile(std::string path, std::shared_ptr<const Content> content);

    std::string path_;
    std::shared_ptr<const Content> content_;  // null: no file
};

}  // namespace pm
