/*
 * Runs the table cursor against a real test database, from selecting and moving through rows to
 * editing, posting and committing them. A cursor keeps its selected rows in memory: Edit or Append
 * opens a row for change, Post writes it inside the open transaction, and CommitRetanning makes it
 * durable. The tests compare both sides, the rows held by the cursor and what a second connection
 * can read, to tell posted work from committed work. Scripts, direct statements and the choice of
 * rows by competence are checked in the same way.
 */
#include <gtest/gtest.h>

#include "platform/core/EConvertError.h"
#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/EScriptError.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/dao/TSQLMGR.h"
#include "support/TestDatabase.h"
#include "platform/db/DbRows.h"

namespace pm {
namespace {

// The tests lean on these limits: 10 characters for NOME, 4 decimals for VALOR, and the default of
// FLAG, which shows up in rows inserted without it.
constexpr const char* kCreateTable =
    "create table T_CURSOR (ID integer not null primary key, NOME varchar(10), VALOR numeric(18,4),"
    " FLAG varchar(5) default 'FALSE', DATA date, MEMO blob sub_type text)";

class TCursorMGR : public TDAOFactory {
public:
    explicit TCursorMGR(DbContext& db) : TDAOFactory(db, nullptr, true, "T_CURSOR") {}
};

class CursorTest : public testing::Test {
protected:
    // The cursor member is already built when this runs, so its constructor must not need T_CURSOR
    // to exist. The three rows go from nearly full to only a key: row 2 takes the default FLAG and
    // has no DATA, and row 3 has no NOME or VALOR either.
    void SetUp() override {
        db_.Execute(kCreateTable);
        db_.Insert("T_CURSOR", {{"ID", 1}, {"NOME", "Ana"}, {"VALOR", Currency::FromRaw(-12345)}, {"FLAG", "TRUE"},
                                {"DATA", TDateTime_VEK::FromYmd(2024, 2, 29)}});
        db_.Insert("T_CURSOR", {{"ID", 2}, {"NOME", "Bia"}, {"VALOR", Currency::Max()}});
        db_.Insert("T_CURSOR", {{"ID", 3}});
    }

    // What another workstation sees, committed.
    DbValue Stored(const char* column, int id) {
        // A context of its own means a transaction of its own, so work the cursor has posted but
        // not committed does not show here.
        DbContext other(db_.Settings());
        Transaction transaction(other.Connection(), DbContext::ReadOptions());
        DbRows rows = transaction.Query(std::string("select ") + column + " from T_CURSOR where ID = ?", {id});
        // The marker keeps a missing row apart from a row whose column is null.
        return rows.rows.empty() ? DbValue("<sem registro>") : rows.rows[0][0];
    }

