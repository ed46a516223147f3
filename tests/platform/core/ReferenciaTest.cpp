/*
 * Pins down a year-and-month value whose integer form is yyyymm, with 0 for the empty one. Text
 * and integers come in through checks that refuse anything outside 01/1900 to 12/9999, and the
 * value goes out again as text, as dates or as thirteenth-salary keys. Month and year steps change
 * the object itself and return it, so calls can be chained.
 */
#include "platform/core/TReferencia_VEK.h"

#include <gtest/gtest.h>

#include "platform/core/EConvertError.h"
#include "platform/core/EOverflowError.h"
#include "platform/core/Error.h"

namespace pm {
namespace {

TEST(Referencia, ParsesTypedText) {
    struct Case {
        const char* text;
        int32_t yyyymm;
    };
    // Without a slash the last four digits are the year, so "122025" is December 2025. Blank text
    // is the empty competence, not an error.
    const Case cases[] = {
        {"01/2026", 202601}, {"1/2026", 202601}, {"122025", 202512}, {" 12/1900 ", 190012}, {"12/9999", 999912},
        {"", 0}, {"  ", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TReferencia_VEK::Parse(c.text).GetAnoMesDB(), c.yyyymm) << c.text;
        // Blank text must still give a filled optional, holding the empty competence; nullopt is
        // kept for invalid text.
        EXPECT_EQ(TReferencia_VEK::TryParse(c.text)->GetAnoMesDB(), c.yyyymm) << c.text;
    }
}

TEST(Referencia, RejectsInvalidTextNamingIt) {
    // Six bare digits are read month first, so "202601" would be month 20 of the year 2601 and is
    // refused.
    for (const char* text : {"13/2026", "00/2026", "132026", "12/1899", "01/10000", "1/26", "2026/01", "202601",
                             "01-2026", "012/2026", "ab/2026", "01/20a6", "1/2/2026", "/2026", "01/"}) {
        try {
            TReferencia_VEK::Parse(text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const EConvertError& e) {
            EXPECT_NE(std::string(e.what()).find(text), std::string::npos) << e.what();
        }
        EXPECT_FALSE(TReferencia_VEK::TryParse(text).has_value()) << text;
    }
    // The integer form has the same limits: 189912 is one month before the lowest value, and
    // 1000001 would be January of the year 10000.
    for (int64_t v : {202613LL, 202600LL, 189912LL, 2026LL, -202601LL, 1000001LL})
        EXPECT_THROW(TReferencia_VEK{v}, EConvertError) << v;
}

TEST(Referencia, TextAndIntegerForms) {
    const TReferencia_VEK ref(202603);
    EXPECT_EQ(ref.GetParseToInt(3), 202603);
    EXPECT_EQ(ref.GetParseToStr(6), "03/2026");
    EXPECT_EQ(ref.GetParseToStr(3), "202603");
    EXPECT_EQ(ref.GetParseToStr(2), "032026");
    EXPECT_EQ(ref.GetParseToStr(7), "2026-03");
    EXPECT_EQ(ref.GetParseToStr(8), "2026");
    EXPECT_EQ(ref.GetParseToInt(9), 3);
    EXPECT_EQ(ref.GetParseToStr(4), "01/03/2026");  // a competence as a date is its first day
    EXPECT_EQ(ref.Year(), 2026);
    EXPECT_EQ(ref.Month(), 3);

    const TReferencia_VEK empty;
    EXPECT_EQ(empty.GetParseToInt(3), 0);
    EXPECT_EQ(empty.GetParseToStr(6), "");
    EXPECT_EQ(TReferencia_VEK::Parse(empty.GetParseToStr(6)), empty);
    EXPECT_EQ(TReferencia_VEK(0), empty);
}

TEST(Referencia, MonthStepsCrossYears) {
    struct Case {
        int32_t from;
        int months;
        int32_t to;
    };
    // Counted in months, 202601 is 2026 * 12 + 0 = 24312; 13 less is 24299 = 2024 * 12 + 11, which
    // is December 2024, 202412.
    const Case cases[] = {
        {202512, 1, 202601}, {202601, -1, 202512}, {202601, -13, 202412}, {202601, 24, 202801},
        {202606, -6, 202512}, {202606, 0, 202606}, {190001, 1, 190002},
    };
    for (const auto& c : cases) {
        TReferencia_VEK ref(c.from);
        EXPECT_EQ(ref.IncMes(c.months).GetAnoMesDB(), c.to) << c.from << " " << c.months;
        EXPECT_EQ(TReferencia_VEK(c.from).MonthsUntil(TReferencia_VEK(c.to)), c.months);
    }
    TReferencia_VEK ref(202602);
    ref.DecMes().DecAno();
    EXPECT_EQ(ref.GetAnoMesDB(), 202501);
    // A step past either end of the range throws instead of wrapping, and an empty competence has
    // no month to step from.
    EXPECT_THROW(TReferencia_VEK(190001).DecMes(), EOverflowError);
    EXPECT_THROW(TReferencia_VEK(999912).IncMes(), EOverflowError);
    EXPECT_THROW(TReferencia_VEK().IncMes(), Error);
}

TEST(Referencia, FirstAndLastDays) {
    struct Case {
        int32_t ref;
        const char* first;
        const char* last;
    };
    // February covers the century rule: 2100 is not a leap year, while 2000, divisible by 400, is.
    const Case cases[] = {
        {202402, "01/02/2024", "29/02/2024"}, {202502, "01/02/2025", "28/02/2025"},
        {210002, "01/02/2100", "28/02/2100"}, {200002, "01/02/2000", "29/02/2000"},
        {202512, "01/12/2025", "31/12/2025"}, {202604, "01/04/2026", "30/04/2026"},
    };
    for (const auto& c : cases) {
        const TReferencia_VEK ref(c.ref);
        EXPECT_EQ(ref.GetPriDiaToDate().ToString(), c.first);
        EXPECT_EQ(ref.GetUltDiaToStr(FmtDate), c.last);
        EXPECT_EQ(TReferencia_VEK::OfDate(ref.GetUltDiaToDate()), ref);
    }
    EXPECT_EQ(TReferencia_VEK(202402).GetUltDiaToStr(12), "'02/29/2024'");
    EXPECT_TRUE(TReferencia_VEK::OfDate(TDateTime_VEK()).IsEmpty());
}

TEST(Referencia, ThirteenthSalaryKeys) {
    // For any month of 2025 one key is the real month 12, while the annual key uses month 13.
    // KeyText accepts that 13, but the constructor does not, so an annual key must stay a plain
    // integer.
    const TReferencia_VEK ref(202507);
    EXPECT_EQ(ref.GetChave13Salario(), 202512);
    EXPECT_EQ(ref.GetChaveAnual13(), 202513);
    EXPECT_TRUE(TReferencia_VEK::IsAnnualKey13(202513));
    EXPECT_FALSE(TReferencia_VEK::IsAnnualKey13(202512));
    EXPECT_EQ(TReferencia_VEK::KeyText(202513), "13/2025");
    EXPECT_EQ(TReferencia_VEK::KeyText(202511), "11/2025");
    EXPECT_THROW(TReferencia_VEK::KeyText(202514), EConvertError);
    EXPECT_THROW(TReferencia_VEK{202513}, EConvertError);  // a key, not a competence
}

TEST(Referencia, OrdersByMonth) {
    EXPECT_LT(TReferencia_VEK(202512), TReferencia_VEK(202601));
    // The empty competence sorts before the lowest valid month.
    EXPECT_LT(TReferencia_VEK(), TReferencia_VEK(190001));
    EXPECT_EQ(TReferencia_VEK::FromYearMonth(2026, 1), TReferencia_VEK::Parse("01/2026"));
    EXPECT_THROW(TReferencia_VEK::FromYearMonth(2026, 13), EConvertError);
}

}  // namespace
}  // namespace pm
