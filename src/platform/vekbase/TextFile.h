#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace pm {

// What a text file an import reads may hold, stated by each import for its own files: a file of
// more bytes or more lines is refused before it is read whole.
struct TextFileLimits {
    uint64_t bytes;
    uint64_t lines;
};

// The whole content of a file as bytes; a byte-order mark of UTF-8 at its start is dropped. Throws
// Error naming the file when it cannot be opened or read.
std::string ReadTextFile(const std::filesystem::path& file);
// The same within `limits`: a file over them throws ETextFileLimit, after reading at most one
// block past the limit (its size is checked before it is read, its lines as they are read).
std::string ReadTextFile(const std::filesystem::path& file, const TextFileLimits& limits);

}  // namespace pm
