#include "platform/core/Currency.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/EConvertError.h"
#include "platform/core/EOverflowError.h"
#include "platform/core/EZeroDivide.h"
#include "platform/core/Error.h"

namespace pm {
namespace {

Currency R(int64_t raw) { return Currency::FromRaw(raw); }
Currency P(const char* text) { return Currency::Parse(text); }

constexpr RoundingRule kRules[] = {RoundingRule::HalfUp, RoundingRule::HalfEven, RoundingRule::Truncate};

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
        {0, 0, true, "0"},
        {-12345000, 1, true, "-1.234,5"},
        {-123456789100, 2, true, "-12.345.678,91"},
        {INT64_MAX, 0, true, "922.337.203.685.478"},  // shown rounded, though not a value of the range
        {-INT64_MAX, 2, true, "-922.337.203.685.477,58"},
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
        EXPECT_EQ(R(c.a).MultipliedBy(R(c.b), 4, RoundingRule::HalfUp).Raw(), c.product) << c.a << " * " << c.b;
        EXPECT_EQ(R(c.a).DividedBy(R(c.b), 4, RoundingRule::HalfUp).Raw(), c.quotient) << c.a << " / " << c.b;
    }
    EXPECT_EQ(R(10000).DividedBy(3, 4, RoundingRule::HalfUp).Raw(), 3333);
    EXPECT_EQ(R(20000).DividedBy(3, 4, RoundingRule::HalfUp).Raw(), 6667);
    EXPECT_EQ(R(-20000).DividedBy(3, 4, RoundingRule::HalfUp).Raw(), -6667);
    EXPECT_EQ(R(20000).DividedBy(-3, 4, RoundingRule::HalfUp).Raw(), -6667);
    EXPECT_EQ(R(5).DividedBy(2, 4, RoundingRule::HalfUp).Raw(), 3);
    EXPECT_EQ(R(-5).DividedBy(2, 4, RoundingRule::HalfUp).Raw(), -3);
    EXPECT_EQ((R(12345) * 3).Raw(), 37035);
    EXPECT_EQ((3 * R(12345)).Raw(), 37035);
}

TEST(Currency, PercentRoundsOnce) {
    // 1.234,56 * 7,5% = 92,592
    EXPECT_EQ(Currency::Parse("1.234,56").Percent(Currency::Parse("7,5"), 4, RoundingRule::HalfUp), Currency::Parse("92,592"));
    // 0,0333 * 15% = 0,004995 -> 0,0050 (rounding twice would also give it; the half case shows the rule)
    EXPECT_EQ(R(333).Percent(Currency::FromInteger(15), 4, RoundingRule::HalfUp).Raw(), 50);
    EXPECT_EQ(R(1).Percent(Currency::FromInteger(50), 4, RoundingRule::HalfUp).Raw(), 1);   // 0,00005 -> 0,0001
    EXPECT_EQ(R(-1).Percent(Currency::FromInteger(50), 4, RoundingRule::HalfUp).Raw(), -1);
    EXPECT_EQ(R(1).Percent(Currency::FromInteger(49), 4, RoundingRule::HalfUp).Raw(), 0);
}

// Each operation rounds the exact result once; the three columns are the three rules.
struct RuleCase {
    const char* what;
    std::function<Currency(RoundingRule)> operation;
    const char* halfUp;
    const char* halfEven;
    const char* truncate;
};

