#include <gtest/gtest.h>

#include "platform/db/DbContext.h"
#include "platform/db/ERecordChanged.h"
#include "platform/db/ERecordInUse.h"
#include "platform/dao/TDAOFactory.h"
#include "support/TestDatabase.h"
#include "platform/db/DbRows.h"

namespace pm {
namespace {

class TSaldoMGR : public TDAOFactory {
public:
    explicit TSaldoMGR(DbContext& db) : TDAOFactory(db, nullptr, true, "T_SALDO") {}
};

// Two register screens on two workstations editing the same row, with a one-second lock timeout.
class TwoScreens : public testing::Test {
protected:
    void SetUp() override {
        db_.Execute("create table T_SALDO (ID integer not null primary key, VALOR numeric(18,4) not null, OBS varchar(20))");
        db_.Insert("T_SALDO", {{"ID", 1}, {"VALOR", Currency::FromInteger(100)}});
        db_.CloseContext();
        first_.Select(Filter().Where("ID", 1));
        second_.Select(Filter().Where("ID", 1));
    }

    Currency Stored() {
        DbContext reader(db_.Settings());
        Transaction transaction(reader.Connection(), DbContext::ReadOptions());
        return transaction.Query("select VALOR from T_SALDO where ID = 1").rows.at(0).at(0).AsCurrency();
    }

    static void AddToBalance(TDAOFactory& screen, int amount) {
        screen.Edit();
        screen.FN("VALOR").SetAsCurrency(screen.FN("VALOR").AsCurrency() + Currency::FromInteger(amount));
        screen.Post();
    }

    test::TestDatabase db_;
    DbContext firstStation_{db_.Settings(1)};
    DbContext secondStation_{db_.Settings(1)};
    TSaldoMGR first_{firstStation_};
    TSaldoMGR second_{secondStation_};
};

TEST_F(TwoScreens, OneSavesTheOtherHearsTheRecordIsInUseAndNothingIsLost) {
    AddToBalance(first_, 10);  // posted, not committed: the row is held
    try {
        AddToBalance(second_, 20);
        FAIL() << "the second screen saved over a held row";
    } catch (const ERecordInUse& e) {
        EXPECT_STREQ(e.what(), "registro em uso por outro usuário");
    }
    EXPECT_EQ(second_.State(), TDataSetState::dsEdit) << "the person can cancel or try again";
    first_.CommitRetanning();
    EXPECT_EQ(Stored(), Currency::FromInteger(110));

    // Trying again from what it read before would overwrite the first one's 110 with 120.
    EXPECT_THROW(second_.Post(), ERecordChanged);
    second_.Cancel();
    second_.RollBack();
    second_.Select(Filter().Where("ID", 1));
    AddToBalance(second_, 20);
    second_.CommitRetanning();
    EXPECT_EQ(Stored(), Currency::FromInteger(130));
}

TEST_F(TwoScreens, ChangesToOtherColumnsAreNotConflicts) {
    first_.Edit();
    first_.FN("OBS").SetAsString("conferido");
    first_.Post();
    first_.CommitRetanning();
    // The second screen read the row before, but changes a column the first did not touch.
    AddToBalance(second_, 5);
    second_.CommitRetanning();
    EXPECT_EQ(Stored(), Currency::FromInteger(105));
    EXPECT_EQ(second_.FN("OBS").AsString(), "conferido") << "the saved row shows what the table holds";
}

TEST_F(TwoScreens, AManagerDestroyedWithoutCommitLeavesNothing) {
    {
        TSaldoMGR screen(firstStation_);
        screen.Select(Filter().Where("ID", 1));
        AddToBalance(screen, 50);
    }
    EXPECT_EQ(Stored(), Currency::FromInteger(100));
    AddToBalance(second_, 1);  // and the row is free again at once
    second_.CommitRetanning();
    EXPECT_EQ(Stored(), Currency::FromInteger(101));
}

}  // namespace
}  // namespace pm
