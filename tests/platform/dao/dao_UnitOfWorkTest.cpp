/*
 * Checks that a unit of work holds back the commits of a manager and of those aggregated with it,
 * and then lands or undoes them as one. Each test starts from one order with two items, changes
 * them through the managers while a unit is alive, and compares what another transaction reads
 * with the rows the managers hold. A unit that ends without a successful Commit() must put both
 * back as they were. It makes no difference whether the unit is opened over the master or over the
 * aggregate.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/EScriptError.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/db/UnitOfWork.h"
#include "support/TestDatabase.h"
#include "platform/db/DbRows.h"

namespace pm {
namespace {

class TTabelaMGR : public TDAOFactory {
public:
    TTabelaMGR(DbContext& db, const char* table) : TDAOFactory(db, nullptr, true, table) {}
};

// A master record and its items, the items' manager aggregated to the master's; a script sets a
// total on the master in the same transaction.
class DaoUnitOfWorkTest : public testing::Test {
protected:
    void SetUp() override {
        // The managers are members and already exist at this point, before their tables do; the
        // rows are loaded by the Select calls below.
        db_.Execute("create table T_PEDIDO (ID integer not null primary key, NOME varchar(10), TOTAL integer)");
        db_.Execute("create table T_ITEM (PEDIDO integer not null, SEQ integer not null, QTD integer, primary key (PEDIDO, SEQ))");
        db_.Insert("T_PEDIDO", {{"ID", 1}, {"NOME", "Um"}});
        db_.Insert("T_ITEM", {{"PEDIDO", 1}, {"SEQ", 1}, {"QTD", 5}});
        db_.Insert("T_ITEM", {{"PEDIDO", 1}, {"SEQ", 2}, {"QTD", 7}});
        // Joins the items to the master's transaction. Without it a unit opened over one manager
        // would not cover the writes of the other.
        pedidos_.AddAggregate(itens_);
        pedidos_.Select(Filter());
        itens_.Select(Filter(), {"SEQ"});
    }

    // A change of each kind in both managers, none of them committed by the unit yet.
    void Escreve() {
        // Edit() takes the current row, which is order 1, the only one held at this point.
        pedidos_.Edit();
        pedidos_.FN("NOME").SetAsString("Mudou");
        pedidos_.Post();
        pedidos_.Append();
        pedidos_.FN("ID").SetAsInteger(2);
        pedidos_.Post();
        itens_.Append();
        itens_.FN("PEDIDO").SetAsInteger(2);
        itens_.FN("SEQ").SetAsInteger(1);
        itens_.FN("QTD").SetAsInteger(3);
        itens_.Post();
        // Goes back to item 1/1, since the current row is the one just appended.
        itens_.First();
        itens_.Delete(true, true);  // would commit at once outside a unit
        // Has to follow the delete: with the item of 5 gone the sum for order 1 is 7, where it
        // would have been 12 before.
        itens_.Executa_Script({{"update T_PEDIDO set TOTAL = (select sum(QTD) from T_ITEM where PEDIDO = ?) where ID = ?", {1, 1}}});
        pedidos_.CommitRetanning();
    }

    // The stored rows, as another transaction sees them: "id nome total" and "pedido/seq qtd".
    std::string Stored() {
        std::string out;
        // A transaction of its own does not see the managers' uncommitted writes, and that is what
        // sets Stored() apart from Held().
        Transaction t(db_.Context().Connection(), DbContext::ReadOptions());
        for (const auto& row : t.Query("select ID, NOME, TOTAL from T_PEDIDO order by ID").rows)
            out += row[0].AsString() + " " + row[1].AsString() + " " + row[2].AsString() + "; ";
        for (const auto& row : t.Query("select PEDIDO, SEQ, QTD from T_ITEM order by PEDIDO, SEQ").rows)
            out += row[0].AsString() + "/" + row[1].AsString() + " " + row[2].AsString() + "; ";
        return out;
    }
    // The rows the managers hold, in the same form.
    std::string Held() {
        std::string out;
        // Walking the rows moves the current row of both managers to the end; it is not put back.
        for (pedidos_.First(); !pedidos_.Eof(); pedidos_.Next())
            out += pedidos_.FN("ID").AsString() + " " + pedidos_.FN("NOME").AsString() + " " + pedidos_.FN("TOTAL").AsString() + "; ";
        for (itens_.First(); !itens_.Eof(); itens_.Next())
            out += itens_.FN("PEDIDO").AsString() + "/" + itens_.FN("SEQ").AsString() + " " + itens_.FN("QTD").AsString() + "; ";
        return out;
    }

    // TOTAL is null in the first order and prints as empty text, hence the blank before the
    // semicolon.
    static constexpr const char* kAntes = "1 Um ; 1/1 5; 1/2 7; ";
    test::TestDatabase db_;
    // Both managers work on the context of db_, so they stay declared after it and are destroyed
    // before it.
    TTabelaMGR pedidos_{db_.Context(), "T_PEDIDO"};
    TTabelaMGR itens_{db_.Context(), "T_ITEM"};
};

TEST_F(DaoUnitOfWorkTest, CommitLandsTheWholeWorkOfTheManagerAndItsAggregates) {
    {
        // Opened over the aggregate, yet the orders written through the master are covered too.
        UnitOfWork unidade(itens_);
        Escreve();
        {
            UnitOfWork interna(pedidos_);
            interna.Commit();
        }
        EXPECT_EQ(Stored(), kAntes) << "the managers' commits and an inner unit's wait for the unit";
        unidade.Commit();
        // A unit commits once; a second call throws instead of passing unnoticed.
        EXPECT_THROW(unidade.Commit(), Error);
    }
    EXPECT_EQ(Stored(), "1 Mudou 7; 2  ; 1/2 7; 2/1 3; ");
    // The script wrote the total of 7 straight to the table, so the held row of order 1 still has
    // none.
    EXPECT_EQ(Held(), "1 Mudou ; 2  ; 1/2 7; 2/1 3; ") << "the rows held stay as written";
    EXPECT_FALSE(pedidos_.HasPendingWrites());

    // With the unit gone the managers commit as before.
    itens_.First();
    // Items 1/2 and 2/1 are left and First() chose 1/2. With no unit alive this delete commits by
    // itself.
    itens_.Delete(true, true);
    EXPECT_EQ(Stored(), "1 Mudou 7; 2  ; 2/1 3; ");
}

TEST_F(DaoUnitOfWorkTest, AUnitLeftWithoutCommitUndoesEverythingInTheDatabaseAndInTheRowsHeld) {
    struct Case {
        const char* how;
        bool overAggregate;
        std::function<void()> end;
    };
    // In the last case Escreve() has already inserted order 2, so the script breaks the primary
    // key. Its error has to derive from std::runtime_error to reach the catch below.
    const std::vector<Case> cases{
        {"returning", false, [] {}},
        {"returning, unit over the aggregate", true, [] {}},
        {"an exception in the middle", false, [] { throw std::runtime_error("no meio"); }},
        {"a script that fails", true, [this] { pedidos_.Executa_Script({{"insert into T_PEDIDO (ID) values (?)", {2}}}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        try {
            // Living inside the try, the unit is destroyed before the checks run, whether the
            // block returns or throws. Each round therefore starts from the rows the one before it
            // put back.
            UnitOfWork unidade(c.overAggregate ? static_cast<TDAOFactory&>(itens_) : pedidos_);
            Escreve();
            c.end();
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(Stored(), kAntes);
        EXPECT_EQ(Held(), kAntes);
        EXPECT_FALSE(pedidos_.HasPendingWrites());
    }
}

// A statement run through the unit goes into the managers' transaction: it sees their writes and
// lands or is undone with them.
TEST_F(DaoUnitOfWorkTest, AStatementOfTheUnitRunsWithTheManagersWrites) {
    // The round without a commit comes first and must leave the table as it was, so the final rows
    // show the work of the second round alone.
    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "committed" : "left");
        UnitOfWork unidade(itens_);
        pedidos_.Edit();
        pedidos_.FN("NOME").SetAsString("Mudou");
        pedidos_.Post();
        EXPECT_EQ(unidade.Query("select NOME from T_PEDIDO where ID = ?", {1}).rows.at(0).at(0).AsString(), "Mudou");
        unidade.Execute("update T_PEDIDO set TOTAL = ? where ID = ?", {12, 1});
        EXPECT_EQ(Stored(), kAntes);
        if (commit) unidade.Commit();
    }
    EXPECT_EQ(Stored(), "1 Mudou 12; 1/1 5; 1/2 7; ");
}

TEST_F(DaoUnitOfWorkTest, ACommitTheEngineRefusesIsReportedAndUndoesTheWork) {
    db_.Execute("create exception E_COMMIT_RECUSADO 'commit recusado'");
    // The trigger refuses the commit of a transaction that sees order 2. Escreve() adds that
    // order, so the unit's commit fails, while the later change to order 1 alone goes through.
    db_.Execute(
        "create trigger T_RECUSA_COMMIT active on transaction commit as begin"
        " if (exists(select 1 from T_PEDIDO where ID = 2)) then exception E_COMMIT_RECUSADO; end");
    try {
        UnitOfWork unidade(pedidos_);
        Escreve();
        unidade.Commit();
        FAIL() << "a refused commit reported success";
    } catch (const EDatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("commit recusado"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Stored(), kAntes);
    EXPECT_EQ(Held(), kAntes);

    // Nothing stays held: the next change lands.
    UnitOfWork unidade(pedidos_);
    pedidos_.First();
    pedidos_.Edit();
    // The edit is left without a Post(); the row expected below shows that the unit's Commit()
    // lands it as well.
    pedidos_.FN("NOME").SetAsString("Depois");
    unidade.Commit();
    EXPECT_EQ(Stored(), "1 Depois ; 1/1 5; 1/2 7; ");
}

}  // namespace
}  // namespace pm
