#include <gtest/gtest.h>

#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/db/ERecordInUse.h"
#include "platform/db/ReadScope.h"
#include "platform/db/Transaction.h"
#include "support/TestDatabase.h"
#include "platform/db/DbRows.h"

namespace pm {
namespace {

// Two workstations on one database: two attachments of the embedded engine, each with its own
// transactions, and a short lock timeout so that a held row is reported after a second.
class TwoWorkstations : public testing::Test {
protected:
    void SetUp() override {
        db_.Execute("create table SALDO (ID integer not null primary key, VALOR numeric(18,4) not null)");
        db_.Insert("SALDO", {{"ID", 1}, {"VALOR", Currency::FromInteger(100)}});
        db_.CloseContext();
    }

    Currency Stored() {
        DbContext reader(db_.Settings());
        Transaction transaction(reader.Connection(), DbContext::ReadOptions());
        return transaction.Query("select VALOR from SALDO where ID = 1").rows.at(0).at(0).AsCurrency();
    }

    test::TestDatabase db_;
    DbContext first_{db_.Settings(1)};
    DbContext second_{db_.Settings(1)};
};

TEST_F(TwoWorkstations, ARowHeldByOneIsReportedInUseToTheOtherAndNoUpdateIsLost) {
    Transaction a(first_.Connection(), first_.WriteOptions());
    Transaction b(second_.Connection(), second_.WriteOptions());
    EXPECT_EQ(b.Query("select VALOR from SALDO where ID = 1").rows.at(0).at(0).AsCurrency(), Currency::FromInteger(100));

    a.Execute("update SALDO set VALOR = VALOR + ? where ID = 1", {Currency::FromInteger(10)});
    try {
        b.Execute("update SALDO set VALOR = VALOR + ? where ID = 1", {Currency::FromInteger(20)});
        FAIL() << "the second workstation overwrote a held row";
    } catch (const ERecordInUse& e) {
        EXPECT_STREQ(e.what(), "registro em uso por outro usuário");
        EXPECT_FALSE(e.EngineDetail().empty());
    }
    a.Commit();
    // The statement failed, not the transaction: the second workstation rolls back and tries again.
    b.Rollback();
    Transaction retry(second_.Connection(), second_.WriteOptions());
    retry.Execute("update SALDO set VALOR = VALOR + ? where ID = 1", {Currency::FromInteger(20)});
    retry.Commit();
    EXPECT_EQ(Stored(), Currency::FromInteger(130));
}

TEST_F(TwoWorkstations, AWriteCommittedWhileTheOtherWaitedIsAConflictToo) {
    // Snapshot readers see the old value; writing from it after the other committed must fail.
    Transaction b(second_.Connection(), {TransactionOptions::Isolation::Snapshot, false, 1});
    b.Query("select VALOR from SALDO where ID = 1");
    {
        Transaction a(first_.Connection(), first_.WriteOptions());
        a.Execute("update SALDO set VALOR = ? where ID = 1", {Currency::FromInteger(110)});
        a.Commit();
    }
    EXPECT_THROW(b.Execute("update SALDO set VALOR = ? where ID = 1", {Currency::FromInteger(120)}), ERecordInUse);
    b.Rollback();
    EXPECT_EQ(Stored(), Currency::FromInteger(110));
}

TEST_F(TwoWorkstations, UncommittedWorkIsInvisibleToOthersAndUndoneWhenDropped) {
    {
        Transaction a(first_.Connection(), first_.WriteOptions());
        a.Execute("insert into SALDO (ID, VALOR) values (2, ?)", {Currency::FromInteger(5)});
        Transaction b(second_.Connection(), DbContext::ReadOptions());
        EXPECT_EQ(b.Query("select count(*) from SALDO").rows.at(0).at(0).AsInt64(), 1);
    }  // dropped without Commit, as when an exception leaves the scope
    Transaction b(second_.Connection(), DbContext::ReadOptions());
    EXPECT_EQ(b.Query("select count(*) from SALDO").rows.at(0).at(0).AsInt64(), 1);
}

TEST_F(TwoWorkstations, SavepointsUndoPartOfATransaction) {
    Transaction a(first_.Connection(), first_.WriteOptions());
    a.Execute("insert into SALDO (ID, VALOR) values (2, 0)");
    a.Savepoint("ANTES");
    a.Execute("insert into SALDO (ID, VALOR) values (3, 0)");
    a.RollbackToSavepoint("ANTES");
    a.Commit();
    Transaction b(second_.Connection(), DbContext::ReadOptions());
    EXPECT_EQ(b.Query("select count(*) from SALDO").rows.at(0).at(0).AsInt64(), 2);
    EXPECT_THROW(a.Savepoint("X; drop table SALDO"), Error);
}

// The readers of a read scope share one transaction and still see each commit as it lands.
TEST_F(TwoWorkstations, ReadersOfAReadScopeShareOneTransactionAndSeeWhatOthersCommit) {
    auto numero = [](Transaction& t) {
        return t.Query("select current_transaction from rdb$database").rows.at(0).at(0).AsInt64();
    };
    auto leNovaTransacao = [&] {
        Transaction t(first_.Connection(), DbContext::ReadOptions());
        return numero(t);
    };
    EXPECT_NE(leNovaTransacao(), leNovaTransacao());
    int64_t compartilhada = 0;
    {
        ReadScope escopo(first_.Connection());
        compartilhada = leNovaTransacao();
        {
            ReadScope dentro(first_.Connection());
            EXPECT_EQ(leNovaTransacao(), compartilhada);
        }
        // The inner scope leaves the outer one's transaction open.
        Transaction leitor(first_.Connection(), DbContext::ReadOptions());
        EXPECT_EQ(numero(leitor), compartilhada);
        leitor.Commit();
        EXPECT_FALSE(leitor.IsActive());
        EXPECT_EQ(leNovaTransacao(), compartilhada);

        // Writers and snapshot readers keep their own.
        Transaction escrita(first_.Connection(), first_.WriteOptions());
        EXPECT_NE(numero(escrita), compartilhada);
        Transaction foto(first_.Connection(), {TransactionOptions::Isolation::Snapshot, true, 1});
        EXPECT_NE(numero(foto), compartilhada);
        // Another workstation's scope-less reader has its own too.
        Transaction outro(second_.Connection(), DbContext::ReadOptions());
        EXPECT_NE(numero(outro), compartilhada);

        // What a writer of this or another workstation commits meanwhile is read at once.
        escrita.Execute("update SALDO set VALOR = ? where ID = 1", {Currency::FromInteger(150)});
        escrita.Commit();
        Transaction leitura(first_.Connection(), DbContext::ReadOptions());
        EXPECT_EQ(leitura.Query("select VALOR from SALDO where ID = 1").rows.at(0).at(0).AsCurrency(),
                  Currency::FromInteger(150));
        Transaction alheia(second_.Connection(), second_.WriteOptions());
        alheia.Execute("update SALDO set VALOR = ? where ID = 1", {Currency::FromInteger(175)});
        alheia.Commit();
        EXPECT_EQ(leitura.Query("select VALOR from SALDO where ID = 1").rows.at(0).at(0).AsCurrency(),
                  Currency::FromInteger(175));
        EXPECT_EQ(numero(leitura), compartilhada);
    }
    // With the scope ended each reader has its own again.
    const int64_t depois = leNovaTransacao();
    EXPECT_NE(depois, compartilhada);
    EXPECT_NE(leNovaTransacao(), depois);
}

TEST_F(TwoWorkstations, AReadScopeOutlivedByItsConnectionEndsWithIt) {
    DbContext proprio(db_.Settings(1));
    ReadScope escopo(proprio.Connection());
    {
        Transaction leitor(proprio.Connection(), DbContext::ReadOptions());
        EXPECT_EQ(leitor.Query("select VALOR from SALDO where ID = 1").rows.at(0).at(0).AsCurrency(),
                  Currency::FromInteger(100));
    }
    proprio.Connection().Detach();
    EXPECT_THROW(Transaction(proprio.Connection(), DbContext::ReadOptions()), Error);
}

}  // namespace
}  // namespace pm
