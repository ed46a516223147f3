/*
 * Records the folders and files an operation creates and removes them on destruction unless Keep
 * was called first. An exception that unwinds the operation therefore cleans up without further
 * code.
 */
#include "platform/db/MadePaths.h"

#include <system_error>

#include "platform/db/EConnectionError.h"

namespace pm::dbfile {

MadePaths::~MadePaths() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    for (const auto& file : files_) fs::remove(file, ignored);
    // Only the folders this operation made, and only while empty: nothing of anyone else goes.
    for (auto folder = folders_.rbegin(); folder != folders_.rend(); ++folder) fs::remove(*folder, ignored);
}

void MadePaths::MakeFolders(const fs::path& folder) {
    std::vector<fs::path> missing;
    std::error_code error;
    // Walks up to the nearest existing folder, so the list is deepest first and is created in
    // reverse.
    for (fs::path at = folder; !at.empty() && !fs::exists(at, error); at = at.parent_path()) {
        missing.push_back(at);
        if (at == at.parent_path()) break;
    }
    for (auto at = missing.rbegin(); at != missing.rend(); ++at) {
        if (!fs::create_directory(*at, error) && error)
            throw EConnectionError("não foi possível criar a pasta " + at->string() + ": " + error.message());
        // Recorded one by one, so a failure further down still removes those already made.
        folders_.push_back(*at);
    }
}

void MadePaths::Keep() {
    folders_.clear();
    files_.clear();
}

}  // namespace pm::dbfile
