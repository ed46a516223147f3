#include "platform/core/DecimalText.h"

#include <fmt/format.h>

#include "platform/core/Error.h"
#include "platform/core/RoundingRule.h"

namespace pm {

std::string FormatDecimal(int64_t raw, int rawDecimals, int decimals, bool thousands) {
    if (rawDecimals < 0 || rawDecimals > 18 || decimals < 0 || decimals > 18)
        throw Error(fmt::format("Casas decimais inválidas para exibir um número: {} e {} (de 0 a 18)", rawDecimals, decimals));
    auto pow10 = [](int n) {
        int64_t p = 1;
        while (n-- > 0) p *= 10;
        return p;
    };
    // In units of the last decimal shown; int64 * 10^18 still fits.
    __int128 shown = decimals < rawDecimals ? DivideRounded(raw, pow10(rawDecimals - decimals), RoundingRule::HalfUp)
                                            : static_cast<__int128>(raw) * pow10(decimals - rawDecimals);
    const bool negative = shown < 0;
    if (negative) shown = -shown;
    const int64_t unit = pow10(decimals);
    uint64_t integer = static_cast<uint64_t>(shown / unit), fraction = static_cast<uint64_t>(shown % unit);
    // Written from the right: reports format every amount they print, so no formatting library
    // and no inserts. 20 digits, 6 dots, sign, comma and 18 decimals fit.
    char buffer[48];
    char* const end = buffer + sizeof buffer;
    char* p = end;
    for (int i = 0; i < decimals; ++i, fraction /= 10) *--p = static_cast<char>('0' + fraction % 10);
    if (decimals > 0) *--p = ',';
    for (int digits = 0; digits == 0 || integer > 0; ++digits, integer /= 10) {
        if (thousands && digits > 0 && digits % 3 == 0) *--p = '.';
        *--p = static_cast<char>('0' + integer % 10);
    }
    if (negative) *--p = '-';
    return std::string(p, end);
}

}  // namespace pm
