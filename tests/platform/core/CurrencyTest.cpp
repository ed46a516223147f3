#include "platform/core/Currency.h"

#include <gtest/gtest.h>

#include "platform/core/Errors.h"

namespace pm {
namespace {

Currency R(int64_t raw) { return Currency::FromRaw(raw); }

// The message of a rejected text must name the text so the user sees what was wrong.
template <class E, class F>
void ExpectThrowNaming(F&& f, const std::string& text) {
    try {
        f();
        ADD_FAILURE() << "no exception for \"" << text << "\"";
    } catch (const E& e) {
        EXPECT_NE(std::string(e.what()).find(text), std::string::npos) << e.what();
    }
}

TEST(Currency, ConstructorsScaleToTenThousandths) {
    static_assert(Currency::FromInteger(30).Raw() == 300000);
    static_assert(Currency::FromCents(-1).Raw() == -100);
    static_assert(Currency::FromRaw(5) + Currency::FromRaw(7) == Currency::FromRaw(12));
    EXPECT_EQ(Currency().Raw(), 0);
    EXPECT_EQ(Currency::FromInteger(-2).Raw(), -20000);
}

struct ParseCase {
    const char* text;
    int64_t raw;
};

TEST(Currency, ParsesBrazilianText) {
    const ParseCase cases[] = {
        {"0", 0},
        {"1.234,56", 12345600},
        {"1234,56", 12345600},
        {"1234,5", 12345000},
        {"-0,01", -100},
        {"-1.234.567,8912", -12345678912},
        {"12", 120000},
        {"  7,25 ", 72500},
        {"-0,00", 0},
        {"922.337.203.685.477,5807", INT64_MAX},
        {"-922337203685477,5807", -INT64_MAX},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Currency::Parse(c.text).Raw(), c.raw) << c.text;
        EXPECT_EQ(Currency::TryParse(c.text), R(c.raw)) << c.text;
    }
}

TEST(Currency, RejectsMalformedBrazilianText) {
    for (const char* text : {"", "-", "1,2,3", "12a", "1,23456", "1.23,45", "12.34", "1234.567,00", ".123",
                             ",5", "5,", "+5", "1 234,00", "--1", "1,-5", "R$ 1,00", "1.2345", "abc", "1e3"}) {
        ExpectThrowNaming<EConvertError>([&] { Currency::Parse(text); }, text);
        EXPECT_FALSE(Currency::TryParse(text).has_value()) << text;
    }
}

TEST(Currency, ParseBeyondRangeIsOverflowNotAWrongValue) {
    for (const char* text : {"922.337.203.685.477,5808", "-922337203685477,5808", "99999999999999999999999"}) {
        ExpectThrowNaming<EOverflowError>([&] { Currency::Parse(text); }, text);
        EXPECT_FALSE(Currency::TryParse(text).has_value());
    }
}

TEST(Currency, DbTextRoundTrips) {
    const ParseCase cases[] = {
        {"1234.5600", 12345600}, {"-0.0100", -100}, {"0.0000", 0}, {"922337203685477.5807", INT64_MAX},
        {"-922337203685477.5807", -INT64_MAX}, {"5.0001", 50001},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Currency::FromDbText(c.text).Raw(), c.raw) << c.text;
        EXPECT_EQ(R(c.raw).ToDbText(), c.text);
    }
    EXPECT_EQ(Currency::FromDbText("12").Raw(), 120000);
    EXPECT_EQ(Currency::FromDbText("-3.5").Raw(), -35000);
    for (const char* text : {"1,5", "1.2.3", "1.23456", "", " 1.0", "1.000,00", "x"})
        ExpectThrowNaming<EConvertError>([&] { Currency::FromDbText(text); }, text);
}

struct FormatCase {
    int64_t raw;
    int decimals;
    bool thousands;
    const char* text;
};

TEST(Currency, FormatsBrazilianText) {
    const FormatCase cases[] = {
        {12345600, 2, true, "1.234,56"},
        {12345600, 2, false, "1234,56"},
        {-100, 2, true, "-0,01"},
        {50, 2, true, "0,01"},     // 0,005 rounds up
        {-50, 2, true, "-0,01"},   // and away from zero when negative
        {49, 2, true, "0,00"},
        {-49, 2, true, "0,00"},    // no "-0,00"
        {12345678, 4, true, "1.234,5678"},
        {12345678, 0, true, "1.235"},
        {9999999, 2, true, "1.000,00"},
        {1000000000, 2, true, "100.000,00"},
        {INT64_MAX, 4, true, "922.337.203.685.477,5807"},
        {-INT64_MAX, 4, false, "-922337203685477,5807"},
        {0, 3, true, "0,000"},
    };
    for (const auto& c : cases) EXPECT_EQ(R(c.raw).ToString(c.decimals, c.thousands), c.text) << c.raw;
    EXPECT_EQ(R(12345600).ToString(), "1.234,56");
    EXPECT_THROW(R(1).ToString(5), Error);
}

