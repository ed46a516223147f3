/*
 * Checks that work done through a UnitOfWork reaches the database whole or not at all. Each test
 * starts from one committed row, lets a unit write over it, and then counts rows from outside that
 * unit's transaction, so a count changes only when a commit succeeded. The shared helper builds
 * the unit, writes through it and hands it to a callback that decides how it ends. The remaining
 * tests cover a refused commit, work run directly in the unit's transaction, and a row held by
 * another connection.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/db/DbContext.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/ERecordInUse.h"
#include "platform/db/Transaction.h"
#include "platform/db/UnitOfWork.h"
#include "support/TestDatabase.h"
#include "platform/db/DbRows.h"

namespace pm {
namespace {

class UnitOfWorkTest : public testing::Test {
protected:
    void SetUp() override {
        // The primary key matters beyond setup: a later test inserts a duplicate ID to make a
        // statement fail inside a unit.
        db_.Execute("create table T_UOW (ID integer not null primary key, NOME varchar(10))");
        db_.Insert("T_UOW", {{"ID", 1}, {"NOME", "Ana"}});
    }

    // What another workstation sees, committed.
    int Rows() { return db_.QueryValue("select count(*) from T_UOW").AsInt32(); }

    // A unit that writes two rows and changes Ana, then does `end` with itself.
    template <class End> void Work(End end) {
        // The unit is local, so it is destroyed before Work returns or while an exception from
        // `end` passes through. Callers can therefore check the final state right after the call.
        UnitOfWork unit(db_.Context());
        unit.Execute("insert into T_UOW (ID, NOME) values (?, ?)", {2, "Bia"});
        unit.Execute("insert into T_UOW (ID, NOME) values (?, ?)", {3, "Caio"});
        unit.Execute("update T_UOW set NOME = ? where ID = ?", {"Ana Maria", 1});
        // The seeded row plus two inserts make 3; the update adds none.
        EXPECT_EQ(unit.Query("select count(*) from T_UOW").rows.at(0).at(0).AsInt32(), 3) << "the unit sees its own work";
        EXPECT_EQ(Rows(), 1) << "nothing is durable before the commit";
        end(unit);
    }

    test::TestDatabase db_;
};

TEST_F(UnitOfWorkTest, CommitLandsTheWholeWork) {
    Work([](UnitOfWork& unit) { unit.Commit(); });
    EXPECT_EQ(Rows(), 3);
    EXPECT_EQ(db_.QueryValue("select NOME from T_UOW where ID = 1").AsString(), "Ana Maria");
}

TEST_F(UnitOfWorkTest, AUnitLeftWithoutCommitLeavesNothing) {
    Work([](UnitOfWork&) {});
    EXPECT_EQ(Rows(), 1);
    EXPECT_THROW(Work([](UnitOfWork&) { throw std::runtime_error("no meio"); }), std::runtime_error);
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(db_.QueryValue("select NOME from T_UOW where ID = 1").AsString(), "Ana");
    // A statement that fails leaves the unit to the caller: leaving it undoes what ran before.
    EXPECT_THROW(Work([](UnitOfWork& unit) { unit.Execute("insert into T_UOW (ID) values (?)", {2}); }), EDatabaseError);
    // ID 2 was already inserted by the same unit, so the key refuses the second insert and the
    // first ones go too.
    EXPECT_EQ(Rows(), 1);
}

TEST_F(UnitOfWorkTest, ACommitTheEngineRefusesIsReportedAndLeavesNothing) {
    db_.Execute("create exception E_COMMIT_RECUSADO 'commit recusado'");
    // The trigger refuses only commits that can see row 3, so Work's inserts succeed and the
    // failure comes at Commit itself.
    db_.Execute(
        "create trigger T_RECUSA_COMMIT active on transaction commit as begin"
        " if (exists(select 1 from T_UOW where ID = 3)) then exception E_COMMIT_RECUSADO; end");
    try {
        Work([](UnitOfWork& unit) { unit.Commit(); });
        FAIL() << "a refused commit reported success";
    } catch (const EDatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("commit recusado"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(db_.QueryValue("select NOME from T_UOW where ID = 1").AsString(), "Ana");
    // Nor does the refused transaction stay open holding its rows: another workstation writes them at once.
    DbContext other(db_.Settings(1));
    UnitOfWork after(other);
    // These are rows the refused unit also wrote, so a lock left behind would make a statement
    // fail here. Without ID 3, the trigger lets this commit through.
    after.Execute("insert into T_UOW (ID, NOME) values (?, ?)", {2, "Bia"});
    after.Execute("update T_UOW set NOME = ? where ID = ?", {"Ana Paula", 1});
    after.Commit();
    EXPECT_EQ(Rows(), 2);
}

// Readers and writers that take a Transaction work in the unit's: their work lands with it or not at all.
TEST_F(UnitOfWorkTest, WhatRunsInTheUnitsTransactionLandsOrIsUndoneWithTheUnit) {
    {
        UnitOfWork unit(db_.Context());
        unit.Transacao().Execute("insert into T_UOW (ID, NOME) values (?, ?)", {2, "Bia"});
        EXPECT_EQ(unit.Query("select count(*) from T_UOW").rows.at(0).at(0).AsInt32(), 2) << "one transaction";
    }
    EXPECT_EQ(Rows(), 1);
    {
        UnitOfWork unit(db_.Context());
        unit.Transacao().Execute("insert into T_UOW (ID, NOME) values (?, ?)", {2, "Bia"});
        unit.Commit();
    }
    EXPECT_EQ(Rows(), 2);
}

TEST_F(UnitOfWorkTest, WaitsForARowAnotherWorkstationHoldsOnlyUpToTheConnectionsLockTimeout) {
    DbContext other(db_.Settings());
    Transaction holding(other.Connection(), other.WriteOptions());
    // Left uncommitted until the test ends, so only the timeout can end the wait below.
    holding.Execute("update T_UOW set NOME = ? where ID = ?", {"Da outra", 1});

    DbContext mine(db_.Settings(1));
    UnitOfWork unit(mine);
    EXPECT_THROW(unit.Execute("update T_UOW set NOME = ? where ID = ?", {"Minha", 1}), ERecordInUse);
}

}  // namespace
}  // namespace pm
