/*
 * Holds a date as one count of days from 01/01/1970 and turns it into year, month and day through
 * std::chrono when they are asked for. Parts, numbers and typed text come in through DaysOf, which
 * refuses days that the calendar lacks. Arithmetic and the part getters read the count through
 * CheckedDays, which throws on an empty date, whereas ToInt, GetAnoMes and the GetParse methods
 * answer 0 or an empty text for one. For the GetParse methods a format code selects a pattern in
 * kFormats, and ForEachPart walks that pattern.
 */
#include "platform/core/TDateTime_VEK.h"

#include <chrono>
#include <ctime>

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "platform/core/EConvertError.h"
#include "platform/core/EOverflowError.h"
#include "platform/core/Error.h"
#include "platform/core/Texts.h"

namespace pm {

namespace {

using namespace std::chrono;

constexpr int kMinYear = 1900;
constexpr int kMaxYear = 9999;
// 30/12/1899 is day -25569 counted from 01/01/1970.
constexpr int32_t kDayNumberOffset = 25569;

// Ties a format code to its pattern. A new format needs only a row in kFormats, as long as its
// literal text holds no YYYY, MM or DD.
struct FormatEntry {
    int code;
    std::string_view pattern;  // YYYY, MM and DD stand for the parts; anything else is literal
};

constexpr FormatEntry kFormats[] = {
    {FmtYearMonthDay, "YYYYMMDD"}, {FmtMonthYearDigits, "MMYYYY"},  {FmtYearMonth, "YYYYMM"},
    {FmtDate, "DD/MM/YYYY"},       {FmtIsoDate, "YYYY-MM-DD"},      {FmtMonthYear, "MM/YYYY"},
    {FmtIsoYearMonth, "YYYY-MM"},  {FmtYear, "YYYY"},               {FmtMonth, "MM"},
    {FmtDay, "DD"},                {FmtDayMonthYearDigits, "DDMMYYYY"}, {FmtSqlDate, "'MM/DD/YYYY'"},
    {FmtMonthFirst, "MM/DD/YYYY"},
};

// Callers ask for the pattern before they test for an empty date, so an unknown code throws
// whatever the date is.
std::string_view PatternOf(int format) {
    for (const auto& entry : kFormats)
        if (entry.code == format) return entry.pattern;
    throw Error(fmt::format("Formato de data desconhecido: {}", format));
}

std::optional<int32_t> DaysOf(int year, int month, int day) {
    // These tests come before the chrono types are built, because those keep month and day in a
    // single byte and a larger number would not survive.
    if (year < kMinYear || year > kMaxYear || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                       std::chrono::day{static_cast<unsigned>(day)}};
    // Refuses days that the month lacks: 30/02 in any year, and 29/02 outside leap years.
    if (!ymd.ok()) return std::nullopt;
    return sys_days{ymd}.time_since_epoch().count();
}

year_month_day YmdOf(int32_t days) { return year_month_day{sys_days{std::chrono::days{days}}}; }

// Walks a pattern: `part` takes each of YYYY, MM and DD as (value, digits), `literal` any other character.
template <class Part, class Literal>
void ForEachPart(std::string_view pattern, const year_month_day& ymd, Part part, Literal literal) {
    for (size_t i = 0; i < pattern.size();) {
        const std::string_view rest = pattern.substr(i);
        // Whole runs of letters are matched, so a lone Y, M or D in a pattern would go to
        // `literal`.
        if (rest.starts_with("YYYY")) {
            part(static_cast<int>(ymd.year()), 4);
            i += 4;
        } else if (rest.starts_with("MM")) {
            part(static_cast<int>(static_cast<unsigned>(ymd.month())), 2);
            i += 2;
        } else if (rest.starts_with("DD")) {
            part(static_cast<int>(static_cast<unsigned>(ymd.day())), 2);
            i += 2;
        } else {
            literal(pattern[i++]);
        }
    }
}

bool InRange(int32_t days) {
    int y = static_cast<int>(YmdOf(days).year());
    return y >= kMinYear && y <= kMaxYear;
}

// A run of 1..maxDigits decimal digits as a number.
std::optional<int> ReadNumber(std::string_view s, size_t minDigits, size_t maxDigits) {
    // The length limit also keeps `n` within int, since no caller allows more than four digits.
    if (s.size() < minDigits || s.size() > maxDigits) return std::nullopt;
    int n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

std::optional<int32_t> ParseDays(std::string_view text) {
    size_t first = text.find('/');
    // Without a first slash the search is skipped, and npos carries over to the single test below.
    size_t second = first == std::string_view::npos ? first : text.find('/', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    auto day = ReadNumber(text.substr(0, first), 1, 2);
    auto month = ReadNumber(text.substr(first + 1, second - first - 1), 1, 2);
    // A third slash would end up in this part and is refused there as no digit. Day and month may
    // have one digit, so "1/2/2024" is read, but the year needs four.
    auto year = ReadNumber(text.substr(second + 1), 4, 4);
    if (!day || !month || !year) return std::nullopt;
    return DaysOf(*year, *month, *day);
}

// Starts on Sunday to match GetDiaDaSemana, whose 1 is Sunday; reordering it would give wrong
// names.
constexpr std::string_view kWeekdays[] = {"Domingo",      "Segunda-feira", "Terça-feira", "Quarta-feira",
                                          "Quinta-feira", "Sexta-feira",   "Sábado"};
constexpr std::string_view kMonths[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
constexpr std::string_view kMonthAbbreviations[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                                    "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};

}  // namespace

TDateTime_VEK TDateTime_VEK::FromYmd(int year, int month, int day) {
    if (auto days = DaysOf(year, month, day)) return TDateTime_VEK(*days);
    throw EConvertError(fmt::format("{:02}/{:02}/{:04} não é uma data válida", day, month, year));
}

// Differs from FromYmd only in how it refuses: nullopt in place of EConvertError.
std::optional<TDateTime_VEK> TDateTime_VEK::TryFromYmd(int year, int month, int day) noexcept {
    if (auto days = DaysOf(year, month, day)) return TDateTime_VEK(*days);
    return std::nullopt;
}

TDateTime_VEK TDateTime_VEK::FromInt(int64_t yyyymmdd) {
    // 0 stands for the empty date, as ToInt writes it, so the two methods undo each other.
    if (yyyymmdd == 0) return TDateTime_VEK();
    // The bounds make the narrowing to int lossless. 20240315 then splits into 2024, 20240315 /
    // 100 % 100 = 3 and 15.
    if (yyyymmdd > 0 && yyyymmdd <= 99991231) {
        auto v = static_cast<int>(yyyymmdd);
        if (auto days = DaysOf(v / 10000, v / 100 % 100, v % 100)) return TDateTime_VEK(*days);
    }
    throw EConvertError(fmt::format("{} não é uma data válida (AAAAMMDD)", yyyymmdd));
}

TDateTime_VEK TDateTime_VEK::Parse(std::string_view text) {
    std::string_view trimmed = Trim(text);
    // Blank text is an empty date, not an error; a caller that needs a date must test for it.
    if (trimmed.empty()) return TDateTime_VEK();
    if (auto days = ParseDays(trimmed)) return TDateTime_VEK(*days);
    throw EConvertError(fmt::format("\"{}\" não é uma data válida (DD/MM/AAAA)", text));
}

std::optional<TDateTime_VEK> TDateTime_VEK::TryParse(std::string_view text) noexcept {
    std::string_view trimmed = Trim(text);
    // Blank text gives a value holding an empty date, while nullopt means text that is no date;
    // callers must tell the two apart.
    if (trimmed.empty()) return TDateTime_VEK();
    if (auto days = ParseDays(trimmed)) return TDateTime_VEK(*days);
    return std::nullopt;
}

TDateTime_VEK TDateTime_VEK::FromSysDays(int32_t days) {
    // kEmpty is the mark of an empty date, so it is refused here instead of quietly producing one.
    if (days == kEmpty || !InRange(days))
        throw EOverflowError(fmt::format("Dia {} fora do intervalo de datas (1900 a 9999)", days));
    return TDateTime_VEK(days);
}

// Gate for whatever needs a real date: the mark kept in days_ for an empty one must not enter
// arithmetic as if it were a day.
int32_t TDateTime_VEK::CheckedDays() const {
    if (IsEmpty()) throw Error("Operação sobre uma data vazia");
    return days_;
}

int TDateTime_VEK::Year() const { return static_cast<int>(YmdOf(CheckedDays()).year()); }
int TDateTime_VEK::Month() const { return static_cast<int>(static_cast<unsigned>(YmdOf(CheckedDays()).month())); }
int TDateTime_VEK::Day() const { return static_cast<int>(static_cast<unsigned>(YmdOf(CheckedDays()).day())); }
int32_t TDateTime_VEK::SysDays() const { return CheckedDays(); }
int32_t TDateTime_VEK::DayNumber() const { return CheckedDays() + kDayNumberOffset; }

int32_t TDateTime_VEK::ToInt() const { return IsEmpty() ? 0 : Year() * 10000 + Month() * 100 + Day(); }
int32_t TDateTime_VEK::GetAnoMes() const { return IsEmpty() ? 0 : Year() * 100 + Month(); }
std::string TDateTime_VEK::ToString() const { return GetParseToStr(FmtDate); }

std::string TDateTime_VEK::GetParseToStr(int format) const {
    std::string_view pattern = PatternOf(format);
    if (IsEmpty()) return {};
    std::string out;
    out.reserve(pattern.size());
    // Dates are kept within 1900..9999, so each part fills its digits exactly; written by hand, as
    // dates are written out for every employee of a run.
    ForEachPart(
        pattern, YmdOf(days_),
        [&](int value, int digits) {
            // Four characters are enough, as ForEachPart passes 4 or 2 digits. Filling from the
            // right gives the leading zero: month 3 becomes "03".
            char text[4];
            for (int i = digits - 1; i >= 0; --i, value /= 10) text[i] = static_cast<char>('0' + value % 10);
            out.append(text, static_cast<size_t>(digits));
        },
        [&](char literal) { out += literal; });
    return out;
}

int64_t TDateTime_VEK::GetParseToInt(int format) const {
    std::string_view pattern = PatternOf(format);
    auto naoNumerico = [&] { return Error(fmt::format("O formato de data {} não é numérico", format)); };
    // Tested before the empty date, so a format with separators throws for that one too rather
    // than returning 0.
    if (pattern.find_first_not_of("YMD") != std::string_view::npos) throw naoNumerico();
    if (IsEmpty()) return 0;
    // The parts' digits in their order, without writing them out as text.
    int64_t result = 0;
    // Each part shifts the result by its own width: 05/03/2024 as DDMMYYYY goes 5, 503, 5032024. A
    // leading zero is lost, as in any number.
    ForEachPart(pattern, YmdOf(days_), [&](int value, int digits) { result = result * (digits == 4 ? 10000 : 100) + value; },
                [&](char) { throw naoNumerico(); });
    return result;
}

TDateTime_VEK TDateTime_VEK::AddDays(int days) const {
    // Added in 64 bits, because a large `days` could overflow a 32-bit sum.
    int64_t result = static_cast<int64_t>(CheckedDays()) + days;
    if (result < INT32_MIN + 1 || result > INT32_MAX || !InRange(static_cast<int32_t>(result)))
        throw EOverflowError(fmt::format("{} + {} dias sai do intervalo de datas (1900 a 9999)", ToString(), days));
    return TDateTime_VEK(static_cast<int32_t>(result));
}

TDateTime_VEK TDateTime_VEK::AddMonths(int months) const {
    year_month_day ymd = YmdOf(CheckedDays());
    // Months counted from year 0, with January as 0, so that adding months carries into the year
    // by plain division. For 31/01/2024 plus 13 months the index is 24288 + 0 + 13 = 24301, which
    // gives year 2025 and, below, month 24301 - 24300 + 1 = 2.
    int64_t index = static_cast<int64_t>(static_cast<int>(ymd.year())) * 12 +
                    (static_cast<unsigned>(ymd.month()) - 1) + months;
    // Rounds down for a negative index too: -1 gives year -1, where plain division would give 0.
    int64_t year = index >= 0 ? index / 12 : (index - 11) / 12;
    if (year < kMinYear || year > kMaxYear)
        throw EOverflowError(fmt::format("{} + {} meses sai do intervalo de datas (1900 a 9999)", ToString(), months));
    auto month = static_cast<int>(index - year * 12 + 1);
    auto y = static_cast<int>(year);
    int lastDay = static_cast<int>(static_cast<unsigned>(
        year_month_day_last{std::chrono::year{y}, month_day_last{std::chrono::month{static_cast<unsigned>(month)}}}
            .day()));
    // A day beyond the end of the target month becomes its last day, so 31/01/2024 plus 13 months
    // is 28/02/2025. Going back the same number of months therefore need not return the starting
    // date.
    int day = std::min(static_cast<int>(static_cast<unsigned>(ymd.day())), lastDay);
    // DaysOf cannot fail here: the year was checked, the month comes from a remainder of 12 and
    // the day was cut to the month's length.
    return TDateTime_VEK(*DaysOf(y, month, day));
}

TDateTime_VEK TDateTime_VEK::FirstDayOfMonth() const { return AddDays(1 - Day()); }

// Moves by the days left in the month: from 10/02/2024 that is 29 - 10 = 19 days, to 29/02/2024.
TDateTime_VEK TDateTime_VEK::LastDayOfMonth() const { return AddDays(GetUltimoDia() - Day()); }

int TDateTime_VEK::GetUltimoDia() const {
    year_month_day ymd = YmdOf(CheckedDays());
    return static_cast<int>(static_cast<unsigned>(year_month_day_last{ymd.year(), month_day_last{ymd.month()}}.day()));
}

int TDateTime_VEK::GetDiaDaSemana() const {
    // c_encoding counts from 0 on Sunday, so the result runs from 1 for Sunday to 7 for Saturday;
    // 01/01/1970, a Thursday, gives 5.
    return static_cast<int>(weekday{sys_days{std::chrono::days{CheckedDays()}}}.c_encoding()) + 1;
}

std::string TDateTime_VEK::GetDiaExtenso() const { return std::string(kWeekdays[GetDiaDaSemana() - 1]); }

// Negative when `to` is the earlier date; an empty date on either side throws.
int32_t operator-(const TDateTime_VEK& to, const TDateTime_VEK& from) { return to.CheckedDays() - from.CheckedDays(); }

int32_t TDateTime_VEK::DaysBetween_VEK(const TDateTime_VEK& a, const TDateTime_VEK& b, bool inclusive) {
    int32_t days = a - b;
    // The order of the dates does not matter. From 01/03 to 31/03 there are 30 days, or 31 when
    // both ends count; a date with itself gives 0 or 1.
    return (days < 0 ? -days : days) + (inclusive ? 1 : 0);
}

// Form 0 gives the full name and form 1 the three-letter abbreviation; the check also guards the
// table index, month - 1.
std::string GetMesExtenso(int month, int form) {
    if (month < 1 || month > 12 || form < 0 || form > 1)
        throw Error(fmt::format("Mês por extenso inválido: mês {}, forma {}", month, form));
    return std::string(form == 0 ? kMonths[month - 1] : kMonthAbbreviations[month - 1]);
}

TDateTime_VEK TDateTime_VEK::SystemDate() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    // Today's date follows the time zone of the process, not UTC. localtime_r fills our own
    // struct, where localtime would share one between threads.
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0, hence the two corrections.
    return FromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace pm
