/*
 * Names, flushes, places and cleans up the files through which an embedded database is created or
 * upgraded. A temporary name carries the process number of its maker, which RemoveOrphans later
 * reads back to tell a leftover from work in progress. Final and backup names are given by hard
 * link where the file system has them, because link() fails on a taken name instead of overwriting
 * it; otherwise a rename or a copy does the job.
 */
#include "platform/db/DatabaseFiles.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <random>
#include <string>

#include "platform/db/EConnectionError.h"

namespace pm::dbfile {

namespace {

std::string Describe(const fs::path& path) { return path.string(); }

// Where the file system keeps no hard links, a name is given by renaming or copying instead.
bool LinksUnsupported(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == ENOTSUP || error == EMLINK || error == EXDEV;
}

// The closing dot keeps neighbours apart: for "a.fdb" the prefix is ".a.fdb.", which the temporary
// files of "a.fdb2" do not start with.
std::string TemporaryPrefix(const fs::path& target) { return "." + target.filename().string() + "."; }

// The process that made a temporary file, from its name ("<prefix><purpose>-<pid>-<random>").
pid_t MakerOf(std::string_view name) {
    // "criando-4321-00ab3f" gives 4321; a name without both dashes, or without a number between
    // them, gives 0 for an unknown maker.
    auto dash = name.find('-');
    if (dash == std::string_view::npos) return 0;
    name.remove_prefix(dash + 1);
    pid_t pid = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), pid);
    const char* last = name.data() + name.size();
    return ec == std::errc() && end != name.data() && end != last && *end == '-' ? pid : 0;
}

void Sync(const fs::path& path, int flags) {
    int fd = open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0 || fsync(fd) != 0) {
        // Saved first, since close() may change errno.
        const int error = errno;
        if (fd >= 0) close(fd);
        throw EConnectionError("não foi possível gravar " + Describe(path) + " no disco: " + std::strerror(error));
    }
    close(fd);
}

}  // namespace

fs::path TemporaryName(const fs::path& target, std::string_view purpose) {
    std::random_device random;
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%06x", random() & 0xffffffu);
    return target.parent_path() /
           (TemporaryPrefix(target) + std::string(purpose) + "-" + std::to_string(getpid()) + "-" + suffix);
}

void RemoveOrphans(const fs::path& target) {
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string prefix = TemporaryPrefix(target);
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const pid_t maker = MakerOf(std::string_view(name).substr(prefix.size()));
        // Signal 0 delivers nothing and only tests for the process. ESRCH alone proves that it is
        // gone: EPERM means it runs under another account, so its file stays.
        if (maker > 0 && kill(maker, 0) != 0 && errno == ESRCH) fs::remove(entry.path(), error);
    }
}

void SyncFile(const fs::path& file) { Sync(file, O_RDONLY); }

void SyncFolder(const fs::path& folder) { Sync(folder.empty() ? fs::path(".") : folder, O_RDONLY | O_DIRECTORY); }

void PutInPlace(const fs::path& built, const fs::path& target) {
    // A link, unlike a rename, never replaces a file another program put there meanwhile.
    int error = link(built.c_str(), target.c_str()) == 0 ? 0 : errno;
    if (LinksUnsupported(error)) {
        std::error_code ignored;
        // rename() would replace an existing target, hence the check before it.
        error = fs::exists(target, ignored) ? EEXIST : rename(built.c_str(), target.c_str()) == 0 ? 0 : errno;
    } else if (error == 0) {
        std::error_code ignored;
        fs::remove(built, ignored);
    }
    if (error == EEXIST)
        throw EConnectionError("o banco de dados " + Describe(target) +
                               " foi criado por outro programa enquanto este o criava; nada foi gravado nele");
    if (error != 0)
        throw EConnectionError("não foi possível dar ao banco de dados o nome " + Describe(target) + ": " +
                               std::strerror(error));
}

// Tries names until one is free: "a.fdb" with the label "versao-3" becomes "a.versao-3.fdb", then
// "a.versao-3-2.fdb". A link shares its data with the original, so the caller must afterwards
// replace the file by name and not write into it, or the kept version changes too.
fs::path KeepAside(const fs::path& file, std::string_view label) {
    const std::string base = file.stem().string() + "." + std::string(label);
    for (int n = 1;; ++n) {
        const fs::path aside =
            file.parent_path() / (base + (n == 1 ? "" : "-" + std::to_string(n)) + file.extension().string());
        std::error_code exists;
        if (fs::exists(aside, exists)) continue;
        if (link(file.c_str(), aside.c_str()) == 0) return aside;
        // The name was taken between the check and the link, so the next number is tried.
        if (errno == EEXIST) continue;
        if (!LinksUnsupported(errno))
            throw EConnectionError("não foi possível guardar a cópia " + Describe(aside) + ": " + std::strerror(errno));
        fs::copy_file(file, aside);
        SyncFile(aside);
        return aside;
    }
}

}  // namespace pm::dbfile
