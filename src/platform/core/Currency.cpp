#include "platform/core/Currency.h"

#include <fmt/format.h>

#include "platform/core/Errors.h"
#include "platform/core/Texts.h"

namespace pm {

namespace {

constexpr int64_t kPow10[] = {1, 10, 100, 1000, 10000};

enum class ParseStatus { Ok, Malformed, Overflow };

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!IsDigit(c)) return false;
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

// n / d rounded half away from zero; d > 0.
__int128 DivRoundHalfAway(__int128 n, __int128 d) {
    __int128 q = n / d;
    __int128 r = n % d;
    if (r < 0) r = -r;
    if (2 * r >= d) q += (n < 0) ? -1 : 1;
    return q;
}

Currency Checked(__int128 raw, const char* operation) {
    if (raw > Currency::kMaxRaw || raw < Currency::kMinRaw)
        throw EOverflowError(fmt::format("Estouro de valor monetário na operação {}", operation));
    return Currency::FromRaw(static_cast<int64_t>(raw));
}

void CheckDecimals(int decimals) {
    if (decimals < 0 || decimals > 4)
        throw Error(fmt::format("Número de casas decimais inválido: {} (de 0 a 4)", decimals));
}

// The digits with a '.' every three from the right.
std::string GroupThousands(std::string digits) {
    for (int pos = static_cast<int>(digits.size()) - 3; pos > 0; pos -= 3) digits.insert(pos, 1, '.');
    return digits;
}

}  // namespace

void Currency::ThrowOverflow(const char* operation) {
    throw EOverflowError(fmt::format("Estouro de valor monetário na operação {}", operation));
}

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
    int64_t rounded = RoundTo(decimals).raw_;
    uint64_t magnitude = rounded < 0 ? static_cast<uint64_t>(-rounded) : static_cast<uint64_t>(rounded);
    std::string integer = fmt::format("{}", magnitude / kScale);
    std::string result = rounded < 0 ? "-" : "";
    result += thousands ? GroupThousands(std::move(integer)) : integer;
    if (decimals > 0) {
        uint64_t fraction = (magnitude % kScale) / static_cast<uint64_t>(kPow10[4 - decimals]);
        result += fmt::format(",{:0{}}", fraction, decimals);
    }
    return result;
}

Currency Currency::RoundTo(int decimals) const {
    CheckDecimals(decimals);
    int64_t unit = kPow10[4 - decimals];
    return Checked(DivRoundHalfAway(raw_, unit) * unit, "de arredondamento");
}

Currency Currency::TruncTo(int decimals) const {
    CheckDecimals(decimals);
    int64_t unit = kPow10[4 - decimals];
    return Currency(raw_ / unit * unit);
}

Currency Currency::Percent(Currency rate) const {
    return Checked(DivRoundHalfAway(static_cast<__int128>(raw_) * rate.raw_, 100 * static_cast<__int128>(kScale)),
                   "de percentual");
}

Currency Currency::operator*(Currency other) const {
    return Checked(DivRoundHalfAway(static_cast<__int128>(raw_) * other.raw_, kScale), "*");
}

Currency Currency::operator/(Currency other) const {
    if (other.raw_ == 0) throw EZeroDivide("Divisão de valor monetário por zero");
    __int128 n = static_cast<__int128>(raw_) * kScale;
    __int128 d = other.raw_;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    return Checked(DivRoundHalfAway(n, d), "/");
}

Currency Currency::operator/(int64_t divisor) const {
    if (divisor == 0) throw EZeroDivide("Divisão de valor monetário por zero");
    __int128 n = raw_;
    __int128 d = divisor;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    return Checked(DivRoundHalfAway(n, d), "/");
}

}  // namespace pm
