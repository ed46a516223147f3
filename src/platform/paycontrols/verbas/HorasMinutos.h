#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Currency.h"

namespace pm {

// BDTIPOREFVER of a verba whose reference is a number of hours.
constexpr int kReferenciaEmHoras = 1;

// A reference in hours kept as hours and minutes (the company's choice, BDREFHOREMP): 7,30 is
// seven hours and thirty minutes, not seven and three tenths. The minutes are the first two
// decimals; a third and fourth decimal round half up into them.

// The whole minutes of such a reference (7,30 -> 450).
int64_t MinutosDeHoras(Currency horasMinutos);
// Minutes back to hours and minutes (555 -> 9,15).
Currency HorasDeMinutos(int64_t minutos);
// Decimal hours as hours and minutes, the minutes rounded half up: 10,5 -> 10,30.
Currency ValorToHoras(Currency horasDecimais);
// The sum as a clock adds: 1,30 + 0,45 = 2,15.
Currency SomaHorasMinutos(Currency a, Currency b);
// The minutes are below 60.
bool HorasMinutosValidas(Currency horasMinutos);

// "07:30" (two digits at least for the hours).
std::string FormataHorasMinutos(Currency horasMinutos);
// "7:30", "07:30", "7,30" or "7" as hours and minutes; nothing when it is no such text or the
// minutes reach 60.
std::optional<Currency> LeHorasMinutos(std::string_view texto);

}  // namespace pm