TEST(Currency, ExactOperationsRoundOnceByTheirRule) {
    using RR = RoundingRule;
    const RuleCase cases[] = {
        // percentages at the half-cent and just around it
        {"500,4999 x 1% = 5,004999", [](RR r) { return P("500,4999").Percent(P("1"), 2, r); }, "5,00", "5,00", "5,00"},
        {"500,5000 x 1% = 5,005", [](RR r) { return P("500,5").Percent(P("1"), 2, r); }, "5,01", "5,00", "5,00"},
        {"500,5001 x 1% = 5,005001", [](RR r) { return P("500,5001").Percent(P("1"), 2, r); }, "5,01", "5,01", "5,00"},
        {"100,30 x 5% = 5,015", [](RR r) { return P("100,30").Percent(P("5"), 2, r); }, "5,02", "5,02", "5,01"},
        {"1.000,066 x 7,5% = 75,00495", [](RR r) { return P("1.000,066").Percent(P("7,5"), 2, r); }, "75,00", "75,00", "75,00"},
        {"-500,5 x 1% = -5,005", [](RR r) { return P("-500,5").Percent(P("1"), 2, r); }, "-5,01", "-5,00", "-5,00"},
        {"500,5 x -1% = -5,005", [](RR r) { return P("500,5").Percent(P("-1"), 2, r); }, "-5,01", "-5,00", "-5,00"},
        {"1.000 x 0,25% = 2,5 to units", [](RR r) { return P("1000").Percent(P("0,25"), 0, r); }, "3", "2", "2"},
        {"1.000 x 0,35% = 3,5 to units", [](RR r) { return P("1000").Percent(P("0,35"), 0, r); }, "4", "4", "3"},
        {"0,0001 x 50% = 0,00005 to 4 decimals", [](RR r) { return P("0,0001").Percent(P("50"), 4, r); }, "0,0001", "0", "0"},
        // quotients by an integer
        {"5.004,999 / 1000 = 5,004999", [](RR r) { return P("5004,999").DividedBy(1000, 2, r); }, "5,00", "5,00", "5,00"},
        {"5.005 / 1000 = 5,005", [](RR r) { return P("5005").DividedBy(1000, 2, r); }, "5,01", "5,00", "5,00"},
        {"5.005,001 / 1000 = 5,005001", [](RR r) { return P("5005,001").DividedBy(1000, 2, r); }, "5,01", "5,01", "5,00"},
        {"10,03 / 2 = 5,015", [](RR r) { return P("10,03").DividedBy(2, 2, r); }, "5,02", "5,02", "5,01"},
        {"-10,01 / 2 = -5,005", [](RR r) { return P("-10,01").DividedBy(2, 2, r); }, "-5,01", "-5,00", "-5,00"},
        {"10,01 / -2 = -5,005", [](RR r) { return P("10,01").DividedBy(-2, 2, r); }, "-5,01", "-5,00", "-5,00"},
        {"-0,01 / 2 = -0,005", [](RR r) { return P("-0,01").DividedBy(2, 2, r); }, "-0,01", "0", "0"},
        {"5 / 2 = 2,5 to units", [](RR r) { return P("5").DividedBy(2, 0, r); }, "3", "2", "2"},
        // quotients by a Currency
        {"200 / 3 = 66,666...", [](RR r) { return P("200").DividedBy(P("3"), 2, r); }, "66,67", "66,67", "66,66"},
        {"10,01 / 2 = 5,005", [](RR r) { return P("10,01").DividedBy(P("2"), 2, r); }, "5,01", "5,00", "5,00"},
        {"-10,01 / 2 = -5,005", [](RR r) { return P("-10,01").DividedBy(P("2"), 2, r); }, "-5,01", "-5,00", "-5,00"},
        {"10,01 / -2 = -5,005", [](RR r) { return P("10,01").DividedBy(P("-2"), 2, r); }, "-5,01", "-5,00", "-5,00"},
        {"2 / 0,0003 to 4 decimals", [](RR r) { return P("2").DividedBy(P("0,0003"), 4, r); }, "6.666,6667", "6.666,6667", "6.666,6666"},
        {"35 / 10 = 3,5 to units", [](RR r) { return P("35").DividedBy(P("10"), 0, r); }, "4", "4", "3"},
        // products
        {"2 x 2,5025 = 5,005", [](RR r) { return P("2").MultipliedBy(P("2,5025"), 2, r); }, "5,01", "5,00", "5,00"},
        {"7,3333 h x 10,005 = 73,3696665", [](RR r) { return P("7,3333").MultipliedBy(P("10,005"), 2, r); }, "73,37", "73,37", "73,36"},
        {"-7,3333 h x 10,005", [](RR r) { return P("-7,3333").MultipliedBy(P("10,005"), 2, r); }, "-73,37", "-73,37", "-73,36"},
        {"0,5 x 0,0003 = 0,00015 to 4 decimals", [](RR r) { return P("0,5").MultipliedBy(P("0,0003"), 4, r); }, "0,0002", "0,0002", "0,0001"},
        {"-0,5 x 0,0001 = -0,00005 to 4 decimals", [](RR r) { return P("-0,5").MultipliedBy(P("0,0001"), 4, r); }, "-0,0001", "0", "0"},
        {"1,5 x 3 = 4,5 to units", [](RR r) { return P("1,5").MultipliedBy(P("3"), 0, r); }, "5", "4", "4"},
        // proportions: one ratio, one rounding
        {"1.000,01 x 23 / 30 = 766,674333...", [](RR r) { return P("1.000,01").Prorated(23, 30, 2, r); }, "766,67", "766,67", "766,67"},
        {"1.000,03 x 29 / 30 = 966,695666...", [](RR r) { return P("1.000,03").Prorated(29, 30, 2, r); }, "966,70", "966,70", "966,69"},
        {"1.000,05 x 1 / 2 = 500,025", [](RR r) { return P("1.000,05").Prorated(1, 2, 2, r); }, "500,03", "500,02", "500,02"},
        {"1.000,05 x 15 days / 30 days", [](RR r) { return P("1.000,05").Prorated(P("15"), P("30"), 2, r); }, "500,03", "500,02", "500,02"},
        {"-1.000,05 x 1 / 2 = -500,025", [](RR r) { return P("-1.000,05").Prorated(1, 2, 2, r); }, "-500,03", "-500,02", "-500,02"},
        {"1.000,05 x 1 / -2", [](RR r) { return P("1.000,05").Prorated(1, -2, 2, r); }, "-500,03", "-500,02", "-500,02"},
        {"1.518 x 12,5 days / 30 days", [](RR r) { return P("1518").Prorated(P("12,5"), P("30"), 2, r); }, "632,50", "632,50", "632,50"},
        {"7 x 1 / 2 = 3,5 to units", [](RR r) { return P("7").Prorated(1, 2, 0, r); }, "4", "4", "3"},
        // an existing value to fewer decimals
        {"0,005", [](RR r) { return P("0,005").RoundTo(2, r); }, "0,01", "0,00", "0,00"},
        {"0,015", [](RR r) { return P("0,015").RoundTo(2, r); }, "0,02", "0,02", "0,01"},
        {"0,0049", [](RR r) { return P("0,0049").RoundTo(2, r); }, "0,00", "0,00", "0,00"},
        {"0,0051", [](RR r) { return P("0,0051").RoundTo(2, r); }, "0,01", "0,01", "0,00"},
        {"-0,005", [](RR r) { return P("-0,005").RoundTo(2, r); }, "-0,01", "0,00", "0,00"},
        {"-0,015", [](RR r) { return P("-0,015").RoundTo(2, r); }, "-0,02", "-0,02", "-0,01"},
        {"-0,0051", [](RR r) { return P("-0,0051").RoundTo(2, r); }, "-0,01", "-0,01", "0,00"},
        {"2,5 to units", [](RR r) { return P("2,5").RoundTo(0, r); }, "3", "2", "2"},
        {"3,5 to units", [](RR r) { return P("3,5").RoundTo(0, r); }, "4", "4", "3"},
        {"-2,5 to units", [](RR r) { return P("-2,5").RoundTo(0, r); }, "-3", "-2", "-2"},
        {"-3,5 to units", [](RR r) { return P("-3,5").RoundTo(0, r); }, "-4", "-4", "-3"},
        {"2,4999 to units", [](RR r) { return P("2,4999").RoundTo(0, r); }, "2", "2", "2"},
        {"2,5001 to units", [](RR r) { return P("2,5001").RoundTo(0, r); }, "3", "3", "2"},
        {"1,2345 to 4 decimals", [](RR r) { return P("1,2345").RoundTo(4, r); }, "1,2345", "1,2345", "1,2345"},
        {"largest to cents", [](RR r) { return Currency::Max().RoundTo(2, r); }, "922.337.203.685.477,58",
         "922.337.203.685.477,58", "922.337.203.685.477,58"},
        {"smallest to cents", [](RR r) { return Currency::Min().RoundTo(2, r); }, "-922.337.203.685.477,58",
         "-922.337.203.685.477,58", "-922.337.203.685.477,58"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.operation(RR::HalfUp), P(c.halfUp)) << c.what << " half up";
        EXPECT_EQ(c.operation(RR::HalfEven), P(c.halfEven)) << c.what << " half even";
        EXPECT_EQ(c.operation(RR::Truncate), P(c.truncate)) << c.what << " truncate";
    }
}

