#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pm {

class SettingsFile;

// Where and as whom the host connects: an embedded database file (no server) or a server
// database written "host[/port]:/path/file.fdb". The password is never logged nor shown:
// Describe() leaves it out and there is no stream output of the settings.
struct ConnectionSettings {
    static constexpr int kDefaultLockTimeoutSeconds = 10;

    std::string database;
    std::string user = "SYSDBA";
    std::string password;
    // How long a statement waits for a row another workstation holds before it reports
    // "registro em uso por outro usuário".
    int lockTimeoutSeconds = kDefaultLockTimeoutSeconds;

    bool IsRemote() const;
    // "database (usuário X)" for messages and logs.
    std::string Describe() const;

    // Looks a name up in the environment; tests hand in their own.
    using Environment = std::function<std::optional<std::string>(std::string_view name)>;
    static Environment ProcessEnvironment();

    // The host's settings: the defaults, then the settings file (PM_SETTINGS, else
    // $XDG_CONFIG_HOME/paymodule/settings.json, else ~/.config/paymodule/settings.json):
    //   {"database": {"path": "...", "user": "...", "password": "...", "lock_timeout_seconds": 10}}
    // then the environment (PM_DB, PM_DB_USER, PM_DB_PASSWORD, PM_DB_LOCK_TIMEOUT), then
    // `database` when given (a command-line path). A password is read from the file only when no
    // one but its owner can read the file. A malformed file or value throws Error naming it.
    static ConnectionSettings Load(const Environment& environment, std::optional<std::string> database = {});
    // The same from the settings file the host has already read.
    static ConnectionSettings Load(const SettingsFile& file, const Environment& environment,
                                   std::optional<std::string> database = {});
    static ConnectionSettings Load(std::optional<std::string> database = {}) {
        return Load(ProcessEnvironment(), std::move(database));
    }

    // The settings file the host reads (it need not exist).
    static std::string SettingsFilePath(const Environment& environment);

    // The embedded database of the user: $XDG_DATA_HOME/paymodule/paymodule.fdb, else
    // ~/.local/share/paymodule/paymodule.fdb.
    static std::string DefaultDatabasePath(const Environment& environment);

    // The folder of the embedded engine's lock files, made (mode 0700) when missing: PM_ENGINE_LOCK_FOLDER,
    // else the account's /tmp/paymodule-firebird-<uid>, whatever else the process's environment says.
    // Processes that have one database file open at the same time must share it; Error when it is not a
    // folder of this account (a link, another's) or others may enter it.
    static std::string EngineLockFolder();
};

}  // namespace pm
