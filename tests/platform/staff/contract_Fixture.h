#pragma once
#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "support/TestDatabase.h"

namespace pm::test {

inline TDateTime_VEK D(int day, int month, int year) { return TDateTime_VEK::FromYmd(year, month, day); }
inline Currency Money(const char* text) { return Currency::Parse(text); }

// A company (with its name from `ref`) and an employee admitted on `admission`, without satellites.
inline void InsertCompanyAndEmployee(TestDatabase& db, int company, int employee, const TDateTime_VEK& admission,
                                     int ref = 202001) {
    db.Execute("update or insert into TEMPRESAS (BDCODEMP) values (?) matching (BDCODEMP)", {company});
    db.Execute("update or insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDNOMEMP) values (?, ?, ?) "
               "matching (BDCODEMP, BDREFEMP)",
               {company, ref, "Empresa de teste"});
    db.Insert("KPX_EMP_TCOLCON", {{"BDCODEMP", company}, {"BDCODCOL", employee}, {"BDCONTRCOL", 0},
                                  {"BDDATAADMCOL", admission}});
}

// A holiday row: on a date, or every year on a day-month "DDMM"; the state's, the city's or a
// union's when their code is given, else national; a bank holiday is worked.
inline void InsertHoliday(TestDatabase& db, int code, const char* name, TDateTime_VEK date, const char* dayMonth,
                          int state = 0, int city = 0, int unionCode = 0, bool bank = false) {
    db.Insert("TFERIADOSNOVO", {{"BDCODFERI", code}, {"BDDESCFERI", name}, {"BDDATAFERI", date},
                                {"BDMESDIAFERI", *dayMonth ? DbValue(dayMonth) : DbValue()},
                                {"BDCODUF", state ? DbValue(state) : DbValue()},
                                {"BDCODCID", city ? DbValue(city) : DbValue()},
                                {"BDCODSINTRAB", unionCode ? DbValue(unionCode) : DbValue()},
                                {"BDFERIBANC", bank ? "TRUE" : "FALSE"}});
}

}  // namespace pm::test
