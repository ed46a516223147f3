/*
 * Pins down how ReadFileAmount reads amounts with a decimal comma and refuses other notations.
 */
#include "platform/vekbase/FileAmount.h"

#include <gtest/gtest.h>

#include "platform/core/EConvertError.h"

namespace pm {
namespace {

TEST(FileAmountTest, CommaDecimalsPointThousands) {
    struct Case {
        const char* text;
        // Counted in ten-thousandths: "0,75" is 7500. A lone point separates thousands, so "1.234"
        // is 12340000.
        int64_t raw;
    } cases[] = {
        {"1.234,56", 12345600}, {"1234,56", 12345600}, {"1.234", 12340000},   {"1.234.567,8", 12345678000},
        {"0,75", 7500},         {"-12,34", -123400},   {" 240,00 ", 2400000}, {"", 0},
        {"   ", 0},             {"3000", 30000000},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadFileAmount(c.text).Raw(), c.raw) << c.text;
}

TEST(FileAmountTest, OtherConventionsAreConversionErrors) {
    // "12.34" and "1.23,00" fail because a point must be followed by three digits.
    for (const char* text : {"1,234.56", "12.34", "1.23,00", "abc", "1,2,3", "R$ 10,00", "10,00-"})
        EXPECT_THROW(ReadFileAmount(text), EConvertError) << text;
}

}  // namespace
}  // namespace pm
