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

}  // namespace pm::test
