#pragma once
#include <filesystem>
#include <vector>

namespace pm::dbfile {

namespace fs = std::filesystem;

// The folders and files one operation made: removed again (files, then folders, deepest first)
// unless the operation keeps them.
class MadePaths {
public:
    MadePaths() = default;
    MadePaths(const MadePaths&) = delete;
    MadePaths& operator=(const MadePaths&) = delete;
    ~MadePaths();

    // Makes the folders of `folder` that are missing; EConnectionError naming the first that cannot be.
    void MakeFolders(const fs::path& folder);
    void AddFile(const fs::path& file) { files_.push_back(file); }
    void Keep();

private:
    std::vector<fs::path> folders_;  // deepest last
    std::vector<fs::path> files_;
};

}  // namespace pm::dbfile
