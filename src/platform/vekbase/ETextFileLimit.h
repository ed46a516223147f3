#pragma once
#include <filesystem>
#include <string>

#include "platform/core/Error.h"

namespace pm {

// A text file over the limits an import stated for it (TextFileLimits): which file, and the limit
// it passes in the user's words ("16 MB", "100000 linhas").
class ETextFileLimit : public Error {
public:
    ETextFileLimit(const std::filesystem::path& file, std::string limit)
        : Error("O arquivo " + file.string() + " excede o limite de " + limit), file_(file), limit_(std::move(limit)) {}

    const std::filesystem::path& File() const { return file_; }
    const std::string& Limit() const { return limit_; }

private:
    std::filesystem::path file_;
    std::string limit_;
};

}  // namespace pm
