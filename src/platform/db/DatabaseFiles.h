#pragma once
// File steps of creating and upgrading an embedded database, for the .cpp files of this folder.
#include <filesystem>
#include <string_view>
#include <vector>

namespace pm::dbfile {

namespace fs = std::filesystem;

// A name beside `target` for a file that becomes it (or is dropped) when the operation `purpose`
// ends: hidden, and naming the process, so that one left by a process that no longer runs is known.
fs::path TemporaryName(const fs::path& target, std::string_view purpose);
// Removes the temporary files of `target` whose process no longer runs (it was killed or lost power).
void RemoveOrphans(const fs::path& target);

// Waits until the file (or the folder's list of names) is on the disk.
void SyncFile(const fs::path& file);
void SyncFolder(const fs::path& folder);

// Gives `built` the name `target` unless `target` exists (another program made it meanwhile:
// EConnectionError); `built` is gone then.
void PutInPlace(const fs::path& built, const fs::path& target);
// Keeps the file as it is now under "<stem>.<label>.fdb" beside it (a free name: "-2", "-3" ... when
// taken), without copying it where the file system links, and returns that name.
fs::path KeepAside(const fs::path& file, std::string_view label);

}  // namespace pm::dbfile
