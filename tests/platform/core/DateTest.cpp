/*
 * Checks a date type from three sides: how a date is built (parts, day-first text, integer, day
 * count), how it is written out (text by format code, numbers, Portuguese names) and how it moves
 * by days, months and years. A default-constructed date is empty: blank text and integer 0 both
 * give it, and it sorts before 01/01/1900. Dates run from 01/01/1900 to 31/12/9999. Input that
 * forms no date throws EConvertError, while arithmetic that leaves the range throws
 * EOverflowError. Expected values are mostly built with D, so they rest on FromYmd being right.
 */
#include "platform/core/TDateTime_VEK.h"

#include <gtest/gtest.h>

#include "platform/core/EConvertError.h"
#include "platform/core/EOverflowError.h"
#include "platform/core/Error.h"

namespace pm {
namespace {

TDateTime_VEK D(int y, int m, int d) { return TDateTime_VEK::FromYmd(y, m, d); }

TEST(Date, LeapYearsFollowTheGregorianRule) {
    struct Case {
        int year;
        bool hasFeb29;
    };
    for (auto c : {Case{2024, true}, Case{2025, false}, Case{2100, false}, Case{2000, true}, Case{1900, false}}) {
        // 1900 and 2100 divide by 100 but not by 400, so they have no 29 February, while 2000 has
        // one. Parts, text and month length must all give the same answer for a year.
        EXPECT_EQ(TDateTime_VEK::TryFromYmd(c.year, 2, 29).has_value(), c.hasFeb29) << c.year;
        EXPECT_EQ(TDateTime_VEK::TryParse("29/02/" + std::to_string(c.year)).has_value(), c.hasFeb29) << c.year;
        EXPECT_EQ(D(c.year, 2, 1).GetUltimoDia(), c.hasFeb29 ? 29 : 28) << c.year;
    }
}

TEST(Date, ParsesDayFirstText) {
    EXPECT_EQ(TDateTime_VEK::Parse("31/01/2026"), D(2026, 1, 31));
    // Surrounding blanks and one-digit parts are accepted, and the day comes first: this is 1
    // February, not 2 January.
    EXPECT_EQ(TDateTime_VEK::Parse(" 1/2/2026 "), D(2026, 2, 1));
    EXPECT_EQ(TDateTime_VEK::Parse("01/01/1900"), D(1900, 1, 1));
    EXPECT_EQ(TDateTime_VEK::Parse("31/12/9999"), D(9999, 12, 31));
    EXPECT_TRUE(TDateTime_VEK::Parse("").IsEmpty());
    EXPECT_TRUE(TDateTime_VEK::Parse("   ").IsEmpty());
}

TEST(Date, RejectsInvalidTextNamingIt) {
    // The texts cover days and months out of range, years outside 1900 to 9999, a two-digit year,
    // a three-digit day, other or missing separators, empty parts and stray letters before or
    // after a date.
    for (const char* text : {"31/02/2026", "00/01/2026", "32/01/2026", "15/13/2026", "15/00/2026", "29/02/2025",
                             "31/12/1899", "01/01/10000", "1/1/26", "01-01-2026", "01/01/2026x", "a1/01/2026",
                             "01//2026", "001/01/2026", "01012026", "/01/2026", "01/01/", "hoje"}) {
        try {
            TDateTime_VEK::Parse(text);
            // ADD_FAILURE records the failure without throwing, so the loop still tries the
            // remaining texts.
            ADD_FAILURE() << "accepted " << text;
        } catch (const EConvertError& e) {
            EXPECT_NE(std::string(e.what()).find(text), std::string::npos) << e.what();
        }
        EXPECT_FALSE(TDateTime_VEK::TryParse(text).has_value()) << text;
    }
    // The digits split into 2026, 02 and 31; the day must exist in its month. A negative number is
    // refused too, unlike 0, which gives the empty date.
    EXPECT_THROW(TDateTime_VEK::FromInt(20260231), EConvertError);
    EXPECT_THROW(TDateTime_VEK::FromInt(-20260101), EConvertError);
    EXPECT_THROW(TDateTime_VEK::FromYmd(2026, 4, 31), EConvertError);
}

TEST(Date, FormatsEveryCode) {
    const TDateTime_VEK d = D(2026, 1, 5);
    struct Case {
        int format;
        const char* text;
    };
    // 5 January shows both a swapped day and month and a lost leading zero. FmtSqlDate is month
    // first and carries its own quotes.
    const Case cases[] = {
        {FmtYearMonthDay, "20260105"}, {FmtMonthYearDigits, "012026"}, {FmtYearMonth, "202601"},
        {FmtDate, "05/01/2026"},       {FmtIsoDate, "2026-01-05"},     {FmtMonthYear, "01/2026"},
        {FmtIsoYearMonth, "2026-01"},  {FmtYear, "2026"},              {FmtMonth, "01"},
        {FmtDay, "05"},                {FmtDayMonthYearDigits, "05012026"}, {FmtSqlDate, "'01/05/2026'"},
        {FmtMonthFirst, "01/05/2026"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(d.GetParseToStr(c.format), c.text) << c.format;
        EXPECT_EQ(TDateTime_VEK().GetParseToStr(c.format), "") << c.format;
    }
    EXPECT_EQ(d.ToString(), "05/01/2026");
    EXPECT_EQ(d.GetDataFormatoAmericano(), "01/05/2026");
    // The result is a number, so day 05 comes back as 5, and an empty date gives 0.
    EXPECT_EQ(d.GetParseToInt(1), 20260105);
    EXPECT_EQ(d.GetParseToInt(3), 202601);
    EXPECT_EQ(d.GetParseToInt(10), 5);
    EXPECT_EQ(TDateTime_VEK().GetParseToInt(3), 0);
    // FmtDate text contains slashes, so asking for it as an integer throws instead of giving a
    // partial number.
    EXPECT_THROW(d.GetParseToInt(FmtDate), Error);
    EXPECT_THROW(d.GetParseToStr(99), Error);
    EXPECT_THROW(TDateTime_VEK().GetParseToStr(0), Error);  // a wrong code is a fault even when empty
}

TEST(Date, IntegerAndDayCountRoundTrip) {
    // Both ends of the range, a leap day and the last day of a leap year.
    for (int32_t v : {19000101, 20000229, 20241231, 99991231}) {
        EXPECT_EQ(TDateTime_VEK::FromInt(v).ToInt(), v);
        TDateTime_VEK d = TDateTime_VEK::FromInt(v);
        EXPECT_EQ(TDateTime_VEK::FromSysDays(d.SysDays()), d);
    }
    EXPECT_TRUE(TDateTime_VEK::FromInt(0).IsEmpty());
    EXPECT_EQ(TDateTime_VEK().ToInt(), 0);
    // SysDays counts from 01/01/1970 and DayNumber from 30/12/1899, 25569 days apart: 05/01/2026
    // is 20458 in the first and 46027 in the second.
    EXPECT_EQ(D(1970, 1, 1).SysDays(), 0);
    EXPECT_EQ(D(1900, 1, 1).DayNumber(), 2);  // the spreadsheet count starts at 30/12/1899
    EXPECT_EQ(D(2026, 1, 5).DayNumber(), 46027);
    EXPECT_THROW(TDateTime_VEK::FromSysDays(D(1900, 1, 1).SysDays() - 1), EOverflowError);
}

TEST(Date, MonthStepsClampToTheMonthEnd) {
    struct Case {
        TDateTime_VEK from;
        int months;
        TDateTime_VEK to;
    };
    // A month step keeps the day and cuts it to the target month's last day: 31/01/2026 plus 1 is
    // 28/02/2026. 29/02/2024 lands on the 28th after 12 months but stays on the 29th after 48, as
    // 2028 is a leap year.
    const Case cases[] = {
        {D(2026, 1, 31), 1, D(2026, 2, 28)},  {D(2024, 1, 31), 1, D(2024, 2, 29)},
        {D(2024, 3, 31), -1, D(2024, 2, 29)}, {D(2026, 3, 31), 1, D(2026, 4, 30)},
        {D(2025, 12, 15), 1, D(2026, 1, 15)}, {D(2026, 1, 15), -1, D(2025, 12, 15)},
        {D(2026, 1, 15), -13, D(2024, 12, 15)}, {D(2024, 2, 29), 12, D(2025, 2, 28)},
        {D(2024, 2, 29), 48, D(2028, 2, 29)}, {D(2026, 5, 10), 0, D(2026, 5, 10)},
        {D(2099, 12, 31), 2, D(2100, 2, 28)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.from.AddMonths(c.months), c.to) << c.from.ToString() << " " << c.months;
    EXPECT_EQ(D(2024, 2, 29).AddYears(1), D(2025, 2, 28));
    TDateTime_VEK d = D(2026, 1, 31);
    // The steps change d itself and default to one: 31/01 becomes 28/02, then 01/03.
    d.IncMes().IncDia();
    EXPECT_EQ(d, D(2026, 3, 1));
    // Back one day to 28/02/2026, then twelve months to 28/02/2025.
    d.DecDia(1).DecMes(12);
    EXPECT_EQ(d, D(2025, 2, 28));
}

TEST(Date, DayStepsCrossMonthAndYearEnds) {
    EXPECT_EQ(D(2025, 12, 31).AddDays(1), D(2026, 1, 1));
    EXPECT_EQ(D(2024, 2, 28).AddDays(1), D(2024, 2, 29));
    EXPECT_EQ(D(2025, 2, 28).AddDays(1), D(2025, 3, 1));
    EXPECT_EQ(D(2026, 3, 1).AddDays(-1), D(2026, 2, 28));
    EXPECT_EQ(D(2024, 1, 1).AddDays(366), D(2025, 1, 1));
    EXPECT_THROW(D(9999, 12, 31).AddDays(1), EOverflowError);
    EXPECT_THROW(D(1900, 1, 1).AddMonths(-1), EOverflowError);
    // A huge step must be reported, not wrap round into some valid date.
    EXPECT_THROW(D(2026, 1, 1).AddDays(INT32_MAX), EOverflowError);
}

TEST(Date, DaysBetweenAndOrder) {
    // Subtraction is signed, while DaysBetween_VEK gives 29 with the later date first. Passing
    // true counts both end days, so a date against itself is 1.
    EXPECT_EQ(D(2026, 3, 1) - D(2026, 2, 1), 28);
    EXPECT_EQ(D(2024, 2, 1) - D(2024, 3, 1), -29);
    EXPECT_EQ(TDateTime_VEK::DaysBetween_VEK(D(2024, 3, 1), D(2024, 2, 1)), 29);
    EXPECT_EQ(TDateTime_VEK::DaysBetween_VEK(D(2026, 1, 1), D(2026, 1, 30), true), 30);
    EXPECT_EQ(TDateTime_VEK::DaysBetween_VEK(D(2026, 1, 1), D(2026, 1, 1), true), 1);
    EXPECT_LT(TDateTime_VEK(), D(1900, 1, 1));
    EXPECT_LT(D(2025, 12, 31), D(2026, 1, 1));
    // An empty date can be compared but not subtracted.
    EXPECT_THROW((void)(D(2026, 1, 1) - TDateTime_VEK()), Error);
}

TEST(Date, CalendarFacts) {
    EXPECT_EQ(D(2026, 1, 4).GetDiaDaSemana(), 1);  // Sunday
    EXPECT_EQ(D(2026, 1, 10).GetDiaDaSemana(), 7);
    EXPECT_EQ(D(2026, 1, 4).GetDiaExtenso(), "Domingo");
    EXPECT_EQ(D(2026, 1, 6).GetDiaExtenso(), "Terça-feira");
    EXPECT_EQ(D(2026, 1, 10).GetDiaExtenso(), "Sábado");
    EXPECT_EQ(D(2024, 2, 10).LastDayOfMonth(), D(2024, 2, 29));
    EXPECT_EQ(D(2024, 2, 10).FirstDayOfMonth(), D(2024, 2, 1));
    EXPECT_TRUE(D(2026, 4, 30).IsLastDayOfMonth());
    EXPECT_FALSE(D(2026, 4, 29).IsLastDayOfMonth());
    EXPECT_EQ(D(2026, 4, 29).GetAnoMes(), 202604);
    EXPECT_EQ(GetMesExtenso(3), "Março");
    // The second argument 1 selects the three-letter capital form.
    EXPECT_EQ(GetMesExtenso(12, 1), "DEZ");
    EXPECT_THROW(GetMesExtenso(13), Error);
    // Parts and steps of an empty date throw, although formatting it gives empty text.
    EXPECT_THROW(TDateTime_VEK().Year(), Error);
    EXPECT_THROW(TDateTime_VEK().AddDays(1), Error);
}

}  // namespace
}  // namespace pm
