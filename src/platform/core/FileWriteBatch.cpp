/*
 * Gathers the folders written to during a run and flushes them to the disk together. The first
 * batch opened on a thread registers itself in `current`, where writers find it; batches opened
 * inside it leave the flushing to it. Finish reports a failed flush, while the destructor flushes
 * what is left in silence.
 */
#include "platform/core/FileWriteBatch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>

#include <fmt/format.h>

#include "platform/core/Error.h"

namespace pm {

namespace {

thread_local FileWriteBatch* current = nullptr;

}  // namespace

FileWriteBatch::FileWriteBatch() : outermost_(current == nullptr) {
    if (outermost_) current = this;
}

FileWriteBatch::~FileWriteBatch() {
    if (!outermost_) return;
    Flush(false);
    current = nullptr;
}

FileWriteBatch* FileWriteBatch::Current() { return current; }

void FileWriteBatch::Written(const std::filesystem::path& file) {
    // A bare file name has no parent path, and open needs "." to reach the working folder.
    std::filesystem::path folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    if (std::find(folders_.begin(), folders_.end(), folder) == folders_.end()) folders_.push_back(std::move(folder));
}

// Flush leaves this list alone, so a folder counts as first once in the batch's life, even after
// Finish.
bool FileWriteBatch::FirstWriteIn(const std::filesystem::path& folder) {
    if (std::find(cleared_.begin(), cleared_.end(), folder) != cleared_.end()) return false;
    cleared_.push_back(folder);
    return true;
}

void FileWriteBatch::Finish() {
    if (outermost_) Flush(true);
}

void FileWriteBatch::Flush(bool tell) {
    // Taking the list over lets the destructor, after Finish, flush only the folders noted since.
    std::vector<std::filesystem::path> folders = std::move(folders_);
    folders_.clear();
    std::set<dev_t> flushed;
    // Keeps the first failure only; the remaining folders are still tried.
    std::string failure;
    for (const std::filesystem::path& folder : folders) {
        const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            if (failure.empty()) failure = fmt::format("{}: {}", folder.string(), std::strerror(errno));
            continue;
        }
        struct stat info {};
        // One flush of a file system writes every file of the run on it; the folder's own flush
        // keeps the names the files took.
        const bool sameDisk = fstat(fd, &info) == 0 && !flushed.insert(info.st_dev).second;
        if ((!sameDisk && syncfs(fd) != 0) || fsync(fd) != 0) {
            if (failure.empty()) failure = fmt::format("{}: {}", folder.string(), std::strerror(errno));
        }
        close(fd);
    }
    if (tell && !failure.empty()) throw Error("Não foi possível gravar no disco os arquivos de " + failure + ".");
}

}  // namespace pm