// A 4-decimal step followed by Round2 rounds twice; the operation to its target does not.
TEST(Currency, RoundingOnceDiffersFromRoundingTwice) {
    EXPECT_EQ(P("1.000,066").Percent(P("7,5"), 4, RoundingRule::HalfUp), P("75,005"));  // 75,00495 to 4 decimals
    EXPECT_EQ(P("1.000,066").Percent(P("7,5"), 4, RoundingRule::HalfUp).Round2(), P("75,01"));
    EXPECT_EQ(P("1.000,066").Percent(P("7,5"), 2, RoundingRule::HalfUp), P("75,00"));
    EXPECT_EQ((P("1.000,01").DividedBy(30, 4, RoundingRule::HalfUp) * 23).Round2(), P("766,68"));  // 33,3337 x 23
    EXPECT_EQ(P("1.000,01").Prorated(23, 30, 2, RoundingRule::HalfUp), P("766,67"));
    EXPECT_EQ(P("500,4999").DividedBy(100, 4, RoundingRule::HalfUp).Round2(), P("5,01"));
    EXPECT_EQ(P("500,4999").DividedBy(100, 2, RoundingRule::HalfUp), P("5,00"));
}

// No product, quotient or percentage rounds without saying to what: there is no operator for them.
template <class A, class B>
concept Multiplicavel = requires(A a, B b) { a * b; };
template <class A, class B>
concept Divisivel = requires(A a, B b) { a / b; };
template <class A>
concept PercentualSemRegra = requires(A a) { a.Percent(a); };
static_assert(!Multiplicavel<Currency, Currency> && !Divisivel<Currency, Currency> && !Divisivel<Currency, int>);
static_assert(!PercentualSemRegra<Currency>);
static_assert(Multiplicavel<Currency, int>, "a count of values is exact");

