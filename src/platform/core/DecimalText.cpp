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
    std::string integer = fmt::format("{}", static_cast<uint64_t>(shown / unit));
    if (thousands)
        for (int pos = static_cast<int>(integer.size()) - 3; pos > 0; pos -= 3) integer.insert(static_cast<size_t>(pos), 1, '.');
    std::string text = negative ? "-" + integer : integer;
    if (decimals > 0) text += fmt::format(",{:0{}}", static_cast<uint64_t>(shown % unit), decimals);
    return text;
}

}  // namespace pm
