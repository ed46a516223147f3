/*
 * Checks how DbValue converts between kinds, compares values and refuses what it cannot hold.
 * Conversions are rows of a table, each giving either the text expected or a refusal, so a new
 * rule usually needs just a new row. The common thread is that a value may change its kind but not
 * its amount: what would be rounded, cut or guessed throws instead.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/EConvertError.h"
#include "platform/core/EOverflowError.h"
#include "platform/db/DbValue.h"

namespace pm {
namespace {

using namespace std::chrono;

// The read is kept as a function so that the conversion runs inside the assertion. Done while the
// table is being built, a throwing case would end the whole test.
struct ReadCase {
    const char* what;
    std::function<std::string()> read;  // the value read, as text
    const char* expected;               // nullptr: EConvertError
};

TEST(DbValue, ReadsAsAnotherTypeOnlyWithoutLoss) {
    // Money is kept in ten-thousandths: the raw -12345000 is -1234.5, and 0,00001 needs a fifth
    // decimal and is refused. Two units of money read as the integer 2, but 150 cents, being 1.50,
    // do not. The comma text 1.234,56 and the dotted 1234.56 give the same amount.
    const ReadCase cases[] = {
        {"text as integer", [] { return std::to_string(DbValue(" 12 ").AsInt64()); }, "12"},
        {"decimal text as integer", [] { return std::to_string(DbValue("1,5").AsInt64()); }, nullptr},
        {"whole money as integer", [] { return std::to_string(DbValue(Currency::FromInteger(2)).AsInt64()); }, "2"},
        {"fractional money as integer", [] { return std::to_string(DbValue(Currency::FromCents(150)).AsInt64()); }, nullptr},
        {"Brazilian text as money", [] { return DbValue("1.234,56").AsCurrency().ToDbText(); }, "1234.5600"},
        {"dotted text as money", [] { return DbValue("1234.56").AsCurrency().ToDbText(); }, "1234.5600"},
        {"five decimals as money", [] { return DbValue("0,00001").AsCurrency().ToDbText(); }, nullptr},
        {"words as money", [] { return DbValue("abc").AsCurrency().ToDbText(); }, nullptr},
        {"decimal to money when exact", [] { return DbValue(DbDecimal{25000000, -6}).AsCurrency().ToDbText(); }, "25.0000"},
        {"money shown", [] { return DbValue(Currency::FromRaw(-12345000)).AsString(); }, "-1234,5"},
        {"flag text", [] { return std::string(DbValue(" true ").AsFlag() ? "T" : "F"); }, "T"},
        {"empty flag text", [] { return std::string(DbValue("").AsFlag() ? "T" : "F"); }, "F"},
        {"other flag text", [] { return std::string(DbValue("SIM").AsFlag() ? "T" : "F"); }, nullptr},
        {"ISO date text", [] { return DbValue("2024-02-29").AsDate().ToString(); }, "29/02/2024"},
        {"day-first date text", [] { return DbValue("1/3/2024").AsDate().ToString(); }, "01/03/2024"},
        {"impossible date text", [] { return DbValue("29/02/2023").AsDate().ToString(); }, nullptr},
        {"timestamp text", [] { return DbValue(DbValue("31/12/2024 23:59:58").AsTimestamp()).AsString(); },
         "31/12/2024 23:59:58"},
        {"date of a timestamp",
         [] { return DbValue(DbTimestamp(local_days(year(2025) / 1 / 2)) + hours(5)).AsDate().ToString(); },
         "02/01/2025"},
        {"flag to text", [] { return DbValue(true).ConvertedTo(DbValue::Kind::Text).AsString(); }, "TRUE"},
        {"text to integer kind", [] { return DbValue("42").ConvertedTo(DbValue::Kind::Integer).AsString(); }, "42"},
    };
    for (const ReadCase& c : cases) {
        if (c.expected) {
            EXPECT_EQ(c.read(), c.expected) << c.what;
        } else {
            EXPECT_THROW(c.read(), EConvertError) << c.what;
        }
    }
}

TEST(DbValue, SameAsComparesValuesAcrossExactKinds) {
    struct Case {
        DbValue a, b;
        bool same;
    };
    // The amount decides, not the kind: 5000000 with exponent -6 is 5, while the raw 50001 is
    // 5.0001 and differs. Null equals null, unlike in SQL, but not 0. Text that is no number
    // compares as different and does not throw.
    const Case cases[] = {
        {5, Currency::FromInteger(5), true},
        {Currency::FromInteger(5), DbDecimal{5000000, -6}, true},
        {Currency::FromRaw(50001), 5, false},
        {5, "5", true},
        {"5", 5, true},
        {"abc", 5, false},
        {DbValue(), DbValue(), true},
        {DbValue(), 0, false},
        {0, DbValue(), false},
        {year(2024) / 1 / 31, TDateTime_VEK::FromYmd(2024, 1, 31), true},
        {true, "TRUE", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.a.SameAs(c.b), c.same) << c.a.AsString() << " / " << c.b.AsString();
}

TEST(DbValue, EmptyDateIsNullAndOutOfRangeIntegersAreRefused) {
    EXPECT_TRUE(DbValue(TDateTime_VEK()).IsNull());
    EXPECT_THROW(DbValue(std::numeric_limits<uint64_t>::max()), EOverflowError);
    EXPECT_THROW(DbValue(int64_t{1} << 40).AsInt32(), EOverflowError);
    EXPECT_THROW(DbValue(year(2023) / 2 / 29), EConvertError);
}

}  // namespace
}  // namespace pm
