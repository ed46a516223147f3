#include "platform/core/Currency.h"

#include <fmt/format.h>

#include "platform/core/DecimalText.h"
#include "platform/core/EConvertError.h"
#include "platform/core/EOverflowError.h"
#include "platform/core/Error.h"
#include "platform/core/Texts.h"

namespace pm {

namespace {

constexpr int64_t kPow10[] = {1, 10, 100, 1000, 10000};

enum class ParseStatus { Ok, Malformed, Overflow };

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!IsDecimalDigit(c)) return false;
    return true;
}

// Thousands groups: 1 to 3 digits, then groups of exactly 3 ("1.234.567").
bool WellGrouped(std::string_view s) {
    size_t first = s.find('.');
    if (first == 0 || first > 3) return false;
    if (!AllDigits(s.substr(0, first))) return false;
    for (size_t pos = first; pos < s.size(); pos += 4) {
        if (s[pos] != '.' || pos + 4 > s.size() || !AllDigits(s.substr(pos + 1, 3))) return false;
    }
    return true;
}

// One reader for both text forms: `decimalSep` separates the decimals; `thousandsSep` (or 0 for
// none) may group the integer digits.
ParseStatus ParseFixed(std::string_view text, char decimalSep, char thousandsSep, int64_t& raw) {
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    std::string_view integer = text;
    std::string_view decimals;
    size_t sep = text.find(decimalSep);
    if (sep != std::string_view::npos) {
        integer = text.substr(0, sep);
        decimals = text.substr(sep + 1);
        if (decimals.size() > 4 || !AllDigits(decimals)) return ParseStatus::Malformed;
    }
    if (thousandsSep != 0 && integer.find(thousandsSep) != std::string_view::npos) {
        if (!WellGrouped(integer)) return ParseStatus::Malformed;
    } else if (!AllDigits(integer)) {
        return ParseStatus::Malformed;
    }

    __int128 value = 0;
    for (char c : integer) {
        if (c == thousandsSep) continue;
        value = value * 10 + (c - '0');
        if (value > Currency::kMaxRaw) return ParseStatus::Overflow;
    }
    value *= Currency::kScale;
    int64_t fraction = 0;
    for (char c : decimals) fraction = fraction * 10 + (c - '0');
    value += fraction * kPow10[4 - decimals.size()];
    if (value > Currency::kMaxRaw) return ParseStatus::Overflow;
    raw = static_cast<int64_t>(negative ? -value : value);
    return ParseStatus::Ok;
}

Currency ParseOrThrow(std::string_view text, char decimalSep, char thousandsSep) {
    int64_t raw = 0;
    switch (ParseFixed(text, decimalSep, thousandsSep, raw)) {
        case ParseStatus::Ok:
            return Currency::FromRaw(raw);
        case ParseStatus::Overflow:
            throw EOverflowError(fmt::format("O valor \"{}\" excede o limite de valores monetários", text));
        case ParseStatus::Malformed:
            break;
    }
    throw EConvertError(fmt::format("\"{}\" não é um valor monetário válido", text));
}

[[noreturn]] void ThrowOverflowIn(const char* operation) {
    throw EOverflowError(fmt::format("Estouro de valor monetário na operação {}", operation));
}

void CheckDecimals(int decimals) {
    if (decimals < 0 || decimals > 4)
        throw Error(fmt::format("Número de casas decimais inválido: {} (de 0 a 4)", decimals));
}

// The exact result numerator / denominator (in ten-thousandths) rounded once to `decimals` by
// `rule`: the quotient is taken in steps of the target (100 ten-thousandths for cents).
Currency Ratio(__int128 numerator, __int128 denominator, int decimals, RoundingRule rule, const char* operation) {
    CheckDecimals(decimals);
    const int64_t step = kPow10[4 - decimals];
    const __int128 raw = DivideRounded(numerator, denominator * step, rule) * step;
    if (raw > Currency::kMaxRaw || raw < Currency::kMinRaw) ThrowOverflowIn(operation);
    return Currency::FromRaw(static_cast<int64_t>(raw));
}

}  // namespace

void Currency::ThrowOverflow(const char* operation) { ThrowOverflowIn(operation); }

Currency Currency::FromDbText(std::string_view text) { return ParseOrThrow(text, '.', 0); }

Currency Currency::Parse(std::string_view text) { return ParseOrThrow(Trim(text), ',', '.'); }

std::optional<Currency> Currency::TryParse(std::string_view text) noexcept {
    int64_t raw = 0;
    if (ParseFixed(Trim(text), ',', '.', raw) != ParseStatus::Ok) return std::nullopt;
    return Currency(raw);
}

std::string Currency::ToDbText() const {
    uint64_t magnitude = raw_ < 0 ? static_cast<uint64_t>(-raw_) : static_cast<uint64_t>(raw_);
    return fmt::format("{}{}.{:04}", raw_ < 0 ? "-" : "", magnitude / kScale, magnitude % kScale);
}

std::string Currency::ToString(int decimals, bool thousands) const {
    CheckDecimals(decimals);
    return FormatDecimal(raw_, 4, decimals, thousands);
}

Currency Currency::RoundTo(int decimals, RoundingRule rule) const {
    return Ratio(raw_, 1, decimals, rule, "de arredondamento");
}

Currency Currency::MultipliedBy(Currency factor, int decimals, RoundingRule rule) const {
    return Ratio(static_cast<__int128>(raw_) * factor.raw_, kScale, decimals, rule, "*");
}

Currency Currency::Percent(Currency rate, int decimals, RoundingRule rule) const {
    return Ratio(static_cast<__int128>(raw_) * rate.raw_, 100 * kScale, decimals, rule, "de percentual");
}

Currency Currency::DividedBy(Currency divisor, int decimals, RoundingRule rule) const {
    return Ratio(static_cast<__int128>(raw_) * kScale, divisor.raw_, decimals, rule, "/");
}

Currency Currency::DividedBy(int64_t divisor, int decimals, RoundingRule rule) const {
    return Ratio(raw_, divisor, decimals, rule, "/");
}

Currency Currency::Prorated(Currency numerator, Currency denominator, int decimals, RoundingRule rule) const {
    return Ratio(static_cast<__int128>(raw_) * numerator.raw_, denominator.raw_, decimals, rule, "de proporção");
}

Currency Currency::Prorated(int64_t numerator, int64_t denominator, int decimals, RoundingRule rule) const {
    return Ratio(static_cast<__int128>(raw_) * numerator, denominator, decimals, rule, "de proporção");
}

}  // namespace pm
