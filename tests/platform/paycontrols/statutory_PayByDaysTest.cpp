/*
 * Checks, against worked figures, how a month's pay is cut down to days or hours and how absences
 * cost rest days. The cases hold dates and amounts as Brazilian text, which Month, Day and R parse
 * just before the call. Some results feed others: the days from PaidDaysInMonth go into
 * SalaryForDays, and overtime from SalaryForHours goes into DsrOnVariablePay. Expected amounts are
 * already in centavos, so the comparisons also pin how the functions round.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/TDateTime_VEK.h"
#include "platform/core/Error.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/paycontrols/statutory/DsrOnVariablePay.h"
#include "platform/paycontrols/statutory/FgtsDeposit.h"
#include "platform/paycontrols/statutory/MonthDays.h"
#include "platform/paycontrols/statutory/ProportionalSalary.h"
#include "platform/paycontrols/statutory/WeeklyRestLost.h"
#include "statutory_OfficialTables.h"

namespace pm {
namespace {

using test::R;

TReferencia_VEK Month(const char* text) { return TReferencia_VEK::Parse(text); }
TDateTime_VEK Day(const char* text) { return TDateTime_VEK::Parse(text); }

// Paid and calendar days stand side by side because they can differ for one contract: admission on
// 16/02/2026 gives 30 - 15 = 15 paid days but 28 - 15 = 13 calendar days.
struct DaysCase {
    const char* month;
    const char* admission;    // "": before the month
    const char* termination;  // "": after the month
    // Taken from the paid days alone, and not below zero: admission on 31/01 leaves 1 paid day,
    // which 2 absences bring to 0 while the calendar count stays 1.
    int absences;
    // With both ends inside the month the two rules combine: 05/03 to 20/03 is 20 - 4 = 16. An end
    // on the month's last day counts as day 30, so 16/02 to 28/02 is 30 - 15 = 15, not 13.
    int paid;       // commercial days
    int calendar;   // calendar days covered
};

TEST(StatutoryPayByDays, DaysOfTheMonthThatTheContractCovers) {
    const std::vector<DaysCase> cases = {
        {"01/2026", "", "", 0, 30, 31},
        {"02/2026", "", "", 0, 30, 28},
        {"02/2028", "", "", 0, 30, 29},
        // admission on day d: 30 - (d - 1) in every month
        {"01/2026", "16/01/2026", "", 0, 15, 16},
        {"02/2026", "16/02/2026", "", 0, 15, 13},
        {"04/2026", "16/04/2026", "", 0, 15, 15},
        {"01/2026", "01/01/2026", "", 0, 30, 31},
        {"01/2026", "31/01/2026", "", 0, 1, 1},       // the 31st counts as the 30th
        {"02/2026", "28/02/2026", "", 0, 3, 1},       // 30 - 27
        {"03/2026", "13/03/2026", "", 0, 18, 19},
        {"01/2026", "15/12/2025", "", 0, 30, 31},
        {"01/2026", "02/02/2026", "", 0, 0, 0},
        // termination: up to its day, the day included; the month's last day pays 30
        {"01/2026", "", "31/01/2026", 0, 30, 31},
        {"01/2026", "", "30/01/2026", 0, 30, 30},
        {"01/2026", "", "15/01/2026", 0, 15, 15},
        {"01/2026", "", "01/01/2026", 0, 1, 1},
        {"02/2026", "", "28/02/2026", 0, 30, 28},
        {"02/2026", "", "27/02/2026", 0, 27, 27},
        {"02/2026", "", "10/02/2026", 0, 10, 10},
        {"02/2028", "", "28/02/2028", 0, 28, 28},
        {"02/2028", "", "29/02/2028", 0, 30, 29},
        {"01/2026", "", "31/12/2025", 0, 0, 0},
        // both in the month
        {"03/2026", "05/03/2026", "20/03/2026", 0, 16, 16},
        {"02/2026", "16/02/2026", "28/02/2026", 0, 15, 13},
        {"01/2026", "31/01/2026", "31/01/2026", 0, 1, 1},
        // absences
        {"01/2026", "", "", 3, 27, 31},
        {"01/2026", "16/01/2026", "", 2, 13, 16},
        {"01/2026", "31/01/2026", "", 2, 0, 1},
    };
    for (const DaysCase& c : cases) {
        SCOPED_TRACE(std::string(c.month) + " admission " + c.admission + " termination " + c.termination);
        EXPECT_EQ(PaidDaysInMonth(Month(c.month), Day(c.admission), Day(c.termination), c.absences), c.paid);
        EXPECT_EQ(CalendarDaysInMonth(Month(c.month), Day(c.admission), Day(c.termination)), c.calendar);
    }
}

TEST(StatutoryPayByDays, SalaryForTheDaysOfTheCommercialMonth) {
    struct Case {
        const char* salary;
        // Commercial days, 0 to 30: the divisor is 30 whatever the month's length.
        int days;
        const char* pay;
    };
    const std::vector<Case> cases = {
        {"3.000,00", 30, "3.000,00"},
        {"3.000,00", 15, "1.500,00"},
        {"3.000,00", 0, "0"},
        {"1.621,00", 17, "918,57"},   // 27.557 / 30 = 918,5666...; a daily rate rounded first would give 54,03 x 17 = 918,51
        {"2.345,67", 1, "78,19"},     // 78,189
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.salary) + " for " + std::to_string(c.days));
        EXPECT_EQ(SalaryForDays(R(c.salary), c.days), R(c.pay));
    }
    // admitted on 16/02: half the salary, as in any month
    EXPECT_EQ(SalaryForDays(R("3.000,00"), PaidDaysInMonth(Month("02/2026"), Day("16/02/2026"), {})), R("1.500,00"));
}

TEST(StatutoryPayByDays, HourlyPay) {
    struct Case {
        // May carry more than two decimals and must not be rounded before the product: 10,555
        // taken as 10,56 would give 36,96 for 3,5 hours instead of 36,94.
        const char* rate;
        const char* hours;
        const char* pay;
    };
    const std::vector<Case> cases = {
        {"7,37", "220", "1.621,40"},
        {"10,555", "3,5", "36,94"},    // 36,9425
        {"12,3456", "7,5", "92,59"},   // 92,592
        {"10,01", "0,5", "5,01"},      // 5,005: half up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rate) + " x " + c.hours);
        EXPECT_EQ(SalaryForHours(R(c.rate), R(c.hours)), R(c.pay));
    }
}

// The DSR is the variable pay times the rest days over the working days, rounded once at the end.
// With 1.000,09, a daily value rounded first would be 38,47 and five of them 192,35, not 192,33.
TEST(StatutoryPayByDays, DsrOnOvertimeAndCommissions) {
    struct Case {
        const char* variable;
        int workingDays;
        int restDays;
        const char* dsr;
    };
    const std::vector<Case> cases = {
        {"520,00", 26, 5, "100,00"},
        {"333,33", 26, 5, "64,10"},     // 1.666,65 / 26 = 64,1019
        {"1.000,09", 26, 5, "192,33"},  // 5.000,45 / 26 = 192,325: half up
        {"1.000,00", 25, 6, "240,00"},
        {"0", 26, 5, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variable);
        EXPECT_EQ(DsrOnVariablePay(R(c.variable), c.workingDays, c.restDays), R(c.dsr));
    }
    // 10 overtime hours at 50 % on a salary of 2.200,00 for 220 hours (15,00 an hour); its DSR
    // 150,00 / 26 x 5 = 28,846
    const Currency overtime = SalaryForHours(R("15,00"), R("10"));
    EXPECT_EQ(overtime, R("150,00"));
    EXPECT_EQ(DsrOnVariablePay(overtime, 26, 5), R("28,85"));
    // The working days are the divisor, so zero of them raises Error instead of yielding an
    // amount.
    EXPECT_THROW(DsrOnVariablePay(R("100,00"), 0, 4), Error);
}

TEST(StatutoryPayByDays, FgtsDeposit) {
    struct Case {
        const char* base;
        bool apprentice;
        const char* deposit;
    };
    const std::vector<Case> cases = {
        {"2.000,00", false, "160,00"},
        {"1.234,56", false, "98,76"},   // 98,7648
        {"1.621,00", true, "32,42"},
        {"1.234,25", true, "24,69"},    // 24,685: half up
        {"0", false, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.base) + (c.apprentice ? " apprentice" : ""));
        EXPECT_EQ(FgtsDeposit(R(c.base), c.apprentice), R(c.deposit));
    }
    // Rates are percentages, not fractions: 8 on 2.000,00 gives 160,00, and an apprentice's 2 on
    // 1.621,00 gives 32,42.
    EXPECT_EQ(FgtsRate(false), R("8"));
    EXPECT_EQ(FgtsRate(true), R("2"));
}

// December 2026: Mondays 30/11, 07, 14, 21, 28; Sundays 06, 13, 20, 27; Christmas on Friday 25;
// New Year's Day on Friday 01/01/2027, then Sunday 03/01.
TEST(StatutoryWeeklyRestLost, AnAbsenceLosesTheSundayAndHolidaysOfItsWeekEachWeekOnce) {
    // New Year's Day is needed among these December cases because the week of 28/12 runs to 03/01;
    // without it the absence of 30/12 would lose 1 day, not 2.
    const std::vector<TDateTime_VEK> holidays = {Day("25/12/2026"), Day("01/01/2027")};
    struct Case {
        std::vector<const char*> absences;
        // Counts rest days, not weeks: one absence in Christmas week costs 2, while two absences
        // in the week of 07/12 cost the same 1 as a single one.
        int lost;
        const char* why;
    };
    const std::vector<Case> cases = {
        {{"09/12/2026"}, 1, "a Wednesday: Sunday 13"},
        {{"12/12/2026"}, 1, "Saturday is a working day: Sunday 13"},
        {{"23/12/2026"}, 2, "Christmas and Sunday 27"},
        {{"09/12/2026", "10/12/2026"}, 1, "two absences, one week"},
        {{"09/12/2026", "16/12/2026"}, 2, "two weeks"},
        {{"01/12/2026"}, 1, "a week begun in November: Sunday 06/12"},
        {{"30/12/2026"}, 2, "a week ended in January: New Year's Day and Sunday 03/01"},
        {{"13/12/2026"}, 0, "a Sunday is no absence"},
        {{"25/12/2026"}, 0, "nor a holiday"},
        {{}, 0, "none"},
    };
    for (const Case& c : cases) {
        std::vector<TDateTime_VEK> absences;
        for (const char* a : c.absences) absences.push_back(Day(a));
        EXPECT_EQ(RestDaysLostToAbsences(absences, holidays), c.lost) << c.why;
    }
}

// The month before lost the rest of the weeks its absences fall in: those are not lost again.
TEST(StatutoryWeeklyRestLost, AWeekTheMonthBeforeLostIsNotLostAgain) {
    const std::vector<TDateTime_VEK> holidays = {Day("25/12/2026"), Day("01/01/2027")};
    // A Saturday and a Tuesday in neighbouring weeks: the first week costs 01/01 and 03/01, the
    // second costs 10/01, which makes the 3 below.
    const std::vector<TDateTime_VEK> january = {Day("02/01/2027"), Day("05/01/2027")};
    EXPECT_EQ(RestDaysLostToAbsences(january, holidays), 3) << "New Year's Day, Sundays 03/01 and 10/01";
    // The third argument holds the earlier month's absences. 30/12 shares its week with 02/01, so
    // that week's two rest days drop out and 3 - 2 = 1 remains.
    EXPECT_EQ(RestDaysLostToAbsences(january, holidays, {Day("30/12/2026")}), 1) << "Sunday 10/01 alone";
    EXPECT_EQ(RestDaysLostToAbsences(january, holidays, {Day("23/12/2026")}), 3) << "another week of December";
    EXPECT_EQ(RestDaysLostToAbsences(january, holidays, {Day("27/12/2026")}), 3) << "a Sunday of December is no absence";
}

// AbsentDays goes forward from the first day, stepping over Sundays and holidays but counting
// Saturdays, until the days asked for are used up. Three days from Thursday 24/12 skip 25 and 27
// and end on Monday 28.
TEST(StatutoryWeeklyRestLost, TheDaysOfAnAbsenceAreTheWorkingDaysFromItsFirst) {
    const std::vector<TDateTime_VEK> holidays = {Day("25/12/2026")};
    struct Case {
        const char* first;
        // Kept as text for R, since an absence may be a fraction of a day.
        const char* days;
        std::vector<const char*> absent;
    };
    const std::vector<Case> cases = {
        {"09/12/2026", "2", {"09/12/2026", "10/12/2026"}},
        {"24/12/2026", "3", {"24/12/2026", "26/12/2026", "28/12/2026"}},  // past Christmas and Sunday 27
        {"09/12/2026", "0,5", {"09/12/2026"}},                           // half a day is the day missed
        {"13/12/2026", "1", {"14/12/2026"}},                             // dated on a Sunday: the Monday
        {"09/12/2026", "0", {}},
        {"", "1", {}},
    };
    for (const Case& c : cases) {
        std::vector<TDateTime_VEK> absent;
        for (const char* a : c.absent) absent.push_back(Day(a));
        // An empty first day is passed as a default-constructed date, for which no days are
        // expected. Whole lists are compared, so the order of the dates counts too.
        EXPECT_EQ(AbsentDays(*c.first ? Day(c.first) : TDateTime_VEK(), R(c.days), holidays), absent) << c.first << " " << c.days;
    }
}

}  // namespace
}  // namespace pm