TEST(Currency, ExactOperationsAtTheLimitsOfTheRange) {
    const Currency max = Currency::Max();
    const Currency min = Currency::Min();
    for (RoundingRule rule : kRules) {
        // the products need all 126 bits of the intermediate
        EXPECT_EQ(max.Prorated(max, max, 4, rule), max);
        EXPECT_EQ(min.Prorated(max, max, 4, rule), min);
        EXPECT_EQ(max.Prorated(min, max, 4, rule), min);
        EXPECT_EQ(max.Prorated(INT64_MAX, INT64_MAX, 4, rule), max);
        EXPECT_EQ(max.MultipliedBy(P("1"), 4, rule), max);
        EXPECT_EQ(max.Percent(P("100"), 4, rule), max);
        EXPECT_EQ(max.DividedBy(max, 4, rule), P("1"));
        EXPECT_EQ(max.DividedBy(-1, 4, rule), min);
        EXPECT_EQ(min.DividedBy(P("-1"), 4, rule), max);
        EXPECT_EQ(R(1).DividedBy(INT64_MAX, 4, rule), Currency());
        EXPECT_THROW(max.MultipliedBy(max, 4, rule), EOverflowError);
        EXPECT_THROW(max.MultipliedBy(P("1,0001"), 4, rule), EOverflowError);
        EXPECT_THROW(min.MultipliedBy(P("1,0001"), 4, rule), EOverflowError);
        EXPECT_THROW(max.Percent(P("100,01"), 2, rule), EOverflowError);
        EXPECT_THROW(max.DividedBy(P("0,9999"), 4, rule), EOverflowError);
        EXPECT_THROW(min.DividedBy(P("0,9999"), 4, rule), EOverflowError);
        EXPECT_THROW(max.Prorated(2, 1, 4, rule), EOverflowError);
        EXPECT_THROW(max.Prorated(max, P("0,9999"), 4, rule), EOverflowError);
    }
    // ,5807 to units: rounding up leaves the range, cutting does not
    EXPECT_THROW(max.RoundTo(0, RoundingRule::HalfUp), EOverflowError);
    EXPECT_THROW(max.RoundTo(0, RoundingRule::HalfEven), EOverflowError);
    EXPECT_THROW(min.RoundTo(0, RoundingRule::HalfUp), EOverflowError);
    EXPECT_EQ(max.RoundTo(0, RoundingRule::Truncate), P("922337203685477"));
    EXPECT_EQ(min.RoundTo(0, RoundingRule::Truncate), P("-922337203685477"));
    EXPECT_EQ(max.Prorated(1, 2, 0, RoundingRule::HalfUp), P("461168601842739"));  // 461...738,79
    EXPECT_EQ(max.Prorated(1, 2, 0, RoundingRule::Truncate), P("461168601842738"));
}

