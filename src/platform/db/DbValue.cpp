/*
 * Converts a DbValue between the kinds a column can hold, with text parsers and formatters local
 * to the file. A typical As* method switches on the stored kind, returns from the cases it can
 * convert and otherwise falls out of the switch into ThrowCannotRead. That function quotes the
 * value through AsString, so AsString must never call it. ConvertedTo is built on the As* methods,
 * and SameAs on AsDecimal and ConvertedTo. Exact numbers are rescaled as integers by powers of ten
 * and do not pass through double.
 */
#include "platform/db/DbValue.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <limits>

#include "platform/core/DecimalText.h"
#include "platform/core/EConvertError.h"
#include "platform/core/EOverflowError.h"
#include "platform/core/Error.h"

namespace pm {

namespace {

using namespace std::chrono;

// The result is a view into the caller's text, so it must not outlive it. Line breaks are not
// trimmed, and the parsers then refuse them.
std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

[[noreturn]] void ThrowCannotRead(const DbValue& value, const char* target) {
    throw EConvertError("valor \"" + value.AsString() + "\" (" + KindName(value.GetKind()) +
                        ") não pode ser lido como " + target);
}

// Exact text of raw * 10^scale with a decimal comma and no trailing zeros.
std::string FormatScaled(int64_t raw, int scale) {
    if (scale >= 0) return std::to_string(raw);
    std::string text = FormatDecimal(raw, -scale, -scale, false);
    // The comma stops the erase from eating zeros of the integer part: "100,0000" becomes "100,"
    // and then "100", while "1234,5000" becomes "1234,5" and keeps its comma.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == ',') text.pop_back();
    return text;
}

// raw * 10^scale as a count of ten-thousandths; nullopt when that loses digits or overflows.
std::optional<int64_t> ScaledToCurrencyRaw(int64_t raw, int scale) {
    // Going to a finer scale can only fail by overflow. 1,50 is raw 150 with scale -2, so the
    // shift is 2 and the result 15000.
    if (scale >= -4) {
        int shift = 4 + scale;
        if (shift > 18) return std::nullopt;
        int64_t result = 0;
        if (__builtin_mul_overflow(raw, kDecimalPow10[shift], &result)) return std::nullopt;
        return result;
    }
    // More than four decimals must be divided away, which is exact only without a remainder: raw
    // 1500000 at scale -6 has shift 2 and gives 15000, but 1500001 leaves 1 and gives nullopt.
    int shift = -4 - scale;
    // A nonzero int64 is smaller than 10^19, so it cannot be a multiple of it; only zero survives
    // such a shift.
    if (shift > 18) return raw == 0 ? std::optional<int64_t>(0) : std::nullopt;
    if (raw % kDecimalPow10[shift] != 0) return std::nullopt;
    return raw / kDecimalPow10[shift];
}

// Exact decimal text: optional sign, digits, optional '.' or ',' and decimals. No thousands dots.
std::optional<DbDecimal> ParseDecimal(std::string_view text) {
    text = TrimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    // The 128-bit accumulator lets the limit be tested after each digit, before anything can wrap.
    // The test is on the magnitude, before the sign is applied, so the text of the smallest int64
    // is refused although the type could hold it.
    __int128 raw = 0;
    int scale = 0;
    bool inFraction = false;
    bool anyDigit = false;
    for (char c : text) {
        if (c == '.' || c == ',') {
            // A second separator of either sort ends the parse, so "1.234,56" is refused, while
            // "1.234" reads as raw 1234 with scale -3, that is, a little over one.
            if (inFraction) return std::nullopt;
            inFraction = true;
        } else if (c >= '0' && c <= '9') {
            raw = raw * 10 + (c - '0');
            if (raw > std::numeric_limits<int64_t>::max()) return std::nullopt;
            if (inFraction) --scale;
            anyDigit = true;
        } else {
            return std::nullopt;
        }
    }
    // Refuses a lone sign or separator, and keeps the number of decimals within the kDecimalPow10
    // table.
    if (!anyDigit || scale < -18) return std::nullopt;
    return DbDecimal{static_cast<int64_t>(negative ? -raw : raw), scale};
}

std::optional<int64_t> ParseInteger(std::string_view text) {
    text = TrimBlanks(text);
    // std::from_chars accepts a minus sign but not a plus, so the plus is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Comparing end with the end of the text refuses trailing characters: "12a" and "1,5" would
    // otherwise read as 12 and 1.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Takes digits only, with no sign or blank. Empty text gives nullopt, so a date with a missing
// part such as "01//2024" is refused.
std::optional<int> ParseFixedDigits(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// "DD/MM/YYYY" (one or two digits for day and month) or "YYYY-MM-DD".
std::optional<year_month_day> ParseDateText(std::string_view text) {
    text = TrimBlanks(text);
    std::optional<int> day, month, year;
    if (auto slash1 = text.find('/'); slash1 != std::string_view::npos) {
        auto slash2 = text.find('/', slash1 + 1);
        if (slash2 == std::string_view::npos) return std::nullopt;
        day = ParseFixedDigits(text.substr(0, slash1));
        month = ParseFixedDigits(text.substr(slash1 + 1, slash2 - slash1 - 1));
        year = ParseFixedDigits(text.substr(slash2 + 1));
        // The year needs exactly four characters; "01/02/24" is refused instead of being read as
        // the year 24.
        if (text.size() - slash2 - 1 != 4) return std::nullopt;
    } else if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
        year = ParseFixedDigits(text.substr(0, 4));
        month = ParseFixedDigits(text.substr(5, 2));
        day = ParseFixedDigits(text.substr(8, 2));
    }
    // Text in neither form reaches this point with all three parts unset.
    if (!day || !month || !year) return std::nullopt;
    year_month_day ymd{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                       std::chrono::day(static_cast<unsigned>(*day))};
    // The parts can each be in range and still name no day, as in 31/02/2024.
    if (!ymd.ok()) return std::nullopt;
    return ymd;
}

// "HH:MM", "HH:MM:SS" or "HH:MM:SS.ffff".
std::optional<DbTime> ParseTimeText(std::string_view text) {
    text = TrimBlanks(text);
    // Hours need two digits: "9:30" is too short, and "9:30:00" has no colon at index 2.
    if (text.size() < 5 || text[2] != ':') return std::nullopt;
    auto hours = ParseFixedDigits(text.substr(0, 2));
    auto minutes = ParseFixedDigits(text.substr(3, 2));
    int seconds = 0;
    int64_t micros = 0;
    if (text.size() > 5) {
        if (text.size() < 8 || text[5] != ':') return std::nullopt;
        auto s = ParseFixedDigits(text.substr(6, 2));
        if (!s) return std::nullopt;
        seconds = *s;
        if (text.size() > 8) {
            // The fraction has one to six digits; a size of 9 is a dot with nothing after it, and
            // 15 is the full six digits.
            if (text[8] != '.' || text.size() > 15 || text.size() == 9) return std::nullopt;
            auto fraction = ParseFixedDigits(text.substr(9));
            if (!fraction) return std::nullopt;
            // Scales the fraction to microseconds by its digit count: "12:30:15.5" has size 10, so
            // one digit, and 5 * 10^5 gives 500000.
            micros = *fraction * kDecimalPow10[6 - (text.size() - 9)];
        }
    }
    // With these limits the result stays below 24 hours, which FromTime demands; "24:00" is
    // refused.
    if (!hours || !minutes || *hours > 23 || *minutes > 59 || seconds > 59) return std::nullopt;
    return std::chrono::hours(*hours) + std::chrono::minutes(*minutes) + std::chrono::seconds(seconds) +
           std::chrono::microseconds(micros);
}

std::optional<DbTimestamp> ParseTimestampText(std::string_view text) {
    text = TrimBlanks(text);
    // With no separator, space is npos: the substr below then takes the whole text as the date,
    // and the time stays at midnight.
    auto space = text.find_first_of(" T");
    auto date = ParseDateText(text.substr(0, space));
    if (!date) return std::nullopt;
    DbTime time{0};
    if (space != std::string_view::npos) {
        auto parsed = ParseTimeText(text.substr(space + 1));
        if (!parsed) return std::nullopt;
        time = *parsed;
    }
    return DbTimestamp(local_days(*date).time_since_epoch()) + time;
}

std::string FormatDate(year_month_day ymd) {
    char text[16];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d", static_cast<unsigned>(ymd.day()),
                  static_cast<unsigned>(ymd.month()), static_cast<int>(ymd.year()));
    return text;
}

// Fractions of a second are dropped, so a time or timestamp turned into text and read back can
// differ from the original.
std::string FormatTime(DbTime time) {
    hh_mm_ss<microseconds> parts(time);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(parts.hours().count()),
                  static_cast<int>(parts.minutes().count()), static_cast<int>(parts.seconds().count()));
    return text;
}

// Only moves to an equal or finer scale; with toScale above fromScale the loop does not run and
// the value comes back unscaled. 128 bits hold any int64 times 10^18.
__int128 ToScale(int64_t raw, int fromScale, int toScale) {
    __int128 value = raw;
    for (int s = fromScale; s > toScale; --s) value *= 10;
    return value;
}

}  // namespace

