// The automation of multiple links moved from one row per contract to one row per CPF: every row
// stored before is carried over, with its CPF masked (or its contract's when it had none) and a
// code of its own within the CPF.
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

TEST(MultipleLinkAutomationMigration, EveryStoredRowIsKeptUnderItsCpfWithACodeOfItsOwn) {
    test::TestDatabase db;
    // The table as it was stored before, with the rows of two people (one of them without the
    // CPF typed, to be taken from the contract) and one row no contract explains.
    db.Execute("drop table KPXF_MVAUT");
    db.Execute("create table KPXF_MVAUT (BDCODEMP integer not null, BDCODCOL integer not null, BDREFINI integer not null, "
               "BDREFFIM integer, BDCPF varchar(11), BDMODIFICADO varchar(5) default 'FALSE', "
               "constraint PK_KPXF_MVAUT primary key (BDCODEMP, BDCODCOL, BDREFINI))");
    db.Insert("KPX_EMP_TCOLCON", {{"BDCODEMP", 2}, {"BDCODCOL", 21}, {"BDCPFCOL", "52998224725"}});
    db.Insert("KPXF_MVAUT", {{"BDCODEMP", 1}, {"BDCODCOL", 11}, {"BDREFINI", 202403}, {"BDREFFIM", 0}, {"BDCPF", "52998224725"},
                             {"BDMODIFICADO", "TRUE"}});
    db.Insert("KPXF_MVAUT", {{"BDCODEMP", 2}, {"BDCODCOL", 21}, {"BDREFINI", 202401}, {"BDREFFIM", DbValue()}});
    db.Insert("KPXF_MVAUT", {{"BDCODEMP", 1}, {"BDCODCOL", 12}, {"BDREFINI", 202405}, {"BDREFFIM", 202412}, {"BDCPF", "11144477735"}});
    db.Insert("KPXF_MVAUT", {{"BDCODEMP", 9}, {"BDCODCOL", 99}, {"BDREFINI", 202001}, {"BDREFFIM", 0}});

    for (const MigrationScript& script : EmbeddedMigrations()) {
        if (script.version < 575 || script.version > 579) continue;
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        for (const ScriptStatement& statement : SplitSqlScript(script.text)) t.Execute(statement.text);
        t.Commit();
    }
    db.CloseContext();

    Transaction t(db.Context().Connection(), DbContext::ReadOptions());
    std::vector<std::string> linhas;
    for (const DbRow& l : t.Query("select BDCPF, BDCODMVAUT, BDREFINI, BDREFFIM, BDMODIFICADO from KPXF_MVAUT "
                                  "order by BDCPF, BDCODMVAUT")
                              .rows)
        linhas.push_back(l[0].AsString() + " " + l[1].AsString() + " " + l[2].AsString() + "-" + l[3].AsString() + " " +
                         l[4].AsString());
    EXPECT_THAT(linhas, ElementsAre("   .   .   -   1 202001-0 FALSE", "111.444.777-35 1 202405-202412 FALSE",
                                    "529.982.247-25 1 202401-0 FALSE", "529.982.247-25 2 202403-0 TRUE"));
    EXPECT_TRUE(t.Query("select RDB$RELATION_NAME from RDB$RELATIONS where RDB$RELATION_NAME = 'KPXF_MVAUT_CPF'").rows.empty());
}

}  // namespace
}  // namespace pm