TEST(Currency, ExactOperationsRejectZeroDivisorsAndOtherTargets) {
    for (RoundingRule rule : kRules) {
        EXPECT_THROW(P("1").DividedBy(Currency(), 2, rule), EZeroDivide);
        EXPECT_THROW(P("1").DividedBy(0, 2, rule), EZeroDivide);
        EXPECT_THROW(Currency().DividedBy(0, 0, rule), EZeroDivide);
        EXPECT_THROW(P("1").Prorated(P("1"), Currency(), 2, rule), EZeroDivide);
        EXPECT_THROW(P("1").Prorated(1, 0, 2, rule), EZeroDivide);
        for (int decimals : {-1, 5}) {
            EXPECT_THROW(P("1").RoundTo(decimals, rule), Error) << decimals;
            EXPECT_THROW(P("1").MultipliedBy(P("1"), decimals, rule), Error) << decimals;
            EXPECT_THROW(P("1").Percent(P("1"), decimals, rule), Error) << decimals;
            EXPECT_THROW(P("1").DividedBy(P("1"), decimals, rule), Error) << decimals;
            EXPECT_THROW(P("1").DividedBy(1, decimals, rule), Error) << decimals;
            EXPECT_THROW(P("1").Prorated(1, 1, decimals, rule), Error) << decimals;
        }
    }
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
    EXPECT_THROW(max.MultipliedBy(Currency::FromInteger(2), 4, RoundingRule::HalfUp), EOverflowError);
    EXPECT_THROW(max.DividedBy(Currency::Parse("0,5"), 4, RoundingRule::HalfUp), EOverflowError);
    EXPECT_THROW(max.Percent(Currency::FromInteger(101), 4, RoundingRule::HalfUp), EOverflowError);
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
    EXPECT_THROW(R(1).DividedBy(Currency(), 4, RoundingRule::HalfUp), EZeroDivide);
    EXPECT_THROW(R(1).DividedBy(0, 4, RoundingRule::HalfUp), EZeroDivide);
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
