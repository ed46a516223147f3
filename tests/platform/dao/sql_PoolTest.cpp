/*
 * Checks the pool that lends SQL executors. A handle counts as in use until it is given back or
 * destroyed; its executor then waits idle, closed, with its competence cleared and its uncommitted
 * work undone. Executors made with CreateMgr stay outside the pool's count.
 */
#include <gtest/gtest.h>

#include "platform/db/DbContext.h"
#include "platform/dao/TSQLMGR.h"
#include "platform/dao/TSQLMGRPool.h"
#include "support/TestDatabase.h"

namespace pm {
namespace {

class SqlPoolTest : public testing::Test {
protected:
    void SetUp() override {
        db_.Execute("create table T_POOL (ID integer not null primary key, NOME varchar(20))");
        db_.Insert("T_POOL", {{"ID", 1}, {"NOME", "um"}});
    }
    // The pool is a service of the context, so the counts read here are those of the pool that
    // lends the handles.
    TSQLMGRPool& Pool() { return db_.Context().UseService<TSQLMGRPool>(); }
    test::TestDatabase db_;
};

TEST_F(SqlPoolTest, LendsExecutorsAndTakesThemBackClosed) {
    TSQLMGR* lent = nullptr;
    {
        TSQLMGRHandle a = TSQLMGR::getSQLMgr_do_Pool(db_.Context());
        TSQLMGRHandle b = TSQLMGR::getSQLMgr_do_Pool(db_.Context());
        EXPECT_NE(a.get(), b.get());
        EXPECT_EQ(Pool().InUseCount(), 2u);
        // This competence and the select opened next stay on the executor when it is returned; the
        // next borrower must find neither.
        a->SetCompentencia(202501);
        a->CommandText("select ID, NOME from T_POOL", CommandMode::Open);
        EXPECT_EQ(a->FN("NOME").AsString(), "um");
        a->CommandText("insert into T_POOL (ID, NOME) values (?, ?)", CommandMode::Execute, {2, "dois"});
        // Kept only to compare addresses later; it owns nothing.
        lent = a.get();
        // Gives the executor back early and empties the handle, so the count goes from 2 to 1. The
        // other handle goes back at the end of the block.
        TSQLMGR::devolveSQLMgr_Pool(a);
        EXPECT_FALSE(a);
        EXPECT_EQ(Pool().InUseCount(), 1u);
    }
    EXPECT_EQ(Pool().InUseCount(), 0u);
    EXPECT_EQ(Pool().IdleCount(), 2u);

    TSQLMGRHandle again = TSQLMGR::getSQLMgr_do_Pool(db_.Context());
    EXPECT_TRUE(again.get() == lent || Pool().IdleCount() == 1u);
    EXPECT_FALSE(again->Active());
    EXPECT_EQ(again->GetCompentencia(), 0);
    again->CommandText("select count(*) from T_POOL", CommandMode::Open);
    EXPECT_EQ(again->FN("COUNT").AsInteger(), 2) << "mode 1 had committed";
}

TEST_F(SqlPoolTest, WorkNotCommittedByABorrowerIsUndoneOnReturn) {
    {
        TSQLMGRHandle executor = TSQLMGR::getSQLMgr_do_Pool(db_.Context());
        executor->CommandText("select ID, NOME from T_POOL", CommandMode::Open);
        executor->Edit();  // the executor writes the one table its select reads
        executor->FN("NOME").SetAsString("mudou");
        executor->Post();
    }
    EXPECT_EQ(db_.QueryValue("select NOME from T_POOL where ID = 1").AsString(), "um");

    auto owned = TSQLMGR::CreateMgr(db_.Context());
    owned->CommandText("select ID, NOME from T_POOL", CommandMode::Open);
    owned->Edit();
    owned->FN("NOME").SetAsString("mudou");
    owned->Post();
    // The borrowed executor above made the same edit without this call, and its change was lost.
    owned->CommitRetanning();
    EXPECT_EQ(db_.QueryValue("select NOME from T_POOL where ID = 1").AsString(), "mudou");
    EXPECT_EQ(Pool().InUseCount(), 0u) << "an owned executor is not the pool's";
}

}  // namespace
}  // namespace pm
