#pragma once
#include <string>
#include <vector>

namespace pm {

// Earning or deduction of a verba as the entry consults show it (BDTIPOCODVER); the two "other"
// kinds are amounts shown beside the pay without forming it.
enum class TVerbaProvDesc { vpdProvento = 0, vpdDesconto = 1, vpdOutrosProventos = 2, vpdOutrosDescontos = 3 };

// The texts of the kinds, each at the position of its code.
const std::vector<std::string>& TextosVerbaProvDesc();

}  // namespace pm
