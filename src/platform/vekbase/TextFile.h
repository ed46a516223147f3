#pragma once
#include <filesystem>
#include <string>

namespace pm {

// The whole content of a file as bytes; a byte-order mark of UTF-8 at its start is dropped. Throws
// Error naming the file when it cannot be opened or read.
std::string ReadTextFile(const std::filesystem::path& file);

}  // namespace pm
