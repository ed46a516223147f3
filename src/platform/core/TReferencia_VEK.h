#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/TDateTime_VEK.h"

namespace pm {

// A competence (month of a payroll): YYYYMM, 0 = empty; years 1900..9999. Shown and typed
// "MM/YYYY"; handed to the engines as its first day.
class TReferencia_VEK {
public:
    constexpr TReferencia_VEK() = default;  // empty
    // YYYYMM or 0; anything else (202613, 202600, 189912) throws EConvertError.
    explicit TReferencia_VEK(int64_t yyyymm) { SetReferencia(yyyymm); }
    static TReferencia_VEK FromYearMonth(int year, int month);
    static TReferencia_VEK OfDate(const TDateTime_VEK& date);
    // "MM/YYYY" or "MMYYYY", blanks around ignored; a blank text is the empty competence.
    static TReferencia_VEK Parse(std::string_view text);
    static std::optional<TReferencia_VEK> TryParse(std::string_view text) noexcept;

    void SetReferencia(int64_t yyyymm);
    constexpr bool IsEmpty() const { return yyyymm_ == 0; }
    constexpr int32_t GetAnoMesDB() const { return yyyymm_; }
    int Year() const;
    int Month() const;

    // The DateFormat codes (3 YYYYMM, 6 "MM/YYYY", 8 the year, 9 the month ...), applied to the
    // first day; "" and 0 when empty.
    std::string GetParseToStr(int format) const;
    int64_t GetParseToInt(int format) const;

    // n months on (negative: back), across years. Throw Error on the empty competence.
    TReferencia_VEK AddMonths(int months) const;
    TReferencia_VEK& IncMes(int months = 1) { return *this = AddMonths(months); }
    TReferencia_VEK& DecMes(int months = 1) { return *this = AddMonths(-months); }
    TReferencia_VEK& IncAno(int years = 1) { return *this = AddMonths(12 * years); }
    TReferencia_VEK& DecAno(int years = 1) { return *this = AddMonths(-12 * years); }
    // Signed count of months from this competence to `other` (other - this).
    int MonthsUntil(const TReferencia_VEK& other) const;

    TDateTime_VEK GetPriDiaToDate() const;
    TDateTime_VEK GetUltDiaToDate() const;
    std::string GetPriDiaToStr(int format) const { return GetPriDiaToDate().GetParseToStr(format); }
    std::string GetUltDiaToStr(int format) const { return GetUltDiaToDate().GetParseToStr(format); }

    // Keys of the 13th salary: December of the year (YYYY12), under which the 13th-salary
    // payrolls are stored and published, and the annual key YYYY13 of DCTFWeb.
    int32_t GetChave13Salario() const { return Year() * 100 + 12; }
    int32_t GetChaveAnual13() const { return AnnualKey13(Year()); }
    static constexpr int32_t AnnualKey13(int year) { return year * 100 + 13; }
    static constexpr bool IsAnnualKey13(int64_t key) { return key % 100 == 13 && key / 100 >= 1900; }
    // Text of a DCTFWeb period key: "13/YYYY" for YYYY13, "MM/YYYY" for a competence.
    static std::string KeyText(int64_t key);

    constexpr auto operator<=>(const TReferencia_VEK&) const = default;

private:
    int32_t yyyymm_ = 0;
};

}  // namespace pm