// These names go into the Portuguese message of ThrowCannotRead. A new Kind needs a case here, or
// it shows as "?".
const char* KindName(DbValue::Kind kind) {
    switch (kind) {
        case DbValue::Kind::Null: return "nulo";
        case DbValue::Kind::Integer: return "inteiro";
        case DbValue::Kind::Currency: return "valor";
        case DbValue::Kind::Decimal: return "decimal";
        case DbValue::Kind::Double: return "número real";
        case DbValue::Kind::Text: return "texto";
        case DbValue::Kind::Date: return "data";
        case DbValue::Kind::Time: return "hora";
        case DbValue::Kind::Timestamp: return "data e hora";
        case DbValue::Kind::Flag: return "sim/não";
    }
    return "?";
}

// The scale, not the digits, picks the kind: raw 150 at scale -2 becomes Currency raw 15000, but
// 1500000 at scale -6 stays a Decimal although it is also 1,5. A number too large for Currency
// stays a Decimal as well.
DbValue::DbValue(DbDecimal value) {
    // Four decimals or fewer are money-exact: keep them as Currency so that every reader agrees.
    if (auto raw = value.scale >= -4 ? ScaledToCurrencyRaw(value.raw, value.scale) : std::nullopt;
        raw && *raw != std::numeric_limits<int64_t>::min())
        value_ = Currency::FromRaw(*raw);
    else
        value_ = value;
}

