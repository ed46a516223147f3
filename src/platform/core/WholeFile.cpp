#include "platform/core/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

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

// The temporary file and its descriptor, removed unless it took its final name.
class Partial {
public:
    Partial(const fs::path& file, FileAccess access) {
        const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
        std::string name = (folder / ".pm-XXXXXX.part").string();
        fd_ = mkstemps(name.data(), static_cast<int>(std::strlen(".part")));
        if (fd_ < 0) Fails(file, std::strerror(errno));
        path_ = name;
        // mkstemps made it the owner's alone
        if (access == FileAccess::Shared) fchmod(fd_, NewFileMode());
    }
    ~Partial() {
        if (fd_ >= 0) close(fd_);
        if (!path_.empty()) unlink(path_.c_str());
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
    // Flushed to the disk (or left to the run's batch to flush) and renamed over `file`.
    void Finish(const fs::path& file) {
        FileWriteBatch* batch = FileWriteBatch::Current();
        if (batch == nullptr && fsync(fd_) != 0) Fails(file, std::strerror(errno));
        close(fd_);
        fd_ = -1;
        if (rename(path_.c_str(), file.c_str()) != 0) Fails(file, std::strerror(errno));
        path_.clear();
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
