#include "platform/db/ConnectionSettings.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <charconv>
#include <cstdlib>
#include <filesystem>

#include "platform/core/Error.h"
#include "platform/db/SettingsFile.h"

namespace pm {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLockTimeoutSeconds = 600;

std::optional<std::string> NonEmpty(const ConnectionSettings::Environment& environment, std::string_view name) {
    auto value = environment(name);
    if (value && value->empty()) return std::nullopt;
    return value;
}

std::string HomeFolder(const ConnectionSettings::Environment& environment) {
    if (auto home = NonEmpty(environment, "HOME")) return *home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    throw Error("a pasta do usuário não é conhecida (HOME não definido)");
}

int ParseLockTimeout(std::string_view text, const std::string& origin) {
    int seconds = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (ec != std::errc() || end != text.data() + text.size() || seconds < 0 || seconds > kMaxLockTimeoutSeconds)
        throw Error(origin + ": tempo de espera por registro em uso inválido \"" + std::string(text) +
                    "\" (segundos, de 0 a " + std::to_string(kMaxLockTimeoutSeconds) + ")");
    return seconds;
}

fs::path SettingsPath(const ConnectionSettings::Environment& environment) {
    if (auto path = NonEmpty(environment, "PM_SETTINGS")) return *path;
    if (auto config = NonEmpty(environment, "XDG_CONFIG_HOME")) return fs::path(*config) / "paymodule" / "settings.json";
    return fs::path(HomeFolder(environment)) / ".config" / "paymodule" / "settings.json";
}

void ApplySettingsFile(const SettingsFile& file, ConnectionSettings& settings) {
    if (auto path = file.Text("database", "path")) settings.database = *path;
    if (auto user = file.Text("database", "user")) settings.user = *user;
    if (auto password = file.Text("database", "password")) {
        // A password in a file is only as safe as the file: refuse it when others may read it.
        auto permissions = fs::status(file.Path()).permissions();
        if ((permissions & (fs::perms::group_all | fs::perms::others_all)) != fs::perms::none)
            throw Error("o arquivo de configuração " + file.Path() +
                        " guarda a senha do banco de dados mas pode ser lido por outros usuários; "
                        "restrinja-o ao dono (chmod 600) ou use PM_DB_PASSWORD");
        settings.password = *password;
    }
    if (auto timeout = file.Integer("database", "lock_timeout_seconds"))
        settings.lockTimeoutSeconds = ParseLockTimeout(std::to_string(*timeout), file.Path());
}

}  // namespace

bool ConnectionSettings::IsRemote() const {
    auto colon = database.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    std::string_view host(database.data(), colon);
    // "C:\data\x.fdb" is a drive, not a host.
    if (host.size() == 1 && std::isalpha(static_cast<unsigned char>(host[0]))) return false;
    if (database.compare(colon, 3, "://") == 0) return true;  // inet://host/...
    auto slash = host.find('/');
    if (slash == 0) return false;  // a local path that holds a colon
    return true;
}

std::string ConnectionSettings::Describe() const {
    std::string text = database;
    if (!user.empty()) text += " (usuário " + user + ")";
    return text;
}

ConnectionSettings::Environment ConnectionSettings::ProcessEnvironment() {
    return [](std::string_view name) -> std::optional<std::string> {
        if (const char* value = std::getenv(std::string(name).c_str())) return std::string(value);
        return std::nullopt;
    };
}

std::string ConnectionSettings::DefaultDatabasePath(const Environment& environment) {
    fs::path data = NonEmpty(environment, "XDG_DATA_HOME")
                        ? fs::path(*environment("XDG_DATA_HOME"))
                        : fs::path(HomeFolder(environment)) / ".local" / "share";
    return (data / "paymodule" / "paymodule.fdb").string();
}

std::string ConnectionSettings::SettingsFilePath(const Environment& environment) {
    return SettingsPath(environment).string();
}

std::string ConnectionSettings::EngineLockFolder() {
    const uid_t account = geteuid();
    // Not TMPDIR nor XDG_RUNTIME_DIR: a desktop session and a scheduled job of one account see
    // different ones, and two engines with different lock folders write one file unaware of each other.
    // PM_ENGINE_LOCK_FOLDER is set on purpose, for processes that never have one database file open at
    // the same time (a test run and its children): kept apart, a process killed inside the engine
    // cannot leave every other process of the account waiting on its locks.
    if (auto chosen = NonEmpty(ProcessEnvironment(), "PM_ENGINE_LOCK_FOLDER")) {
        const std::string& folder = *chosen;
        const std::string named = "a pasta de travas do banco de dados " + folder + " (PM_ENGINE_LOCK_FOLDER)";
        mkdir(folder.c_str(), 0700);
        struct stat info {};
        if (lstat(folder.c_str(), &info) != 0)
            throw Error(named + " não existe e não pôde ser criada: " + std::strerror(errno));
        if (!S_ISDIR(info.st_mode) || info.st_uid != account)
            throw Error(named + " não é uma pasta deste usuário; indique uma pasta sua, não um link");
        // A folder someone chose is not ours to open or close: others who may enter it could also
        // stand in the engine's way.
        if ((info.st_mode & 0077) != 0)
            throw Error(named + " está aberta a outros usuários; restrinja-a ao dono (chmod 700)");
        return folder;
    }
    const std::string folder = "/tmp/paymodule-firebird-" + std::to_string(account);
    mkdir(folder.c_str(), 0700);
    struct stat info {};
    // A folder with a predictable name in /tmp must really be ours and not a link planted by another.
    if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != account)
        throw Error("a pasta de travas do banco de dados " + folder + " não pertence a este usuário; remova-a");
    if ((info.st_mode & 0077) != 0 && chmod(folder.c_str(), 0700) != 0)
        throw Error("a pasta de travas do banco de dados " + folder + " está aberta a outros usuários e não pôde ser fechada");
    return folder;
}

ConnectionSettings ConnectionSettings::Load(const Environment& environment, std::optional<std::string> database) {
    return Load(SettingsFile::Read(environment), environment, std::move(database));
}

ConnectionSettings ConnectionSettings::Load(const SettingsFile& file, const Environment& environment,
                                            std::optional<std::string> database) {
    ConnectionSettings settings;
    ApplySettingsFile(file, settings);
    if (auto path = NonEmpty(environment, "PM_DB")) settings.database = *path;
    if (auto user = NonEmpty(environment, "PM_DB_USER")) settings.user = *user;
    if (auto password = environment("PM_DB_PASSWORD")) settings.password = *password;
    if (auto timeout = NonEmpty(environment, "PM_DB_LOCK_TIMEOUT"))
        settings.lockTimeoutSeconds = ParseLockTimeout(*timeout, "PM_DB_LOCK_TIMEOUT");
    if (database && !database->empty()) settings.database = *database;
    if (settings.database.empty()) settings.database = DefaultDatabasePath(environment);
    if (settings.user.empty()) settings.user = "SYSDBA";
    return settings;
}

}  // namespace pm