DbValue::DbValue(std::chrono::year_month_day date) {
    // Without this test the conversion to sys_days would roll 31/02/2024 over to 02/03/2024 in
    // silence.
    if (!date.ok()) throw EConvertError("data inválida");
    value_ = sys_days(date);
}

DbValue::DbValue(const TDateTime_VEK& date) {
    // SysDays is used as a day count from 1970-01-01, the same count that AsDate passes to
    // FromSysDays.
    if (!date.IsEmpty()) value_ = sys_days(days(date.SysDays()));
}

DbValue DbValue::FromDouble(double value) {
    DbValue result;
    result.value_ = value;
    return result;
}

DbValue DbValue::FromTime(DbTime timeOfDay) {
    // The range is half open: midnight is 0, and 24:00 is refused.
    if (timeOfDay < DbTime::zero() || timeOfDay >= std::chrono::hours(24)) throw EConvertError("hora inválida");
    DbValue result;
    result.value_ = TimeOfDay{timeOfDay};
    return result;
}

void DbValue::ThrowIntegerOverflow() { throw EOverflowError("número inteiro fora do intervalo de 64 bits"); }

// Whole values of the exact kinds and integer text can be read; a Double throws even when it is
// whole. Text must be plain digits with an optional sign, so "5,0" throws although the Currency
// 5,0000 reads as 5.
int64_t DbValue::AsInt64() const {
    switch (GetKind()) {
        case Kind::Null: return 0;
        case Kind::Integer: return std::get<int64_t>(value_);
        case Kind::Currency: {
            Currency value = std::get<Currency>(value_);
            // A fraction throws instead of being cut off: 1,5 does not become 1.
            if (value.Raw() % Currency::kScale != 0) ThrowCannotRead(*this, "número inteiro");
            return value.IntegerPart();
        }
        case Kind::Decimal: {
            auto [raw, scale] = std::get<DbDecimal>(value_);
            // The length test must come before the table lookup, as the table ends at 10^18. Raw
            // 3000000 at scale -6 passes and gives 3.
            if (-scale > 18 || raw % kDecimalPow10[-scale] != 0) ThrowCannotRead(*this, "número inteiro");
            return raw / kDecimalPow10[-scale];
        }
        case Kind::Text:
            if (auto value = ParseInteger(std::get<std::string>(value_))) return *value;
            break;
        default: break;
    }
    ThrowCannotRead(*this, "número inteiro");
}

int32_t DbValue::AsInt32() const {
    int64_t value = AsInt64();
    // The cast below would silently change a larger number; 2147483648 is the first positive one
    // refused. This failure is an EOverflowError, not the EConvertError of unreadable values.
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        throw EOverflowError("número " + std::to_string(value) + " fora do intervalo de 32 bits");
    return static_cast<int32_t>(value);
}

