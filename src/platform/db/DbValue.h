#pragma once
#include <chrono>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/db/DbDecimal.h"

namespace pm {

// TIMESTAMP columns hold a wall-clock time without zone; the engine keeps 1/10000 s.
using DbTimestamp = std::chrono::local_time<std::chrono::microseconds>;
// TIME columns: the time of day since midnight.
using DbTime = std::chrono::microseconds;

// One value read from or bound to a statement. Exact numbers stay exact: a NUMERIC(18,4) column
// arrives as Currency from its 64-bit integer, integers stay integers. Flags are the strings
// 'TRUE' / 'FALSE' in the database; a bool bound as a parameter is sent as that text.
class DbValue {
public:
    enum class Kind { Null, Integer, Currency, Decimal, Double, Text, Date, Time, Timestamp, Flag };

    DbValue() = default;
    DbValue(std::nullptr_t) {}
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    DbValue(T value) : value_(CheckedInteger(value)) {}
    DbValue(bool flag) : value_(flag) {}
    DbValue(char) = delete;  // a character is text: pass a string
    DbValue(Currency value) : value_(value) {}
    DbValue(DbDecimal value);
    DbValue(const char* text) : value_(std::string(text)) {}
    DbValue(std::string text) : value_(std::move(text)) {}
    DbValue(std::string_view text) : value_(std::string(text)) {}
    DbValue(std::chrono::year_month_day date);
    DbValue(const TDateTime_VEK& date);  // the empty date is null
    DbValue(DbTimestamp timestamp) : value_(timestamp) {}
    // Doubles exist for FLOAT / DOUBLE PRECISION columns only; money is never one.
    static DbValue FromDouble(double value);
    static DbValue FromTime(DbTime timeOfDay);

    Kind GetKind() const { return static_cast<Kind>(value_.index()); }
    bool IsNull() const { return GetKind() == Kind::Null; }

    // Conversions. A null reads as 0, "", false or the empty date; a value that cannot be read as
    // the asked type without loss (1,5 as an integer, "abc" as money) throws EConvertError.
    int64_t AsInt64() const;
    int32_t AsInt32() const;
    Currency AsCurrency() const;
    double AsDouble() const;
    // Text as shown: money and decimals in Brazilian form without thousands dots and without
    // trailing zeros ("1234,5"), dates "DD/MM/YYYY", timestamps "DD/MM/YYYY HH:MM:SS", flags "TRUE".
    std::string AsString() const;
    bool AsFlag() const;
    TDateTime_VEK AsDate() const;
    std::chrono::sys_days AsSysDays() const;
    DbTimestamp AsTimestamp() const;
    DbTime AsTime() const;
    DbDecimal AsDecimal() const;

    // The same value converted to another kind (Null stays Null); EConvertError when it cannot be.
    DbValue ConvertedTo(Kind kind) const;
    // Equal as values: 5, 5,0000 and "5" (compared as the kind of this value) are the same.
    bool SameAs(const DbValue& other) const;
    bool operator==(const DbValue& other) const = default;

private:
    template <std::integral T> static int64_t CheckedInteger(T value) {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(int64_t)) {
            if (value > static_cast<T>(INT64_MAX)) ThrowIntegerOverflow();
        }
        return static_cast<int64_t>(value);
    }
    [[noreturn]] static void ThrowIntegerOverflow();

    struct TimeOfDay {
        DbTime value;
        bool operator==(const TimeOfDay&) const = default;
    };
    // Order matches Kind.
    std::variant<std::monostate, int64_t, Currency, DbDecimal, double, std::string, std::chrono::sys_days,
                 TimeOfDay, DbTimestamp, bool>
        value_;
};

using DbParams = std::vector<DbValue>;
using DbRow = std::vector<DbValue>;

const char* KindName(DbValue::Kind kind);

}  // namespace pm
