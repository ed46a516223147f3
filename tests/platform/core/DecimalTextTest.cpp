/*
 * Checks that FormatDecimal writes an integer worth raw / 10^rawDecimals with a decimal comma and,
 * if asked, dots between thousands. The table runs from zero to both ends of int64_t, and the
 * calls after it cover the default arguments and the scales that are refused.
 */
#include "platform/core/DecimalText.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/core/Error.h"

namespace pm {
namespace {

TEST(DecimalText, BrazilianFormWithThousandsDots) {
    struct Case {
        int64_t raw;
        int rawDecimals;
        int decimals;
        bool thousands;
        const char* text;
    };
    // 12345678 with 4 decimals is 1234,5678: two places round it to 1.234,57 and six pad it with
    // zeros. Rounding may carry into the whole part, as 1,999999 gives 2,00. INT64_MIN has no
    // positive int64_t counterpart, and INT64_MAX with 18 added places needs 37 digits, so neither
    // plain negation nor scaling within int64_t would do.
    const Case cases[] = {
        {0, 0, 0, true, "0"},
        {0, 4, 2, true, "0,00"},
        {0, 6, 6, true, "0,000000"},
        {123456789, 2, 2, true, "1.234.567,89"},
        {123456789, 2, 2, false, "1234567,89"},
        {-12345000, 4, 2, true, "-1.234,50"},
        {-1000000000000, 4, 2, true, "-100.000.000,00"},
        {999, 0, 0, true, "999"},
        {1000, 0, 0, true, "1.000"},
        {-100000, 0, 0, true, "-100.000"},
        {12345678, 4, 0, true, "1.235"},
        {12345678, 4, 1, true, "1.234,6"},
        {12345678, 4, 2, true, "1.234,57"},
        {12345678, 4, 3, true, "1.234,568"},
        {12345678, 4, 4, true, "1.234,5678"},
        {12345678, 4, 6, true, "1.234,567800"},
        {5, 0, 6, true, "5,000000"},
        {133145, 6, 6, true, "0,133145"},
        {24288100, 4, 4, true, "2.428,8100"},
        {50, 4, 2, true, "0,01"},     // half up
        {-50, 4, 2, true, "-0,01"},   // and away from zero
        {-49, 4, 2, true, "0,00"},    // no "-0,00"
        {1999999, 6, 2, true, "2,00"},
        {INT64_MAX, 4, 4, true, "922.337.203.685.477,5807"},
        {INT64_MAX, 0, 0, true, "9.223.372.036.854.775.807"},
        {INT64_MIN, 0, 0, true, "-9.223.372.036.854.775.808"},
        {INT64_MIN, 0, 2, false, "-9223372036854775808,00"},
        {INT64_MAX, 4, 0, true, "922.337.203.685.478"},
        {INT64_MAX, 0, 18, true, "9.223.372.036.854.775.807,000000000000000000"},
        {INT64_MAX, 18, 18, true, "9,223372036854775807"},
        {INT64_MAX, 18, 0, true, "9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDecimal(c.raw, c.rawDecimals, c.decimals, c.thousands), c.text) << c.raw << " / 10^" << c.rawDecimals;
    // Thousands dots are on when the last argument is left out.
    EXPECT_EQ(FormatDecimal(123456, 2, 2), "1.234,56");
    // The table accepts 0 and 18 as scales; one step beyond either end throws, for both arguments.
    for (auto [rawDecimals, decimals] : {std::pair{-1, 2}, {19, 2}, {2, -1}, {2, 19}})
        EXPECT_THROW(FormatDecimal(1, rawDecimals, decimals), Error) << rawDecimals << " " << decimals;
}

}  // namespace
}  // namespace pm