Currency DbValue::AsCurrency() const {
    switch (GetKind()) {
        case Kind::Null: return Currency();
        case Kind::Integer: return Currency::FromInteger(std::get<int64_t>(value_));
        case Kind::Currency: return std::get<Currency>(value_);
        case Kind::Decimal: {
            auto [raw, scale] = std::get<DbDecimal>(value_);
            if (auto currencyRaw = ScaledToCurrencyRaw(raw, scale)) return Currency::FromRaw(*currencyRaw);
            break;
        }
        case Kind::Text: {
            const auto& text = std::get<std::string>(value_);
            if (auto value = Currency::TryParse(text)) return *value;
            // Text that TryParse declines gets a second chance as an exact decimal: "1,500000"
            // gives raw 1500000 at scale -6 and then 15000, while "1,500001" does not fit four
            // decimals and throws.
            if (auto decimal = ParseDecimal(text)) {
                if (auto currencyRaw = ScaledToCurrencyRaw(decimal->raw, decimal->scale))
                    return Currency::FromRaw(*currencyRaw);
            }
            break;
        }
        default: break;
    }
    ThrowCannotRead(*this, "valor com até 4 casas decimais");
}

// Currency and Decimal have no case here, so reading money as a double throws.
double DbValue::AsDouble() const {
    switch (GetKind()) {
        case Kind::Null: return 0.0;
        case Kind::Integer: return static_cast<double>(std::get<int64_t>(value_));
        case Kind::Double: return std::get<double>(value_);
        case Kind::Text: {
            std::string text(TrimBlanks(std::get<std::string>(value_)));
            // std::from_chars expects a dot whatever the locale. Thousands dots are not supported:
            // "1.234,5" turns into "1.234.5", and parsing stops before the end, so it is refused.
            for (char& c : text)
                if (c == ',') c = '.';
            double value = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (!text.empty() && ec == std::errc() && end == text.data() + text.size()) return value;
            break;
        }
        default: break;
    }
    ThrowCannotRead(*this, "número real");
}

std::string DbValue::AsString() const {
    switch (GetKind()) {
        case Kind::Null: return {};
        case Kind::Integer: return std::to_string(std::get<int64_t>(value_));
        case Kind::Currency: return FormatScaled(std::get<Currency>(value_).Raw(), -4);
        case Kind::Decimal: return FormatScaled(std::get<DbDecimal>(value_).raw, std::get<DbDecimal>(value_).scale);
        case Kind::Double: {
            char text[32];
            // std::to_chars without a precision writes the shortest text that reads back as the
            // same double, which fits in 32 bytes.
            auto [end, ec] = std::to_chars(text, text + sizeof text, std::get<double>(value_));
            std::string result(text, ec == std::errc() ? end : text);
            for (char& c : result)
                if (c == '.') c = ',';
            return result;
        }
        case Kind::Text: return std::get<std::string>(value_);
        case Kind::Date: return FormatDate(year_month_day(std::get<sys_days>(value_)));
        case Kind::Time: return FormatTime(std::get<TimeOfDay>(value_).value);
        case Kind::Timestamp: {
            auto timestamp = std::get<DbTimestamp>(value_);
            // floor, unlike a truncating cast, also works before 1970: one second before the epoch
            // gives 31/12/1969 and 23:59:59, not 01/01/1970 with a negative time.
            auto day = floor<days>(timestamp);
            return FormatDate(year_month_day(day)) + " " + FormatTime(timestamp - day);
        }
        case Kind::Flag: return std::get<bool>(value_) ? "TRUE" : "FALSE";
    }
    return {};
}

bool DbValue::AsFlag() const {
    switch (GetKind()) {
        case Kind::Null: return false;
        case Kind::Flag: return std::get<bool>(value_);
        case Kind::Text: {
            std::string text(TrimBlanks(std::get<std::string>(value_)));
            // The cast to unsigned char is required, as std::toupper is undefined for negative
            // char values such as accented letters may have.
            for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (text == "TRUE") return true;
            // Blank text counts as false, like a null; other words and digits, such as "1", throw.
            if (text == "FALSE" || text.empty()) return false;
            break;
        }
        default: break;
    }
    ThrowCannotRead(*this, "sim/não (TRUE/FALSE)");
}

// A null throws here, because sys_days has no empty value; AsDate tests for null before calling. A
// Timestamp loses its time of day, but text that carries a time is refused.
sys_days DbValue::AsSysDays() const {
    switch (GetKind()) {
        case Kind::Date: return std::get<sys_days>(value_);
        // The local day count is rewrapped as sys_days unchanged, with no time zone conversion.
        case Kind::Timestamp: return sys_days(floor<days>(std::get<DbTimestamp>(value_)).time_since_epoch());
        case Kind::Text:
            if (auto date = ParseDateText(std::get<std::string>(value_))) return sys_days(*date);
            break;
        default: break;
    }
    ThrowCannotRead(*this, "data");
}

