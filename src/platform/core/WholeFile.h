#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace pm {

// Writes `file` whole or not at all: `write` fills a new file of a short temporary name in the same
// folder (".pm-XXXXXX.part"), which is flushed to the disk and then takes the final name, replacing
// an earlier file in one step. A reader, or a run killed meanwhile, finds the earlier file or the new
// one under the final name, never a part of one. What `write` throws is thrown again as Error naming
// `file` (not the temporary name), and the temporary file goes. A run killed mid-write cannot remove
// its temporary file: the next write into the same folder does, once no writer holds it. The new file
// has the permissions a file created by the program would have, or only its owner's (a key, a secret).
enum class FileAccess { Shared, OwnerOnly };
void WriteWholeFile(const std::filesystem::path& file, const std::function<void(const std::filesystem::path& partial)>& write,
                    FileAccess access = FileAccess::Shared);
// The same with the file's whole content at hand.
void WriteWholeFile(const std::filesystem::path& file, std::string_view content, FileAccess access = FileAccess::Shared);
// The bytes of `file`, as they are; Error naming it when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& file);

}  // namespace pm
