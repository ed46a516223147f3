// The worksheet entries of the loose payrolls stored before the entries carried the payroll that
// paid them: each is given the first stored payroll of its type in its month dated on or after it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/EmbeddedMigrations.h"
#include "platform/db/SqlScript.h"
#include "platform/db/Transaction.h"
#include "support/TestDatabase.h"

namespace pm {
namespace {

using ::testing::ElementsAre;

TEST(LoosePayrollEntriesPaidMigration, EachEntryIsPaidByTheFirstStoredPayrollOfItsTypeOnOrAfterItInItsMonth) {
    test::TestDatabase db;
    const auto dia = [](int d, int m = 12) { return TDateTime_VEK::FromYmd(2026, m, d); };
    // employee 20's payrolls of type 1 on 18/12 and 20/12 and of January, of type 2 on 19/12
    for (const auto& [tipo, data] : {std::pair(1, dia(18)), std::pair(1, dia(20)), std::pair(1, TDateTime_VEK::FromYmd(2027, 1, 5)),
                                     std::pair(2, dia(19))})
        db.Insert("KPXF_EMP_TFOLHAAVULSA", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODTCA", tipo}, {"BDDATAFA", data}});
    // an entry each: on a payroll's own date, between two, after the month's last, of the other type
    const int verba = 150;
    for (const auto& [tipo, data] : {std::pair(1, dia(18)), std::pair(1, dia(2)), std::pair(1, dia(19)), std::pair(1, dia(21)),
                                     std::pair(2, dia(10))})
        db.Insert("KPXF_EMP_TPLANLANC_FA",
                  {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODVER", verba}, {"BDCODTCA", tipo}, {"BDDATALANCFA", data}});
    // another employee's entry is not paid by employee 20's payroll
    db.Insert("KPXF_EMP_TPLANLANC_FA", {{"BDCODEMP", 1}, {"BDCODCOL", 21}, {"BDCODVER", verba}, {"BDCODTCA", 1}, {"BDDATALANCFA", dia(18)}});

    for (const MigrationScript& script : EmbeddedMigrations()) {
        if (script.version != 1281) continue;
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        for (const ScriptStatement& statement : SplitSqlScript(script.text)) t.Execute(statement.text);
        t.Commit();
    }

    Transaction t(db.Context().Connection(), DbContext::ReadOptions());
    std::vector<std::string> pagos;
    for (const DbRow& l : t.Query("select BDCODCOL, BDCODTCA, BDDATALANCFA, BDDATAFA from KPXF_EMP_TPLANLANC_FA "
                                  "order by BDCODCOL, BDCODTCA, BDDATALANCFA")
                              .rows)
        pagos.push_back(l[0].AsString() + " " + l[1].AsString() + " " + l[2].AsDate().ToString() + ": " +
                        (l[3].IsNull() ? std::string("-") : l[3].AsDate().ToString()));
    t.Commit();
    EXPECT_THAT(pagos, ElementsAre("20 1 02/12/2026: 18/12/2026", "20 1 18/12/2026: 18/12/2026", "20 1 19/12/2026: 20/12/2026",
                                   "20 1 21/12/2026: -", "20 2 10/12/2026: 19/12/2026", "21 1 18/12/2026: -"));
}

}  // namespace
}  // namespace pm