TDateTime_VEK DbValue::AsDate() const {
    if (IsNull()) return TDateTime_VEK();
    return TDateTime_VEK::FromSysDays(static_cast<int32_t>(AsSysDays().time_since_epoch().count()));
}

// A null reads as 1970-01-01 00:00, which looks like a real moment, so callers that must tell them
// apart need IsNull first.
DbTimestamp DbValue::AsTimestamp() const {
    switch (GetKind()) {
        case Kind::Null: return DbTimestamp{};
        case Kind::Timestamp: return std::get<DbTimestamp>(value_);
        case Kind::Date: return DbTimestamp(std::get<sys_days>(value_).time_since_epoch());
        case Kind::Text:
            if (auto timestamp = ParseTimestampText(std::get<std::string>(value_))) return *timestamp;
            break;
        default: break;
    }
    ThrowCannotRead(*this, "data e hora");
}

DbTime DbValue::AsTime() const {
    switch (GetKind()) {
        case Kind::Null: return DbTime::zero();
        case Kind::Time: return std::get<TimeOfDay>(value_).value;
        case Kind::Timestamp: {
            auto timestamp = std::get<DbTimestamp>(value_);
            // The remainder after floor is never negative, so the time of day is right before 1970
            // too.
            return timestamp - floor<days>(timestamp);
        }
        case Kind::Text:
            if (auto time = ParseTimeText(std::get<std::string>(value_))) return *time;
            break;
        default: break;
    }
    ThrowCannotRead(*this, "hora");
}

// The pair is not normalised: the integer 5 gives {5, 0} and the Currency 5 gives {50000, -4}.
// Comparing two results with == can therefore fail for equal numbers; SameAs aligns the scales
// first.
DbDecimal DbValue::AsDecimal() const {
    switch (GetKind()) {
        case Kind::Null: return {};
        case Kind::Integer: return {std::get<int64_t>(value_), 0};
        case Kind::Currency: return {std::get<Currency>(value_).Raw(), -4};
        case Kind::Decimal: return std::get<DbDecimal>(value_);
        case Kind::Text:
            if (auto decimal = ParseDecimal(std::get<std::string>(value_))) return *decimal;
            break;
        default: break;
    }
    ThrowCannotRead(*this, "número decimal");
}

DbValue DbValue::ConvertedTo(Kind kind) const {
    if (IsNull() || kind == GetKind()) return *this;
    switch (kind) {
        case Kind::Null: return DbValue();
        case Kind::Integer: return DbValue(AsInt64());
        case Kind::Currency: return DbValue(AsCurrency());
        case Kind::Decimal: {
            DbValue result;
            // Set directly, because the DbDecimal constructor would turn four decimals or fewer
            // into Currency and the result would not have the kind asked for.
            result.value_ = AsDecimal();
            return result;
        }
        case Kind::Double: return FromDouble(AsDouble());
        case Kind::Text: return DbValue(AsString());
        case Kind::Date: {
            DbValue result;
            result.value_ = AsSysDays();
            return result;
        }
        case Kind::Time: return FromTime(AsTime());
        case Kind::Timestamp: return DbValue(AsTimestamp());
        case Kind::Flag: return DbValue(AsFlag());
    }
    return *this;
}

bool DbValue::SameAs(const DbValue& other) const {
    // Two nulls are the same, unlike in SQL; a null differs from 0 and from empty text.
    if (IsNull() || other.IsNull()) return IsNull() && other.IsNull();
    auto isExact = [](Kind k) { return k == Kind::Integer || k == Kind::Currency || k == Kind::Decimal; };
    if (isExact(GetKind()) && isExact(other.GetKind())) {
        DbDecimal a = AsDecimal();
        DbDecimal b = other.AsDecimal();
        // The smaller scale is the finer one, so both sides are only multiplied and no digit is
        // lost: 5 as {5, 0} becomes 50000 and matches the Currency {50000, -4}.
        int scale = std::min(a.scale, b.scale);
        return ToScale(a.raw, a.scale, scale) == ToScale(b.raw, b.scale, scale);
    }
    if (GetKind() == other.GetKind()) return *this == other;
    try {
        // The answer can depend on which side is asked: the integer 5 matches the text "05", which
        // reads as 5, but the text "05" does not match 5, which turns into "5".
        return other.ConvertedTo(GetKind()) == *this;
    } catch (const Error&) {
        // A value that cannot be converted to this kind is simply different, so the Error stops
        // here.
        return false;
    }
}

}  // namespace pm
