/*
 * Chooses the engine's lock folder during static initialisation and publishes it through an
 * environment variable, which child processes inherit. A folder already named there is kept;
 * otherwise one is made inside a private temporary area. The same area later supplies the numbered
 * folders for children that need locks of their own.
 */
#include "support/TestEngineLock.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <stdexcept>

namespace pm::test {

namespace {

namespace fs = std::filesystem;

constexpr const char* kVariable = "PM_ENGINE_LOCK_FOLDER";

class LockFolders {
public:
    // Never destroyed: the removal at exit reads it.
    static LockFolders& Instance() {
        static LockFolders* folders = new LockFolders;
        return *folders;
    }

    const std::string& Shared() const { return shared_; }

    // Each call makes another folder: separada-1, separada-2 and so on. The mutex guards both the
    // counter and the first creation of the area.
    std::string Separate() {
        std::lock_guard lock(mutex_);
        const fs::path folder = Area() / ("separada-" + std::to_string(++separate_));
        fs::create_directory(folder);
        fs::permissions(folder, fs::perms::owner_all);
        return folder.string();
    }

private:
    LockFolders() {
        // A child keeps what its parent chose, even none (an empty value: the account's folder).
        if (const char* given = std::getenv(kVariable)) {
            shared_ = given;
            return;
        }
        const fs::path folder = Area() / "processo";
        fs::create_directory(folder);
        fs::permissions(folder, fs::perms::owner_all);
        shared_ = folder.string();
        setenv(kVariable, shared_.c_str(), 1);
    }

    // Made on first use (mode 0700), with all it holds removed at exit.
    const fs::path& Area() {
        // A process that inherited its folder gets here only if it asks for a separate one.
        // Removal at exit covers just this area, so a child never deletes its parent's folder.
        if (area_.empty()) {
            // mkdtemp replaces the X's inside this buffer, so afterwards it holds the real path.
            std::string name = (fs::temp_directory_path() / "paymodule-test-locks-XXXXXX").string();
            if (!mkdtemp(name.data())) throw std::runtime_error("mkdtemp " + name + " failed");
            area_ = name;
            std::atexit([] {
                std::error_code ignored;
                fs::remove_all(Instance().area_, ignored);
            });
        }
        return area_;
    }

    std::mutex mutex_;
    fs::path area_;
    std::string shared_;
    int separate_ = 0;
};

// Before any test opens a database.
const bool kPrepared = (LockFolders::Instance(), true);

}  // namespace

std::string SharedEngineLock() { return std::string(kVariable) + "=" + LockFolders::Instance().Shared(); }

std::string SeparateEngineLock() { return std::string(kVariable) + "=" + LockFolders::Instance().Separate(); }

void PassEngineLock(std::vector<std::string>& environment) {
    // The "=" belongs to the prefix so that a longer variable name beginning alike does not count.
    const std::string prefix = std::string(kVariable) + "=";
    if (std::none_of(environment.begin(), environment.end(), [&](const std::string& entry) { return entry.starts_with(prefix); }))
        environment.push_back(SharedEngineLock());
}

}  // namespace pm::test
