#include "platform/vekbase/TextFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>

#include "platform/core/Error.h"
#include "platform/vekbase/ByteSizeText.h"
#include "platform/vekbase/ETextFileLimit.h"

namespace pm {

namespace {

std::string Read(const std::filesystem::path& file, const std::optional<TextFileLimits>& limits) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Error(fmt::format("Não foi possível abrir o arquivo {}: {}.", file.string(), std::strerror(errno)));
    if (limits) {
        // what the file says it holds, before anything of it is read
        std::error_code error;
        const uintmax_t size = std::filesystem::file_size(file, error);
        if (!error && size > limits->bytes) throw ETextFileLimit(file, ByteSizeText(limits->bytes));
    }
    // and what it really holds, as it is read (a file still growing, or no plain file)
    const uint64_t maxBytes = limits ? limits->bytes : std::numeric_limits<uint64_t>::max();
    const uint64_t maxLines = limits ? limits->lines : std::numeric_limits<uint64_t>::max();
    std::string content;
    uint64_t lineEnds = 0;
    std::array<char, 64 * 1024> block;
    while (in.read(block.data(), block.size()) || in.gcount() > 0) {
        const auto got = static_cast<size_t>(in.gcount());
        if (content.size() + got > maxBytes) throw ETextFileLimit(file, ByteSizeText(maxBytes));
        lineEnds += static_cast<uint64_t>(std::count(block.data(), block.data() + got, '\n'));
        if (lineEnds > maxLines) throw ETextFileLimit(file, fmt::format("{} linhas", maxLines));
        content.append(block.data(), got);
    }
    if (in.bad()) throw Error(fmt::format("Não foi possível ler o arquivo {}.", file.string()));
    // a last line without its line end is a line too
    if (!content.empty() && content.back() != '\n' && lineEnds + 1 > maxLines)
        throw ETextFileLimit(file, fmt::format("{} linhas", maxLines));
    if (content.starts_with("\xEF\xBB\xBF")) content.erase(0, 3);
    return content;
}

}  // namespace

std::string ReadTextFile(const std::filesystem::path& file) { return Read(file, std::nullopt); }

std::string ReadTextFile(const std::filesystem::path& file, const TextFileLimits& limits) { return Read(file, limits); }

}  // namespace pm
