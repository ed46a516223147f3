#pragma once
#include <string>
#include <utility>

namespace pm {

// The company and employee codes of a per-employee break value ("1_032026_7_Ana"): the number
// before the first "_" and the one after the second; 0 for a code that is missing or no number.
std::pair<int, int> ChavesQuebra(const std::string& quebra);

}  // namespace pm
