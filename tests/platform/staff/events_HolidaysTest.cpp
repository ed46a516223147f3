/*
 * Checks how stored holidays become dates, which of them apply to a place of work, and how working
 * days are counted around them. SetUp stores holidays limited by state, city, union or company,
 * and SelectFer expands them into dated rows for a period without filtering by place.
 * GetLocalFeriados finds the place of an employee on a date; that place and the list from
 * GetFeriados feed the free functions that look for days off and working days. GetFeriados needs a
 * SelectFer first and throws without one.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/staff/events/HolidayCalendar.h"
#include "platform/staff/events/TFeriadosMGR.h"
#include "contract_Fixture.h"
#include "support/TestDatabase.h"

namespace pm {
namespace {

using test::D;

// Company 1 works in city 100 of state 10; its employee 1 belongs to union 5.
class HolidaysTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both cities lie in state 10, so a city's holiday can be told apart from a state's.
        db_.Insert("TCIDADE", {{"BDCODCID", 100}, {"BDNOMCID", "Campinas"}, {"BDCODUF", 10}});
        db_.Insert("TCIDADE", {{"BDCODCID", 200}, {"BDNOMCID", "Santos"}, {"BDCODUF", 10}});
        db_.Insert("TEMPRESAS", {{"BDCODEMP", 1}});
        // The row in force is the latest one not after the date asked: June 2024 falls under
        // 202001 and gives city 200, January 2026 falls under 202501 and gives city 100.
        db_.Insert("TEMPRESAS_REF", {{"BDCODEMP", 1}, {"BDREFEMP", 202001}, {"BDCODCID", 200}});
        db_.Insert("TEMPRESAS_REF", {{"BDCODEMP", 1}, {"BDREFEMP", 202501}, {"BDCODCID", 100}});
        db_.Insert("KPX_EMP_TCOL_VINC", {{"BDCODEMP", 1}, {"BDCODCOL", 1}, {"BDREFCOL", 202401}, {"BDCODSINTRAB", 5}});

        // A holiday has either a fixed date or a day-month text, where \"1407\" is 14 July. The
        // numbers after it limit it to a state, a city and a union, in that order, with 0 for no
        // limit; the final flag marks a bank holiday.
        test::InsertHoliday(db_, 1, "Confraternização", {}, "0101");
        test::InsertHoliday(db_, 2, "Dia do comerciário", {}, "2010", 0, 0, 5);
        test::InsertHoliday(db_, 3, "Outro sindicato", {}, "2110", 0, 0, 6);
        test::InsertHoliday(db_, 4, "Aniversário da cidade", {}, "1407", 0, 100);
        test::InsertHoliday(db_, 5, "Aniversário de Santos", {}, "2601", 0, 200);
        test::InsertHoliday(db_, 6, "Revolução constitucionalista", {}, "0907", 10);
        test::InsertHoliday(db_, 7, "Feriado de outro estado", {}, "0807", 11);
        test::InsertHoliday(db_, 8, "Carnaval", D(17, 2, 2026), "");
        test::InsertHoliday(db_, 9, "Quarta de cinzas (bancário)", D(18, 2, 2026), "", 0, 0, 0, true);
        // A company's own holidays sit in a separate table and also use day-month text, so
        // \"0308\" is 3 August.
        db_.Insert("KPXF_BASE_TFERIEMP", {{"BDCODEMP", 1}, {"BDDIAMESFES", "0308"}, {"BDDESCFES", "Fundação"}});
        db_.Insert("KPXF_BASE_TFERIEMP", {{"BDCODEMP", 2}, {"BDDIAMESFES", "0408"}, {"BDDESCFES", "Outra empresa"}});
    }
    test::TestDatabase db_;
};

TEST_F(HolidaysTest, YearlyHolidaysBecomeDatesOfEveryYearOfThePeriod) {
    auto holidays = TFeriadosMGR::CreateMgr(db_.Context(), nullptr);
    // The period crosses a year end, so yearly holidays of January must take 2027 and not the year
    // the period starts in.
    holidays->SelectFer(D(1, 12, 2026), D(31, 1, 2027));
    std::vector<std::string> found;
    for (; !holidays->Eof(); holidays->Next())
        found.push_back(holidays->FN("BDDATAFER").AsString() + " " + holidays->FN("BDDESCFER").AsString());
    const std::vector<std::string> expected{"01/01/2027 Confraternização", "26/01/2027 Aniversário de Santos"};
    EXPECT_EQ(found, expected);

    // The period holds three Januaries but only two Julys, since it ends on 31/01/2028: 1 January
    // appears three times and 14 July twice.
    holidays->SelectFer(D(1, 1, 2026), D(31, 1, 2028));
    std::map<int, int> perHoliday;
    for (; !holidays->Eof(); holidays->Next()) ++perHoliday[holidays->FN("BDCODFERI").AsInteger()];
    EXPECT_EQ(perHoliday[1], 3) << "2026, 2027 and 2028";
    EXPECT_EQ(perHoliday[4], 2) << "2026 and 2027";
    EXPECT_EQ(perHoliday[8], 1) << "a one-date holiday once";

    // Rows of companies 1 and 2 are both listed because the selection does not look at the place;
    // the earlier date comes first.
    holidays->SelectFer(D(1, 8, 2026), D(31, 8, 2026));
    ASSERT_EQ(holidays->RecordCount(), 2) << "the companies' own";
    EXPECT_EQ(holidays->FN("BDCODEMP").AsInteger(), 1);
    EXPECT_EQ(holidays->FN("BDDATAFERI").AsDate(), D(3, 8, 2026));

    db_.Insert("TFERIADOSNOVO", {{"BDCODFERI", 20}, {"BDDESCFERI", "Bissexto"}, {"BDMESDIAFERI", "2902"}});
    db_.Insert("TFERIADOSNOVO", {{"BDCODFERI", 21}, {"BDDESCFERI", "Sem data"}, {"BDMESDIAFERI", "3X02"}});
    // 29/02 is tried for both years: 2027 has no such day, and in 2028 it is the last day of the
    // period, which is included.
    holidays->SelectFer(D(1, 2, 2027), D(29, 2, 2028));
    int leapDays = 0;
    for (; !holidays->Eof(); holidays->Next())
        if (holidays->FN("BDCODFERI").AsInteger() == 20) ++leapDays;
    EXPECT_EQ(leapDays, 1) << "only 2028 has 29/02; a day-month that is no date is left out";
    EXPECT_THROW(holidays->SelectFer(D(2, 1, 2027), D(1, 1, 2027)), Error);
}

TEST_F(HolidaysTest, HolidaysApplyByUnionCityStateNationalAndCompanyAndABankHolidayIsWorked) {
    auto holidays = TFeriadosMGR::CreateMgr(db_.Context(), nullptr);
    const THolidayPlace place = holidays->GetLocalFeriados(1, 1, D(1, 1, 2026));
    EXPECT_EQ(place.city, 100);
    EXPECT_EQ(place.state, 10);
    EXPECT_EQ(place.unionCode, 5);
    EXPECT_EQ(holidays->GetLocalFeriados(1, 1, D(1, 6, 2024)).city, 200) << "the company's city then";

    // employee is the answer expected for employee 1, company the answer when the company is asked
    // about alone.
    struct Case {
        TDateTime_VEK date;
        bool employee, company;
        const char* what;
    };
    const Case cases[] = {
        {D(1, 1, 2026), true, true, "national"},
        {D(20, 10, 2026), true, false, "his union's: the company alone has no union"},
        {D(21, 10, 2026), false, false, "another union's"},
        {D(14, 7, 2026), true, true, "the company's city"},
        {D(26, 1, 2026), false, false, "another city of the state"},
        {D(9, 7, 2026), true, true, "the state's"},
        {D(8, 7, 2026), false, false, "another state's"},
        {D(3, 8, 2026), true, true, "the company's own"},
        {D(4, 8, 2026), false, false, "another company's own"},
        {D(17, 2, 2026), true, true, "a one-date holiday"},
        {D(18, 2, 2026), false, false, "a bank holiday is a working day"},
        {D(19, 2, 2026), false, false, "no holiday"},
    };
    for (const auto& c : cases) {
        // No period has been selected at this point: the question is answered from the date and
        // the codes given. Employee 0 in the second call stands for the company alone, which
        // changes only the union's holiday of 20/10.
        EXPECT_EQ(holidays->EhFeriadoEmpresa(1, 1, c.date), c.employee) << c.what;
        EXPECT_EQ(holidays->EhFeriadoEmpresa(1, 0, c.date), c.company) << c.what;
    }
}

TEST_F(HolidaysTest, WorkingDaysOfTheMonthSkipWeekendsAndTheHolidaysOfThePlace) {
    auto holidays = TFeriadosMGR::CreateMgr(db_.Context(), nullptr);
    EXPECT_THROW(holidays->GetFeriados(), Error) << "no period selected is no list without holidays";
    const THolidayPlace place = holidays->GetLocalFeriados(1, 1, D(1, 7, 2026));

    holidays->SelectFer(D(1, 7, 2026), D(31, 10, 2026));
    const std::vector<THoliday> list = holidays->GetFeriados();
    EXPECT_EQ(holidays->RecNo(), 1) << "the current row stays";
    // What remains for this place is the state's, the city's, the company's and the union's day. 8
    // July, 4 August and 21 October belong to others and drop out.
    const std::vector<TDateTime_VEK> daysOff{D(9, 7, 2026), D(14, 7, 2026), D(3, 8, 2026), D(20, 10, 2026)};
    EXPECT_EQ(GetDiasDeFeriado(list, place), daysOff);
    // 31/07/2026 is a Friday, 03/08 a Monday (the company's foundation day).
    EXPECT_EQ(GetUltimoDiaUtil(list, D(31, 7, 2026), place), D(31, 7, 2026));
    // 2 August is a Sunday, so the search steps over Saturday the 1st to Friday 31 July.
    EXPECT_EQ(GetUltimoDiaUtil(list, D(2, 8, 2026), place), D(31, 7, 2026)) << "back over the weekend";
    EXPECT_EQ(GetUltimoDiaUtil(list, D(3, 8, 2026), place), D(31, 7, 2026)) << "back over the company's holiday";
    // 14 July is a Tuesday and the city's holiday, so Monday the 13th is the answer.
    EXPECT_EQ(GetUltimoDiaUtil(list, D(14, 7, 2026), place), D(13, 7, 2026)) << "back over the city's";

    struct Case {
        int month;
        TDateTime_VEK fifth;
        const char* what;
    };
    // In this count Saturdays are working days while Sundays and the place's holidays are not.
    // When the fifth day falls on a Saturday, the result moves back to the working day before it.
    const Case cases[] = {
        // July 2026: Wed 1, Thu 2, Fri 3, Sat 4, Mon 6 -> the 6th.
        {202607, D(6, 7, 2026), "Saturday counts"},
        // August 2026: Sat 1, Mon 3 is the company's, Tue 4, Wed 5, Thu 6, Fri 7 -> the 7th.
        {202608, D(7, 8, 2026), "the company's holiday does not count"},
        // September 2026: Tue 1 .. Sat 5 -> the Friday before.
        {202609, D(4, 9, 2026), "a Saturday gives way to the Friday"},
        // October 2026: Thu 1, Fri 2, Sat 3, Mon 5, Tue 6 -> the 6th.
        {202610, D(6, 10, 2026), "plain"},
    };
    for (const auto& c : cases) EXPECT_EQ(GetQuintoDiaUtil(list, TReferencia_VEK(c.month), place), c.fifth) << c.what;
    EXPECT_EQ(holidays->GetQuintoDiaUtilMes(place, TReferencia_VEK(202608)), D(7, 8, 2026));
    // The place is given as company, city, state and union. For company 3 Monday 3 August counts,
    // so the days are Sat 1, Mon 3, Tue 4, Wed 5 and Thu 6, one day earlier than for company 1.
    EXPECT_EQ(holidays->GetQuintoDiaUtilMes(THolidayPlace{3, 100, 10, 0}, TReferencia_VEK(202608)), D(6, 8, 2026))
        << "company 1's foundation day is worked elsewhere";
    // 31 October 2026 is a Saturday. It is not accepted as the last working day, although a
    // Saturday counts towards the fifth.
    EXPECT_EQ(holidays->GetUltimoDiaUtilMes(place, TReferencia_VEK(202610)), D(30, 10, 2026));
    EXPECT_EQ(holidays->RecordCount(), static_cast<int>(list.size())) << "the rows held stay";

    // September 2029 with holidays on Wednesday 5 and Friday 7: Sat 1, Mon 3, Tue 4, Thu 6, Sat 8
    // -> back to Friday 7, a holiday -> Thursday 6.
    std::vector<THoliday> september{{D(5, 9, 2029), 0, 0, 0, 0, false, "a"}, {D(7, 9, 2029), 0, 0, 0, 0, false, "b"}};
    // Holidays with every limit at 0 are national, so they apply even to a default place with no
    // company or city.
    EXPECT_EQ(GetQuintoDiaUtil(september, TReferencia_VEK(202909), THolidayPlace{}), D(6, 9, 2029));
}

}  // namespace
}  // namespace pm
