#pragma once
#include <string_view>

namespace pm {

// File-name mask as the suite's folders use it: '*' any run of characters, '?' one character,
// letters compared without case ("*_Trabalhadores.csv", "*.zip").
bool MatchesFileMask(std::string_view name, std::string_view mask);

}  // namespace pm
