#pragma once
#include <string_view>

namespace pm {

// The classifications of the 13th salary's own pay items, which the month and the 13th
// calculations both look for.
inline constexpr std::string_view kClasseSalario13 = "5.000.0.0";
inline constexpr std::string_view kClasseMedias13 = "5.000.0.1";
inline constexpr std::string_view kClasseInss13 = "9.010.0.2";
inline constexpr std::string_view kClasseIrrf13 = "9.010.1.2";
inline constexpr std::string_view kClasseFgts13 = "9.001.2.0";

}  // namespace pm
