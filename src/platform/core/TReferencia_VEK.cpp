/*
 * Keeps a month as one integer, YYYYMM, with 0 for none, so that year and month come apart by
 * plain division. Calendar rules are left to TDateTime_VEK: texts, year and month pairs and
 * shifted months become the first day of a month and are read back with GetAnoMes. Parse and
 * TryParse share ParseYyyymm and differ in how they answer a bad text.
 */
#include "platform/core/TReferencia_VEK.h"

#include <fmt/format.h>

#include "platform/core/EConvertError.h"
#include "platform/core/Error.h"
#include "platform/core/Texts.h"

namespace pm {

namespace {

// YYYYMM of "MM/YYYY" or "MMYYYY", read as the first day of the month; 0 for a blank text.
std::optional<int32_t> ParseYyyymm(std::string_view text) {
    text = Trim(text);
    if (text.empty()) return 0;
    std::string monthYear(text);
    // "032024" becomes "03/2024", so both spellings reach the date parser as "01/03/2024".
    if (text.size() == 6 && text.find('/') == std::string_view::npos) monthYear.insert(2, 1, '/');
    auto firstDay = TDateTime_VEK::TryParse("01/" + monthYear);
    if (!firstDay || firstDay->IsEmpty()) return std::nullopt;
    return firstDay->GetAnoMes();
}

}  // namespace

TReferencia_VEK TReferencia_VEK::FromYearMonth(int year, int month) {
    auto firstDay = TDateTime_VEK::TryFromYmd(year, month, 1);
    if (!firstDay) throw EConvertError(fmt::format("{:02}/{} não é uma competência válida", month, year));
    return OfDate(*firstDay);
}

TReferencia_VEK TReferencia_VEK::OfDate(const TDateTime_VEK& date) {
    TReferencia_VEK ref;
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
    // The range is tested first, so the casts to int cannot overflow. The date check then rejects
    // bad months: 202613 splits into 2026 and 13.
    const bool valid = yyyymm == 0 || (yyyymm >= 190001 && yyyymm <= 999912 &&
                                       TDateTime_VEK::TryFromYmd(static_cast<int>(yyyymm / 100),
                                                                 static_cast<int>(yyyymm % 100), 1));
    if (!valid)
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
    // Emptiness is asked first because GetPriDiaToDate throws on an empty competence, through
    // Year.
    return IsEmpty() ? TDateTime_VEK().GetParseToStr(format) : GetPriDiaToDate().GetParseToStr(format);
}

int64_t TReferencia_VEK::GetParseToInt(int format) const {
    return IsEmpty() ? TDateTime_VEK().GetParseToInt(format) : GetPriDiaToDate().GetParseToInt(format);
}

TReferencia_VEK TReferencia_VEK::AddMonths(int months) const {
    return OfDate(GetPriDiaToDate().AddMonths(months));
}

int TReferencia_VEK::MonthsUntil(const TReferencia_VEK& other) const {
    // From 202411 to 202502: (2025 - 2024) * 12 + (2 - 11) = 3. Throws if either side is empty.
    return (other.Year() - Year()) * 12 + (other.Month() - Month());
}

TDateTime_VEK TReferencia_VEK::GetPriDiaToDate() const { return TDateTime_VEK::FromYmd(Year(), Month(), 1); }

TDateTime_VEK TReferencia_VEK::GetUltDiaToDate() const { return GetPriDiaToDate().LastDayOfMonth(); }

std::string TReferencia_VEK::KeyText(int64_t key) {
    // The annual key is caught before the constructor, which refuses month 13: 202413 gives
    // "13/2024".
    if (IsAnnualKey13(key) && key / 100 <= 9999) return fmt::format("13/{}", key / 100);
    return TReferencia_VEK(key).GetParseToStr(FmtMonthYear);
}

}  // namespace pm