    // The order of these two members matters: the cursor is built from the database's context and
    // must be destroyed before it.
    test::TestDatabase db_;
    TCursorMGR cursor_{db_.Context()};
};

TEST_F(CursorTest, NavigatesTheRowsItHolds) {
    cursor_.Select(Filter(), {"ID"});
    EXPECT_EQ(cursor_.RecordCount(), 3);
    std::vector<int> forward;
    // The column is asked for as "id" and found as ID, so names are matched without regard to
    // case.
    for (cursor_.First(); !cursor_.Eof(); cursor_.Next()) forward.push_back(cursor_.FN("id").AsInteger());
    EXPECT_EQ(forward, (std::vector<int>{1, 2, 3}));
    std::vector<int> backward;
    // Bof turns true only when Prior is called on the first row, just as Eof needs a Next past the
    // last; that is why both loops visit all three rows.
    for (cursor_.Last(); !cursor_.Bof(); cursor_.Prior()) backward.push_back(cursor_.FN("ID").AsInteger());
    EXPECT_EQ(backward, (std::vector<int>{3, 2, 1}));

    EXPECT_TRUE(cursor_.SearchKey({"NOME"}, {"Bia"}));
    EXPECT_EQ(cursor_.RecNo(), 2);
    EXPECT_FALSE(cursor_.SearchKey({"ID"}, {"7"}));
    EXPECT_EQ(cursor_.RecNo(), 2) << "a failed search keeps the position";
    // A null key value matches a null column, here the NOME of row 3, and the text "3" matches the
    // integer ID.
    EXPECT_TRUE(cursor_.SearchKey({"ID", "NOME"}, {"3", DbValue()}));
    EXPECT_THROW(cursor_.FN("NAO_EXISTE"), Error);

    cursor_.Select(Filter().Where("ID", 99));
    EXPECT_TRUE(cursor_.IsEmpty());
    EXPECT_TRUE(cursor_.Eof());
    // With no current row a known column reads as null, while an unknown column name throws even
    // when there are rows.
    EXPECT_TRUE(cursor_.FN("NOME").IsNull());
}

TEST_F(CursorTest, FieldsConvertNullsFlagsMoneyAndDates) {
    cursor_.Select(Filter(), {"ID"});
    // The raw value counts ten-thousandths, so -12345 is -1.2345, shown with a decimal comma.
    EXPECT_EQ(cursor_.FN("VALOR").AsCurrency().Raw(), -12345);
    EXPECT_EQ(cursor_.FN("VALOR").AsString(), "-1,2345");
    EXPECT_TRUE(cursor_.FN("FLAG").AsFlag());
    EXPECT_EQ(cursor_.FN("DATA").AsDate().ToString(), "29/02/2024");
    cursor_.Next();
    EXPECT_EQ(cursor_.FN("VALOR").AsCurrency(), Currency::Max());
    EXPECT_FALSE(cursor_.FN("FLAG").AsFlag()) << "the column default";
    EXPECT_TRUE(cursor_.FN("DATA").IsNull());
    EXPECT_TRUE(cursor_.FN("DATA").AsDate().IsEmpty());
    cursor_.Next();
    // A null stays visible through IsNull, yet converts to zero money and empty text, so callers
    // that must tell null from zero have to ask first.
    EXPECT_TRUE(cursor_.FN("VALOR").IsNull());
    EXPECT_EQ(cursor_.FN("VALOR").AsCurrency(), Currency());
    EXPECT_EQ(cursor_.FN("NOME").AsString(), "");

    EXPECT_THROW(cursor_.FN("NOME").SetAsString("x"), Error) << "not in edit mode";
    cursor_.Edit();
    struct Case {
        const char* column;
        const char* text;
        const char* shown;  // nullptr: refused at once
    };
    // All cases run in order on row 3 within one edit. "0,00001" needs a fifth decimal, and ten
    // "ç" fit in varchar(10) although they take 20 bytes, so the limit counts characters. A
    // refused text leaves the earlier value: DATA is still 31/12/2025 when it is stored below.
    for (const Case& c : {Case{"VALOR", "1.234,56", "1234,56"}, Case{"VALOR", "", ""}, Case{"VALOR", "abc", nullptr},
                          Case{"VALOR", "0,00001", nullptr}, Case{"DATA", "31/12/2025", "31/12/2025"},
                          Case{"DATA", "31/02/2025", nullptr}, Case{"NOME", "çççççççççç", "çççççççççç"},
                          Case{"NOME", "12345678901", nullptr}, Case{"FLAG", "sim", "sim"}}) {
        if (c.shown) {
            cursor_.FN(c.column).SetAsString(c.text);
            EXPECT_EQ(cursor_.FN(c.column).AsString(), c.shown) << c.column;
        } else {
            EXPECT_THROW(cursor_.FN(c.column).SetAsString(c.text), EConvertError) << c.column << " " << c.text;
        }
    }
    // This replaces the "sim" accepted above, because the text setter takes any text that fits,
    // while the flag setter writes "TRUE".
    cursor_.FN("FLAG").SetAsFlag(true);
    cursor_.Post();
    cursor_.CommitRetanning();
    EXPECT_EQ(Stored("FLAG", 3).AsString(), "TRUE");
    EXPECT_EQ(Stored("DATA", 3).AsDate().ToString(), "31/12/2025");
    EXPECT_EQ(Stored("NOME", 3).AsString(), "çççççççççç");
}

TEST_F(CursorTest, InsertUpdateAndDeleteBecomeDurableOnCommit) {
    cursor_.Select(Filter(), {"ID"});
    cursor_.Append();
    cursor_.FN("ID").SetAsInteger(4);
    cursor_.FN("NOME").SetAsString("O'Hara");
    cursor_.Post();
    // FLAG was never set on the new row, so this value can only come from reading the row back
    // after the insert.
    EXPECT_EQ(cursor_.FN("FLAG").AsString(), "FALSE") << "the row shows what the table stored";
    EXPECT_EQ(cursor_.RecordCount(), 4);

    cursor_.SearchKey({"ID"}, {2});
    cursor_.Edit();
    cursor_.FN("VALOR").SetAsCurrency(Currency::FromCents(-50));
    cursor_.Post();
    cursor_.SearchKey({"ID"}, {3});
    // The first argument deletes the row in the database and not only among the rows held; the
    // second commits at once. With false the delete waits for CommitRetanning, together with the
    // insert and the update above.
    cursor_.Delete(true, false);
    EXPECT_EQ(Stored("NOME", 4).AsString(), "<sem registro>") << "nothing is durable before the commit";

    cursor_.CommitRetanning();
    EXPECT_EQ(Stored("NOME", 4).AsString(), "O'Hara");
    EXPECT_EQ(Stored("VALOR", 2).AsCurrency(), Currency::FromCents(-50));
    EXPECT_EQ(Stored("ID", 3).AsString(), "<sem registro>");
    EXPECT_EQ(cursor_.RecordCount(), 3);

    cursor_.SearchKey({"ID"}, {4});
    cursor_.Delete(true, true);
    EXPECT_EQ(Stored("ID", 4).AsString(), "<sem registro>") << "Delete(true, true) commits at once";
}

TEST_F(CursorTest, RollBackUndoesTheDatabaseAndTheRowsHeld) {
    cursor_.Select(Filter(), {"ID"});
    cursor_.Edit();
    cursor_.FN("NOME").SetAsString("Mudou");
    cursor_.Post();
    cursor_.Append();
    cursor_.FN("ID").SetAsInteger(9);
    cursor_.Post();
    cursor_.SearchKey({"ID"}, {2});
    cursor_.Delete(true, false);
    // One rollback has to undo an update, an insert and a delete, both in the transaction and in
    // the rows held, or the cursor would show rows the database does not have.
    cursor_.RollBack();

    EXPECT_EQ(cursor_.RecordCount(), 3);
    cursor_.First();
    EXPECT_EQ(cursor_.FN("NOME").AsString(), "Ana");
    // Besides proving that row 2 is back, this search makes it the current row, which the Delete
    // below then drops.
    EXPECT_TRUE(cursor_.SearchKey({"ID"}, {2}));
    EXPECT_EQ(Stored("NOME", 1).AsString(), "Ana");
    EXPECT_EQ(Stored("ID", 9).AsString(), "<sem registro>");

    // Dropping a row only from the rows held writes nothing.
    cursor_.Delete(false, true);
    EXPECT_EQ(cursor_.RecordCount(), 2);
    EXPECT_EQ(Stored("NOME", 2).AsString(), "Bia");
}

TEST_F(CursorTest, AnEditThatFailsStaysInEditSoThePersonCanFixIt) {
    cursor_.Select(Filter(), {"ID"});
    cursor_.Append();
    cursor_.FN("ID").SetAsInteger(1);  // the key of Ana
    try {
        cursor_.Post();
        FAIL() << "duplicate key accepted";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.IsDuplicateKey()) << e.what();
    }
    // The failed Post leaves the row open with its typed values, so changing the key alone is
    // enough to post it again, and the transaction can still be committed.
    EXPECT_EQ(cursor_.State(), TDataSetState::dsInsert);
    cursor_.FN("ID").SetAsInteger(5);
    cursor_.Post();
    cursor_.CommitRetanning();
    EXPECT_EQ(Stored("ID", 5).AsInt64(), 5);
}

TEST_F(CursorTest, AnExecutedStatementRunsAndCommitsAtOnce) {
    // The text is bound as a parameter, so its quote and semicolon are stored as data and never
    // run as SQL. The rows with ID 2 and 3 match, hence two affected.
    cursor_.CommandText("update T_CURSOR set MEMO = ? where ID > ?", CommandMode::Execute, {"'; drop table T_CURSOR; --", 1});
    EXPECT_EQ(cursor_.RowsAffected(), 2u);
    EXPECT_EQ(Stored("MEMO", 3).AsString(), "'; drop table T_CURSOR; --");
}

TEST_F(CursorTest, AScriptLandsWholeOrNotAtAll) {
    // The third command fails, as its text has 25 characters for a field of 10. The two before it
    // are valid, so they show whether earlier work is undone.
    std::vector<SqlCommand> failing{
        {"insert into T_CURSOR (ID, NOME) values (?, ?)", {10, "um"}},
        {"update T_CURSOR set VALOR = ? where ID = ?", {Currency::FromInteger(1), 1}},
        {"insert into T_CURSOR (ID, NOME) values (?, ?)\n  -- too long a name", {11, "longo demais para o campo"}},
        {"insert into T_CURSOR (ID) values (?)", {12}},
    };
    try {
        cursor_.Executa_Script(failing);
        FAIL() << "a failed script reported success";
    } catch (const EScriptError& e) {
        const std::string message = e.what();
        // Commands are counted from 1, and the message must start with this text. It quotes the
        // statement without its trailing SQL comment, while Sql() returns it complete.
        EXPECT_EQ(message.rfind("comando 3: insert into T_CURSOR (ID, NOME) values (?, ?): ", 0), 0u) << message;
        EXPECT_NE(message.find("Texto longo demais para o campo (detalhe: string right truncation"), std::string::npos)
            << "the kind in Portuguese, the engine's own text as its detail: " << message;
        EXPECT_EQ(e.Sql(), failing[2].sql);
        EXPECT_FALSE(e.EngineCodes().empty());
    }
    EXPECT_FALSE(cursor_.HasPendingWrites());
    EXPECT_EQ(Stored("NOME", 10).AsString(), "<sem registro>");
    EXPECT_EQ(Stored("VALOR", 1).AsCurrency().Raw(), -12345);

    // Work posted before a failed script is kept for its own commit.
    cursor_.Select(Filter().Where("ID", 2));
    cursor_.Edit();
    cursor_.FN("NOME").SetAsString("Antes");
    cursor_.Post();
    // A failing script takes back only its own commands: the row posted before it stays pending,
    // and ID 10 is gone again.
    EXPECT_THROW(cursor_.Executa_Script(failing), EScriptError);
    EXPECT_TRUE(cursor_.HasPendingWrites());
    EXPECT_EQ(Stored("NOME", 10).AsString(), "<sem registro>");
    // Dropping the fourth command and shortening the text makes the script valid. Its first
    // command inserts ID 10 once more, which works only because the failed runs left no such row
    // behind.
    failing.pop_back();
    failing[2].params[1] = "tres";
    cursor_.Executa_Script(failing);
    EXPECT_EQ(Stored("NOME", 11).AsString(), "tres");
    EXPECT_EQ(Stored("NOME", 2).AsString(), "Antes") << "the script committed the posted row with it";
}

TEST_F(CursorTest, InsertListScriptStoresTheRowsHeld) {
    cursor_.Select(Filter().WhereIn("ID", {1, 2}), {"ID"});
    // The script is made from the rows in memory, so it can restore them after the table is
    // emptied below. Row 3 was not selected and therefore does not come back. "update or insert
    // ... matching (ID)" also lets the script run over rows that still exist.
    std::vector<SqlCommand> script = cursor_.GetInsertListaScript({"ID"});
    ASSERT_EQ(script.size(), 2u);
    EXPECT_NE(script[0].sql.find("update or insert into T_CURSOR"), std::string::npos);
    EXPECT_NE(script[0].sql.find("matching (ID)"), std::string::npos);
    db_.Execute("delete from T_CURSOR");
    cursor_.Executa_Script(script);
    EXPECT_EQ(Stored("NOME", 1).AsString(), "Ana");
    EXPECT_EQ(Stored("VALOR", 2).AsCurrency(), Currency::Max());
    EXPECT_EQ(Stored("ID", 3).AsString(), "<sem registro>");
}

TEST_F(CursorTest, OnlyCursorsOverOneTableWithItsKeyCanWrite) {
    db_.Execute("create table T_SEM_CHAVE (X integer)");
    // The value 1 matches an ID in T_CURSOR, so the join below returns a row and Edit is refused
    // because of the statement, not for lack of a row.
    db_.Insert("T_SEM_CHAVE", {{"X", 1}});
    struct Case {
        const char* sql;
        const char* expected;
    };
    // Opening each query works; the refusal comes at Edit. A join has no single table to write to,
    // a result without ID cannot point at one row, and a computed column belongs to no table.
    for (const Case& c : {Case{"select a.ID, b.X from T_CURSOR a join T_SEM_CHAVE b on b.X = a.ID", "tabela só"},
                          Case{"select NOME from T_CURSOR", "chave"},
                          Case{"select ID * 2 as DOBRO from T_CURSOR", "tabela só"}}) {
        TSQLMGR cursor(db_.Context());
        cursor.CommandText(c.sql, CommandMode::Open);
        try {
            cursor.Edit();
            ADD_FAILURE() << "editable: " << c.sql;
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

class TVigenciaMGR : public TDAOFactory {
public:
    TVigenciaMGR(DbContext& db, CompetenceMatch match) : TDAOFactory(db, nullptr, false, "T_VIGENCIA") {
        // This names the column that Select compares with the competence, and whether the match is
        // exact or by the row in force.
        SetCompetenceColumn("BDREF", match);
    }
};

TEST_F(CursorTest, CompetenceNarrowsSelectsExactlyOrToTheRowInForce) {
    db_.Execute(
        "create table T_VIGENCIA (BDCOD integer not null, BDREF integer not null, BDVALOR numeric(18,4),"
        " primary key (BDCOD, BDREF))");
    for (auto [code, reference, value] : {std::tuple{1, 202301, 10}, {1, 202406, 20}, {1, 202501, 30}, {2, 202401, 5}})
        db_.Insert("T_VIGENCIA", {{"BDCOD", code}, {"BDREF", reference}, {"BDVALOR", Currency::FromInteger(value)}});
    struct Case {
        CompetenceMatch match;
        int competence;
        std::vector<int> values;
    };
    // InForce takes, for each BDCOD, the latest BDREF not after the competence. For 202412, code 1
    // has 202301 and 202406, as 202501 is still ahead, so 20 wins, and code 2 gives 5. For 202312,
    // code 2 has not started yet and gives no row. Exact with competence 0 does not narrow at all,
    // so all four rows come back.
    for (const Case& c : {Case{CompetenceMatch::InForce, 202412, {20, 5}}, Case{CompetenceMatch::InForce, 202312, {10}},
                          Case{CompetenceMatch::Exact, 202406, {20}}, Case{CompetenceMatch::Exact, 0, {10, 20, 30, 5}}}) {
        TVigenciaMGR manager(db_.Context(), c.match);
        // The competence must be set before Select, which builds its filter from it; the sort by
        // code and reference keeps the expected lists in a fixed order.
        manager.SetCompentencia(c.competence);
        manager.Select(Filter(), {"BDCOD", "BDREF"});
        std::vector<int> values;
        for (; !manager.Eof(); manager.Next()) values.push_back(static_cast<int>(manager.FN("BDVALOR").AsCurrency().IntegerPart()));
        EXPECT_EQ(values, c.values) << c.competence;
    }
}

}  // namespace
}  // namespace pm
