#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/RoundingRule.h"

namespace pm {

// Exact money and day-count value: a signed 64-bit count of ten-thousandths (4 decimals), the same
// as a NUMERIC(18,4) column. 30 days of vacation are FromInteger(30), Raw() == 300000.
//
// Rounding (every operation says which rule it uses):
//   - sums, differences and Currency * int are exact;
//   - a product, quotient, percentage or proportion takes `decimals` (0..4) and a RoundingRule:
//     it is computed exactly on 128-bit intermediates and rounded once to that target, so a
//     payroll amount is value.Percent(rate, 2, rule), never a 4-decimal product rounded again.
//     There is no operator * or / between values: each rounding is said where it happens;
//   - RoundTo / Round2 round half up (0,005 -> 0,01 and -0,005 -> -0,01); TruncTo / Trunc2 cut
//     toward zero.
// A result outside the range throws EOverflowError; division by zero throws EZeroDivide. The range is
// symmetric (+-922.337.203.685.477,5807): the one raw value without a negative is not a value.
// There is deliberately no conversion from or to double.
class Currency {
public:
    static constexpr int64_t kScale = 10000;
    static constexpr int64_t kMaxRaw = INT64_MAX;
    static constexpr int64_t kMinRaw = -INT64_MAX;

    constexpr Currency() = default;

    static constexpr Currency FromRaw(int64_t raw) {
        if (raw < kMinRaw) ThrowOverflow("FromRaw");
        return Currency(raw);
    }
    static constexpr Currency FromInteger(int64_t units) { return FromScaled(units, kScale, "FromInteger"); }
    static constexpr Currency FromCents(int64_t cents) { return FromScaled(cents, 100, "FromCents"); }
    static constexpr Currency Zero() { return Currency(); }
    static constexpr Currency Max() { return Currency(kMaxRaw); }
    static constexpr Currency Min() { return Currency(kMinRaw); }

    // Database text: optional '-', digits, optional '.' with 1 to 4 decimals ("1234.5600", "-0.01").
    static Currency FromDbText(std::string_view text);
    // Brazilian text as typed or shown: optional '-', digits with or without thousands dots,
    // optional ',' with 1 to 4 decimals ("1.234,56", "1234,5", "-0,01"). Blanks around are ignored.
    // Anything else throws EConvertError naming the text; a value out of range, EOverflowError.
    static Currency Parse(std::string_view text);
    static std::optional<Currency> TryParse(std::string_view text) noexcept;

    constexpr int64_t Raw() const { return raw_; }
    constexpr bool IsZero() const { return raw_ == 0; }
    constexpr int Sign() const { return (raw_ > 0) - (raw_ < 0); }
    constexpr Currency Abs() const { return raw_ < 0 ? Currency(-raw_) : *this; }

    // "1234.5600": always 4 decimals, no thousands separator; read back by FromDbText.
    std::string ToDbText() const;
    // Brazilian form rounded half up to `decimals` (0..4): "1.234,56", "-0,01" (FormatDecimal).
    std::string ToString(int decimals = 2, bool thousands = true) const;

    // The value rounded to `decimals` (0..4) by `rule`, still as a Currency.
    Currency RoundTo(int decimals, RoundingRule rule) const;
    Currency RoundTo(int decimals) const { return RoundTo(decimals, RoundingRule::HalfUp); }
    Currency TruncTo(int decimals) const { return RoundTo(decimals, RoundingRule::Truncate); }
    Currency Round2() const { return RoundTo(2, RoundingRule::HalfUp); }
    Currency Trunc2() const { return RoundTo(2, RoundingRule::Truncate); }
    // Whole units cut toward zero (days of a day count, whole reais).
    constexpr int64_t IntegerPart() const { return raw_ / kScale; }
    // Cents rounded half up, for files and guides that carry money as cents.
    int64_t ToCents() const { return Round2().raw_ / 100; }

    // value * factor (a rate, hours, days), rounded once to `decimals` (0..4) by `rule`.
    Currency MultipliedBy(Currency factor, int decimals, RoundingRule rule) const;
    // value * rate / 100 (rate 7,5 is 7,5 %), rounded once to `decimals` (0..4) by `rule`.
    Currency Percent(Currency rate, int decimals, RoundingRule rule) const;
    // value / divisor, rounded once to `decimals` (0..4) by `rule`.
    Currency DividedBy(Currency divisor, int decimals, RoundingRule rule) const;
    Currency DividedBy(int64_t divisor, int decimals, RoundingRule rule) const;
    // value * numerator / denominator as one exact ratio (salary * days / 30), rounded once to
    // `decimals` (0..4) by `rule`.
    Currency Prorated(Currency numerator, Currency denominator, int decimals, RoundingRule rule) const;
    Currency Prorated(int64_t numerator, int64_t denominator, int decimals, RoundingRule rule) const;

    constexpr Currency operator-() const { return Currency(-raw_); }  // range is symmetric
    constexpr Currency operator+(Currency other) const {
        int64_t r = 0;
        if (__builtin_add_overflow(raw_, other.raw_, &r) || r < kMinRaw) ThrowOverflow("+");
        return Currency(r);
    }
    constexpr Currency operator-(Currency other) const {
        int64_t r = 0;
        if (__builtin_sub_overflow(raw_, other.raw_, &r) || r < kMinRaw) ThrowOverflow("-");
        return Currency(r);
    }
    constexpr Currency operator*(int64_t factor) const {
        int64_t r = 0;
        if (__builtin_mul_overflow(raw_, factor, &r) || r < kMinRaw) ThrowOverflow("*");
        return Currency(r);
    }

    constexpr Currency& operator+=(Currency other) { return *this = *this + other; }
    constexpr Currency& operator-=(Currency other) { return *this = *this - other; }
    constexpr Currency& operator*=(int64_t factor) { return *this = *this * factor; }

    constexpr auto operator<=>(const Currency&) const = default;

private:
    constexpr explicit Currency(int64_t raw) : raw_(raw) {}

    static constexpr Currency FromScaled(int64_t n, int64_t scale, const char* what) {
        int64_t r = 0;
        if (__builtin_mul_overflow(n, scale, &r) || r < kMinRaw) ThrowOverflow(what);
        return Currency(r);
    }
    [[noreturn]] static void ThrowOverflow(const char* operation);

    int64_t raw_ = 0;
};

constexpr Currency operator*(int64_t factor, Currency value) { return value * factor; }

}  // namespace pm
