/*
 * Keeps a year and month as the single number YYYYMM, with 0 for none, and converts it from and to
 * text, numbers and dates. Text goes through ParseYyyymm, shared by Parse, which throws on a bad
 * text, and TryParse, which returns nullopt. Formatting and month arithmetic are left to
 * TDateTime_VEK, by way of the first day of the month.
 */
#include "platform/core/Referencia.h"

#include <fmt/format.h>

#include "platform/core/Errors.h"

namespace pm {

namespace {

constexpr int kMinYear = 1900;
constexpr int kMaxYear = 9999;

bool Valid(int64_t year, int64_t month) { return year >= kMinYear && year <= kMaxYear && month >= 1 && month <= 12; }

// Has no overflow check: ParseYyyymm hands it at most four characters.
std::optional<int> Digits(std::string_view s) {
    if (s.empty()) return std::nullopt;
    int n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// YYYYMM of "MM/YYYY" (month of one or two digits) or "MMYYYY"; 0 for a blank text.
std::optional<int32_t> ParseYyyymm(std::string_view text) {
    text = TrimBlanks(text);
    if (text.empty()) return 0;
    std::string_view month, year;
    // The slash is looked for first, because "1/2024" also has six characters.
    if (size_t slash = text.find('/'); slash != std::string_view::npos) {
        month = text.substr(0, slash);
        year = text.substr(slash + 1);
        if (month.size() > 2) return std::nullopt;
    } else if (text.size() == 6) {
        month = text.substr(0, 2);
        year = text.substr(2);
    } else {
        return std::nullopt;
    }
    auto m = Digits(month);
    auto y = year.size() == 4 ? Digits(year) : std::nullopt;
    if (!m || !y || !Valid(*y, *m)) return std::nullopt;
    // "03/2024" gives 2024 * 100 + 3 = 202403.
    return *y * 100 + *m;
}

}  // namespace

TReferencia_VEK TReferencia_VEK::FromYearMonth(int year, int month) {
    if (!Valid(year, month))
        throw EConvertError(fmt::format("{:02}/{} não é uma competência válida", month, year));
    TReferencia_VEK ref;
    ref.yyyymm_ = year * 100 + month;
    return ref;
}

TReferencia_VEK TReferencia_VEK::OfDate(const TDateTime_VEK& date) {
    TReferencia_VEK ref;
    // An empty date gives 0, the empty competence.
    ref.yyyymm_ = date.GetAnoMes();
    return ref;
}

TReferencia_VEK TReferencia_VEK::Parse(std::string_view text) {
    if (auto yyyymm = ParseYyyymm(text)) {
        TReferencia_VEK ref;
        ref.yyyymm_ = *yyyymm;
        return ref;
    }
    throw EConvertError(fmt::format("\"{}\" não é uma competência válida (MM/AAAA)", text));
}

std::optional<TReferencia_VEK> TReferencia_VEK::TryParse(std::string_view text) noexcept {
    auto yyyymm = ParseYyyymm(text);
    if (!yyyymm) return std::nullopt;
    TReferencia_VEK ref;
    ref.yyyymm_ = *yyyymm;
    return ref;
}

void TReferencia_VEK::SetReferencia(int64_t yyyymm) {
    // Checked in 64 bits before the cast, so that a large number cannot wrap into a valid one;
    // 202413 is refused for its month 13.
    if (yyyymm != 0 && !Valid(yyyymm / 100, yyyymm % 100))
        throw EConvertError(fmt::format("{} não é uma competência válida (AAAAMM)", yyyymm));
    yyyymm_ = static_cast<int32_t>(yyyymm);
}

int TReferencia_VEK::Year() const {
    if (IsEmpty()) throw Error("Operação sobre uma competência vazia");
    return yyyymm_ / 100;
}

int TReferencia_VEK::Month() const {
    if (IsEmpty()) throw Error("Operação sobre uma competência vazia");
    return yyyymm_ % 100;
}

std::string TReferencia_VEK::GetParseToStr(int format) const {
    // An empty competence goes through an empty date, so an unknown format code still throws.
    return IsEmpty() ? TDateTime_VEK().GetParseToStr(format) : GetPriDiaToDate().GetParseToStr(format);
}

int64_t TReferencia_VEK::GetParseToInt(int format) const {
    return IsEmpty() ? TDateTime_VEK().GetParseToInt(format) : GetPriDiaToDate().GetParseToInt(format);
}

TReferencia_VEK TReferencia_VEK::AddMonths(int months) const {
    // Starting from day 1 means the day is never cut to fit a shorter month; an empty competence
    // throws in Year().
    return OfDate(GetPriDiaToDate().AddMonths(months));
}

int TReferencia_VEK::MonthsUntil(const TReferencia_VEK& other) const {
    // From 11/2024 to 02/2025 this is 1 * 12 + (2 - 11) = 3; it is negative when `other` is
    // earlier.
    return (other.Year() - Year()) * 12 + (other.Month() - Month());
}

TDateTime_VEK TReferencia_VEK::GetPriDiaToDate() const { return TDateTime_VEK::FromYmd(Year(), Month(), 1); }

TDateTime_VEK TReferencia_VEK::GetUltDiaToDate() const { return GetPriDiaToDate().LastDayOfMonth(); }

std::string TReferencia_VEK::KeyText(int64_t key) {
    // A 13 key is written from its year alone, as Valid refuses 13 as a month.
    if (IsAnnualKey13(key) && key / 100 <= kMaxYear) return fmt::format("13/{}", key / 100);
    return TReferencia_VEK(key).GetParseToStr(FmtMonthYear);
}

}  // namespace pm
