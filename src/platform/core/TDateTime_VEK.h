#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pm {

// Format codes of the value objects' GetParseToStr / GetParseToInt (dates and competences; a
// competence is formatted as its first day). Unscoped so that the numeric codes and the names
// both pass where an int is asked.
enum DateFormat : int {
    FmtYearMonthDay = 1,      // "20260131" (also GetParseToInt)
    FmtMonthYearDigits = 2,   // "012026", for file names
    FmtYearMonth = 3,         // "202601" (also GetParseToInt)
    FmtDate = 4,              // "31/01/2026", shown and typed
    FmtIsoDate = 5,           // "2026-01-31", eSocial and JSON
    FmtMonthYear = 6,         // "01/2026"
    FmtIsoYearMonth = 7,      // "2026-01", eSocial period
    FmtYear = 8,              // "2026"
    FmtMonth = 9,             // "01"
    FmtDay = 10,              // "31"
    FmtDayMonthYearDigits = 11,  // "31012026", fixed-width files
    FmtSqlDate = 12,          // "'01/31/2026'": month-first and quoted, for text arguments that
                              // managers place into SQL; statements bind dates as parameters
    FmtMonthFirst = 13,       // "01/31/2026"
};

// A calendar date without time of day, or empty (null). Years 1900..9999. Holds the day count
// since 1970-01-01, so comparisons and day arithmetic are plain integer work; the empty date
// sorts before every date. There is no hidden clock: today's date comes from the caller.
class TDateTime_VEK {
public:
    constexpr TDateTime_VEK() = default;  // empty

    // Invalid parts (31/02, month 13, year outside 1900..9999) throw EConvertError.
    static TDateTime_VEK FromYmd(int year, int month, int day);
    static std::optional<TDateTime_VEK> TryFromYmd(int year, int month, int day) noexcept;
    // YYYYMMDD; 0 is the empty date.
    static TDateTime_VEK FromInt(int64_t yyyymmdd);
    // "DD/MM/YYYY" (day and month with one or two digits); a blank text is the empty date.
    static TDateTime_VEK Parse(std::string_view text);
    static std::optional<TDateTime_VEK> TryParse(std::string_view text) noexcept;
    // Days since 1970-01-01 (std::chrono::sys_days), for the database layer; EOverflowError
    // outside 1900..9999.
    static TDateTime_VEK FromSysDays(int32_t days);
    // The machine's local date. Only the application and the host context read it; everything
    // else takes the date they give, so tests can set it.
    static TDateTime_VEK SystemDate();

    constexpr bool IsEmpty() const { return days_ == kEmpty; }
    // The parts and day counts of the empty date are a fault: Error.
    int Year() const;
    int Month() const;
    int Day() const;
    int32_t SysDays() const;
    // Whole days since 30/12/1899, the day number of spreadsheets and old file layouts.
    int32_t DayNumber() const;

    // YYYYMMDD and YYYYMM; 0 when empty.
    int32_t ToInt() const;
    int32_t GetAnoMes() const;
    // "DD/MM/YYYY", "" when empty.
    std::string ToString() const;
    // "MM/DD/YYYY", "" when empty.
    std::string GetDataFormatoAmericano() const { return GetParseToStr(FmtMonthFirst); }
    // Text in one of the DateFormat codes; "" when empty. An unknown code throws Error.
    std::string GetParseToStr(int format) const;
    // Number of the numeric formats (1, 2, 3, 8, 9, 10, 11); 0 when empty.
    int64_t GetParseToInt(int format) const;

    // Month and year steps keep the day when it exists and clamp it to the month's end
    // otherwise (31/01 + 1 month = 28/02 or 29/02). All throw Error on the empty date and
    // EOverflowError when the result leaves 1900..9999.
    TDateTime_VEK AddDays(int days) const;
    TDateTime_VEK AddMonths(int months) const;
    TDateTime_VEK AddYears(int years) const { return AddMonths(years * 12); }
    TDateTime_VEK& IncDia(int days = 1) { return *this = AddDays(days); }
    TDateTime_VEK& DecDia(int days = 1) { return *this = AddDays(-days); }
    TDateTime_VEK& IncMes(int months = 1) { return *this = AddMonths(months); }
    TDateTime_VEK& DecMes(int months = 1) { return *this = AddMonths(-months); }
    TDateTime_VEK& IncAno(int years = 1) { return *this = AddYears(years); }
    TDateTime_VEK& DecAno(int years = 1) { return *this = AddYears(-years); }

    TDateTime_VEK FirstDayOfMonth() const;
    TDateTime_VEK LastDayOfMonth() const;
    bool IsLastDayOfMonth() const { return *this == LastDayOfMonth(); }
    // Number of the month's last day (28..31).
    int GetUltimoDia() const;
    // 1 = Sunday .. 7 = Saturday.
    int GetDiaDaSemana() const;
    // "Domingo", "Segunda-feira" .. "Sábado".
    std::string GetDiaExtenso() const;

    // Signed days from `from` to `to` (to - from).
    friend int32_t operator-(const TDateTime_VEK& to, const TDateTime_VEK& from);
    // Days between two dates in either order; `inclusive` counts both ends (a contract from
    // 01/01 to 30/01 lasts 30 days).
    static int32_t DaysBetween_VEK(const TDateTime_VEK& a, const TDateTime_VEK& b, bool inclusive = false);

    constexpr auto operator<=>(const TDateTime_VEK&) const = default;

private:
    static constexpr int32_t kEmpty = INT32_MIN;
    constexpr explicit TDateTime_VEK(int32_t days) : days_(days) {}
    int32_t CheckedDays() const;

    int32_t days_ = kEmpty;
};

// Month 1..12 in words: form 0 "Janeiro", form 1 "JAN". Anything else throws Error.
std::string GetMesExtenso(int month, int form = 0);

}  // namespace pm
