#pragma once
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pm {

// A selection filter as the screens write it ("BDCODEMP = 1", "BDCODEMP in (1, 2)"), read into
// its column and codes so that the codes are bound, never pasted into SQL.
struct TFiltroCodigos {
    std::string coluna;  // as listed in `colunas`, upper case
    std::vector<int64_t> codigos;
};

// Reads `texto`: a column of `colunas` (case-insensitive), then "=" and an integer or "in" and a
// parenthesised list of integers; blanks are free. An empty text selects everything (nullopt).
// Anything else throws Error naming the text.
std::optional<TFiltroCodigos> LeFiltroCodigos(std::string_view texto, std::initializer_list<std::string_view> colunas);

}  // namespace pm