TEST(Currency, RoundingAndTruncation) {
    struct Case {
        int64_t raw, round2, trunc2;
    };
    const Case cases[] = {
        {50, 100, 0}, {-50, -100, 0}, {49, 0, 0}, {-49, 0, 0}, {12345, 12300, 12300}, {12350, 12400, 12300},
        {-12350, -12400, -12300}, {-12399, -12400, -12300}, {20000, 20000, 20000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(R(c.raw).Round2().Raw(), c.round2) << c.raw;
        EXPECT_EQ(R(c.raw).Trunc2().Raw(), c.trunc2) << c.raw;
    }
    EXPECT_EQ(Currency::Parse("0,005").Round2().ToString(), "0,01");
    EXPECT_EQ(Currency::Parse("-0,005").Round2().ToString(), "-0,01");
    EXPECT_EQ(Currency::Parse("-0,0049").Round2().ToString(), "0,00");
    EXPECT_EQ(R(15000).RoundTo(0).Raw(), 20000);
    EXPECT_EQ(R(-15000).RoundTo(0).Raw(), -20000);
    EXPECT_EQ(R(-19999).TruncTo(0).Raw(), -10000);
    EXPECT_EQ(R(-19999).IntegerPart(), -1);
    EXPECT_EQ(R(12350).ToCents(), 124);
    EXPECT_EQ(R(INT64_MAX).Round2().Raw(), INT64_MAX - 7);
    EXPECT_THROW(R(INT64_MAX).RoundTo(0), EOverflowError);  // ,5807 rounds up out of the range
}

TEST(Currency, ProductsAndQuotientsRoundHalfAwayFromZero) {
    struct Case {
        int64_t a, b, product, quotient;
    };
    const Case cases[] = {
        {15000, 15000, 22500, 10000},                 // 1,5 * 1,5; 1,5 / 1,5
        {1, 5000, 1, 2},                              // 0,0001 * 0,5 = 0,00005 -> 0,0001; / 0,5 = 0,0002
        {-1, 5000, -1, -2},
        {1, -5000, -1, -2},
        {10000, 30000, 30000, 3333},                  // 1 / 3 = 0,3333
        {20000, 30000, 60000, 6667},                  // 2 / 3 = 0,6667
        {-20000, 30000, -60000, -6667},
        {-20000, -30000, 60000, 6667},
        {50000000000, 50000000000, 250000000000000000, 10000},  // 5 mi * 5 mi needs 128 bits inside
    };
    for (const auto& c : cases) {
        EXPECT_EQ((R(c.a) * R(c.b)).Raw(), c.product) << c.a << " * " << c.b;
        EXPECT_EQ((R(c.a) / R(c.b)).Raw(), c.quotient) << c.a << " / " << c.b;
    }
    EXPECT_EQ((R(10000) / 3).Raw(), 3333);
    EXPECT_EQ((R(20000) / 3).Raw(), 6667);
    EXPECT_EQ((R(-20000) / 3).Raw(), -6667);
    EXPECT_EQ((R(20000) / -3).Raw(), -6667);
    EXPECT_EQ((R(5) / 2).Raw(), 3);
    EXPECT_EQ((R(-5) / 2).Raw(), -3);
    EXPECT_EQ((R(12345) * 3).Raw(), 37035);
    EXPECT_EQ((3 * R(12345)).Raw(), 37035);
}

TEST(Currency, PercentRoundsOnce) {
    // 1.234,56 * 7,5% = 92,592
    EXPECT_EQ(Currency::Parse("1.234,56").Percent(Currency::Parse("7,5")), Currency::Parse("92,592"));
    // 0,0333 * 15% = 0,004995 -> 0,0050 (rounding twice would also give it; the half case shows the rule)
    EXPECT_EQ(R(333).Percent(Currency::FromInteger(15)).Raw(), 50);
    EXPECT_EQ(R(1).Percent(Currency::FromInteger(50)).Raw(), 1);   // 0,00005 -> 0,0001
    EXPECT_EQ(R(-1).Percent(Currency::FromInteger(50)).Raw(), -1);
    EXPECT_EQ(R(1).Percent(Currency::FromInteger(49)).Raw(), 0);
}

TEST(Currency, OverflowIsNeverSilent) {
    const Currency max = Currency::Max();
    const Currency min = Currency::Min();
    const Currency unit = R(1);
    EXPECT_THROW(max + unit, EOverflowError);
    EXPECT_THROW(min - unit, EOverflowError);
    EXPECT_THROW(min + (-unit), EOverflowError);
    EXPECT_THROW(max - (-unit), EOverflowError);
    EXPECT_THROW(max * 2, EOverflowError);
    EXPECT_THROW(max * Currency::FromInteger(2), EOverflowError);
    EXPECT_THROW(max / Currency::Parse("0,5"), EOverflowError);
    EXPECT_THROW(max.Percent(Currency::FromInteger(101)), EOverflowError);
    EXPECT_THROW(Currency::FromInteger(INT64_MAX / 10000 + 1), EOverflowError);
    EXPECT_THROW(Currency::FromRaw(INT64_MIN), EOverflowError);
    EXPECT_EQ((max + min).Raw(), 0);
    EXPECT_EQ((-max), min);
    EXPECT_EQ((max * 1).Raw(), INT64_MAX);
    Currency sum = max;
    EXPECT_THROW(sum += unit, EOverflowError);
    EXPECT_EQ(sum, max);  // a failed operation leaves the value as it was
}

TEST(Currency, DivisionByZeroThrows) {
    EXPECT_THROW(R(1) / Currency(), EZeroDivide);
    EXPECT_THROW(R(1) / 0, EZeroDivide);
}

TEST(Currency, ComparesByValue) {
    EXPECT_LT(Currency::Parse("-0,01"), Currency());
    EXPECT_GT(Currency::Parse("1.000,00"), Currency::Parse("999,9999"));
    EXPECT_EQ(Currency::Parse("1,5"), Currency::FromDbText("1.5000"));
    EXPECT_EQ(R(-5).Abs(), R(5));
    EXPECT_EQ(R(-5).Sign(), -1);
}

}  // namespace
}  // namespace pm
