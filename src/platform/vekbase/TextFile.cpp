#include "platform/vekbase/TextFile.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/core/Error.h"

namespace pm {

std::string ReadTextFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Error(fmt::format("Não foi possível abrir o arquivo {}: {}.", file.string(), std::strerror(errno)));
    std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw Error(fmt::format("Não foi possível ler o arquivo {}.", file.string()));
    if (content.starts_with("\xEF\xBB\xBF")) content.erase(0, 3);
    return content;
}

}  // namespace pm
