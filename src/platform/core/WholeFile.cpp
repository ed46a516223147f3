#include "platform/core/WholeFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <thread>

#include <fmt/format.h>

#include "platform/core/Error.h"
#include "platform/core/FileWriteBatch.h"
#include "platform/core/Texts.h"

namespace pm {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fails(const fs::path& file, const std::string& reason) {
    throw Error(fmt::format("Não foi possível gravar o arquivo {}: {}.", file.string(), reason));
}

// What a file the program creates gets: everything the umask leaves.
mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

constexpr std::string_view kPrefix = ".pm-";
constexpr std::string_view kSuffix = ".part";
constexpr size_t kRandomPart = 6;  // the XXXXXX of mkstemps

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether `path` still names the file open at `fd`.
bool StillNamed(const fs::path& path, int fd) {
    struct stat named {}, open {};
    return stat(path.c_str(), &named) == 0 && fstat(fd, &open) == 0 && SameFile(named, open);
}

// Removes the temporary files of writers that are gone (killed mid-write: kill -9, a crash), which
// nothing else would ever remove. Not by their age: a long write (a big PDF, a slow disk) is as old
// as a dead one. Each writer holds an exclusive flock on its temporary file from its creation until
// it took its final name, so one that can be locked at once has no writer; one that cannot is being
// written, by this process or another, and stays. flock, not fcntl: a fcntl lock is the process's,
// so it would neither keep another thread's live file from this one, nor survive the writer's own
// stream closing its descriptor of the file. What cannot be removed stays for a later write: this
// write does not depend on it.
void RemoveLeftovers(const fs::path& folder) {
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.size() != kPrefix.size() + kRandomPart + kSuffix.size() || !name.starts_with(kPrefix) ||
            !name.ends_with(kSuffix))
            continue;
        const int fd = open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat info {};
        // Renamed to its final name (or replaced) since the listing: no longer a temporary file.
        if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 && StillNamed(it->path(), fd))
            unlink(it->path().c_str());
        close(fd);
    }
}

// A test hook: set to a file's path, each write waits with its bytes in the temporary file, before it
// takes its final name, for as long as that file exists (so that a test acts in the middle of a write).
void PauseForTest() {
    const char* gate = std::getenv("PM_TEST_PAUSA_ARQUIVO_INTEIRO");
    if (gate == nullptr || *gate == '\0') return;
    std::error_code error;
    while (fs::exists(gate, error)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// The temporary file and its descriptor, removed unless it took its final name.
class Partial {
public:
    Partial(const fs::path& file, FileAccess access) {
        const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
        if (FileWriteBatch* batch = FileWriteBatch::Current(); batch == nullptr || batch->FirstWriteIn(folder))
            RemoveLeftovers(folder);
        const std::string pattern = (folder / (std::string(kPrefix) + std::string(kRandomPart, 'X') + std::string(kSuffix))).string();
        // Another write in the folder, clearing its leftovers, may lock and remove this file between its
        // creation and its lock: then it is made again.
        for (int attempt = 0; fd_ < 0; ++attempt) {
            std::string name = pattern;
            // not inherited: a program this one starts meanwhile would keep the lock after this one died
            const int fd = mkostemps(name.data(), static_cast<int>(kSuffix.size()), O_CLOEXEC);
            if (fd < 0) Fails(file, std::strerror(errno));
            int locked;
            while ((locked = flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
            }
            if (locked != 0) {
                const int error = errno;
                unlink(name.c_str());
                close(fd);
                Fails(file, std::strerror(error));
            }
            if (StillNamed(name, fd)) {
                fd_ = fd;
                path_ = name;
            } else {
                close(fd);
                if (attempt == 100) Fails(file, "o arquivo temporário foi removido enquanto era criado");
            }
        }
        // mkostemps made it the owner's alone
        if (access == FileAccess::Shared) fchmod(fd_, NewFileMode());
    }
    ~Partial() {
        // removed while still locked, so that no other write takes it for a leftover of its own
        if (!path_.empty()) unlink(path_.c_str());
        if (fd_ >= 0) close(fd_);
    }
    Partial(const Partial&) = delete;
    Partial& operator=(const Partial&) = delete;

    const fs::path& Path() const { return path_; }
    // Writes through the descriptor already open, all of `content` or an error naming `file`.
    void Write(const fs::path& file, std::string_view content) {
        while (!content.empty()) {
            const ssize_t n = ::write(fd_, content.data(), content.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) Fails(file, n < 0 ? std::strerror(errno) : "nada foi gravado");
            content.remove_prefix(static_cast<size_t>(n));
        }
    }
    // Flushed to the disk (or left to the run's batch to flush) and renamed over `file`, still locked:
    // unlocked before, it would be another write's leftover to remove.
    void Finish(const fs::path& file) {
        PauseForTest();
        FileWriteBatch* batch = FileWriteBatch::Current();
        if (batch == nullptr && fsync(fd_) != 0) Fails(file, std::strerror(errno));
        if (rename(path_.c_str(), file.c_str()) != 0) Fails(file, std::strerror(errno));
        path_.clear();
        close(fd_);
        fd_ = -1;
        if (batch != nullptr) batch->Written(file);
    }

private:
    fs::path path_;
    int fd_ = -1;
};

}  // namespace

void WriteWholeFile(const fs::path& file, const std::function<void(const fs::path& partial)>& write, FileAccess access) {
    Partial partial(file, access);
    try {
        write(partial.Path());
    } catch (const std::exception& e) {
        // The writer names the file it was given: the person knows only the final one.
        throw Error(ReplaceAll(e.what(), partial.Path().string(), file.string()));
    }
    partial.Finish(file);
}

void WriteWholeFile(const fs::path& file, std::string_view content, FileAccess access) {
    Partial partial(file, access);
    partial.Write(file, content);
    partial.Finish(file);
}

std::string ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Error("Não foi possível ler " + file.string());
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw Error("Não foi possível ler " + file.string());
    return bytes;
}

}  // namespace pm
