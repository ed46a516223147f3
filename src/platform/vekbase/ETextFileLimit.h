#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/core/Error.h"

namespace pm {

// A text file over the limits an import stated for it (TextFileLimits, TLimitesTexto): which file,
// the limit it passes in the user's words ("16 MB", "100000 linhas", "1 MB por linha") and, when
// it was found while reading, the line it was passed on (0: the file's size, before reading).
class ETextFileLimit : public Error {
public:
    ETextFileLimit(const std::filesystem::path& file, std::string limit, uint64_t line = 0)
        : Error("O arquivo " + file.string() + " excede o limite de " + limit +
                (line == 0 ? std::string() : " na linha " + std::to_string(line))),
          file_(file),
          limit_(std::move(limit)),
          line_(line) {}

    const std::filesystem::path& File() const { return file_; }
    const std::string& Limit() const { return limit_; }
    uint64_t Line() const { return line_; }

private:
    std::filesystem::path file_;
    std::string limit_;
    uint64_t line_;
};

}  // namespace pm
