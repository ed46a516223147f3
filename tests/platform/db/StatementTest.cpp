/*
 * Runs statements against a real database and checks what goes in and comes out through
 * Transaction, Statement, ResultSet and the attachment's cache of prepared statements. The fixture
 * gives each test a fresh table with a column per type. The first tests store values and read them
 * back by kind, text and equality; the next cover refusals, engine errors and repeated use of one
 * prepared statement. The later ones follow a prepared statement across transactions, attachments
 * and schema changes. A statement belongs to one attachment and needs a live transaction of that
 * attachment each time it runs.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/EConvertError.h"
#include "platform/core/Error.h"
#include "platform/db/Attachment.h"
#include "platform/db/DbRows.h"
#include "platform/db/DbContext.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/ResultSet.h"
#include "platform/db/Statement.h"
#include "platform/db/StatementCache.h"
#include "platform/db/Transaction.h"
#include "support/TestDatabase.h"

namespace pm {
namespace {

using namespace std::chrono;

// Every column but ID accepts null, so a test can fill just the one it is about. The three numeric
// columns keep four, two and six decimals, which decides whether a value fits and whether it reads
// as money.
constexpr const char* kCreateTypes =
    "create table T_TIPOS (ID integer not null primary key, VALOR numeric(18,4), VALOR2 numeric(15,2),"
    " TAXA numeric(18,6), TEXTO varchar(40), FIXO char(5), FLAG varchar(5), DATA date, MOMENTO timestamp,"
    " HORA time, MEMO blob sub_type text, DUPLO double precision, PEQ smallint, LOGICO boolean)";

class StatementTest : public testing::Test {
protected:
    void SetUp() override { db_.Execute(kCreateTypes); }

    // Stores `value` in `column` of a new row and reads it back through a new transaction.
    DbValue RoundTrip(const std::string& column, const DbValue& value) {
        // The value is bound while the column name is joined into the text, so the name must come
        // from the test itself. The commit has to come before the read, which runs in another
        // transaction and would not see the row otherwise.
        Transaction write(db_.Context().Connection(), db_.Context().WriteOptions());
        write.Execute("insert into T_TIPOS (ID, " + column + ") values (?, ?)", {++id_, value});
        write.Commit();
        return db_.QueryValue("select " + column + " from T_TIPOS where ID = ?", {id_});
    }

    test::TestDatabase db_;
    // The last ID given out. It starts at 0 and rises by one per stored row, so it is also the
    // number of rows RoundTrip has written.
    int id_ = 0;
};

// A value to store, with the kind and text it must have when read back. The kind follows the
// column: the integer 7 stored in VALOR comes back as Currency.
struct RoundTripCase {
    const char* column;
    DbValue value;
    DbValue::Kind kind;
    const char* shown;
};

TEST_F(StatementTest, ValuesComeBackExactlyAsStored) {
    // The cases keep pointers into this string through c_str, so it must outlive them.
    const std::string hostile = "O'Brien \"x\" '; drop table T_TIPOS; --";
    const RoundTripCase cases[] = {
        {"VALOR", Currency::FromRaw(123456789), DbValue::Kind::Currency, "12345,6789"},
        {"VALOR", Currency::FromRaw(-1), DbValue::Kind::Currency, "-0,0001"},
        {"VALOR", Currency::Max(), DbValue::Kind::Currency, "922337203685477,5807"},
        {"VALOR", Currency::Min(), DbValue::Kind::Currency, "-922337203685477,5807"},
        {"VALOR", 7, DbValue::Kind::Currency, "7"},
        {"VALOR2", Currency::FromCents(-123456), DbValue::Kind::Currency, "-1234,56"},
        {"TAXA", DbDecimal{1234567, -6}, DbValue::Kind::Decimal, "1,234567"},
        {"TEXTO", hostile, DbValue::Kind::Text, hostile.c_str()},
        {"TEXTO", "ação çedilha ü", DbValue::Kind::Text, "ação çedilha ü"},
        {"TEXTO", "", DbValue::Kind::Text, ""},
        {"FIXO", "AB", DbValue::Kind::Text, "AB"},
        {"FLAG", true, DbValue::Kind::Text, "TRUE"},
        {"FLAG", false, DbValue::Kind::Text, "FALSE"},
        {"LOGICO", true, DbValue::Kind::Flag, "TRUE"},
        {"DATA", year(2024) / February / 29, DbValue::Kind::Date, "29/02/2024"},
        {"DATA", TDateTime_VEK::FromYmd(1900, 1, 1), DbValue::Kind::Date, "01/01/1900"},
        {"MOMENTO", DbTimestamp(local_days(year(2024) / December / 31)) + hours(23) + minutes(59) + seconds(58),
         DbValue::Kind::Timestamp, "31/12/2024 23:59:58"},
        {"HORA", DbValue::FromTime(hours(8) + minutes(30) + seconds(15)), DbValue::Kind::Time, "08:30:15"},
        {"MEMO", hostile, DbValue::Kind::Text, hostile.c_str()},
        {"DUPLO", DbValue::FromDouble(0.5), DbValue::Kind::Double, "0,5"},
        {"PEQ", -32768, DbValue::Kind::Integer, "-32768"},
    };
    // Raw 123456789 with four decimals shows as 12345,6789. Min ends in 5807 like Max, one unit
    // inside the lowest 64-bit number. The char(5) column pads "AB" with blanks, which must be
    // gone when it is read.
    for (const RoundTripCase& c : cases) {
        DbValue read = RoundTrip(c.column, c.value);
        EXPECT_EQ(read.GetKind(), c.kind) << c.column << " " << c.shown;
        EXPECT_EQ(read.AsString(), c.shown) << c.column;
        // Compares across kinds: the flag true matches the text TRUE that a varchar column gives
        // back, and the integer 7 matches the money 7.
        EXPECT_TRUE(read.SameAs(c.value)) << c.column << " " << c.shown;
    }
    EXPECT_EQ(db_.QueryValue("select count(*) from T_TIPOS").AsInt64(), id_) << "the hostile text ran as SQL";
}

TEST_F(StatementTest, MoneyKeepsEveryDigitWithoutTextOrDouble) {
    // A 64-bit value with scale -4 is the Currency itself.
    Currency large = Currency::FromRaw(987654321012345678);
    // This number has 18 digits, more than a double can hold exactly, so a detour through one
    // would change the last digits.
    EXPECT_EQ(RoundTrip("VALOR", large).AsCurrency().Raw(), large.Raw());
    // Fewer decimals are rescaled exactly; integers read as money too.
    EXPECT_EQ(RoundTrip("VALOR2", Currency::FromCents(1999)).AsCurrency().Raw(), 199900);
    // Raw counts ten-thousandths, so the smallint 12 becomes 120000.
    EXPECT_EQ(RoundTrip("PEQ", 12).AsCurrency().Raw(), 120000);
    // Six decimals are not money: read as Currency only when exact.
    EXPECT_EQ(RoundTrip("TAXA", DbDecimal{1500000, -6}).AsCurrency().Raw(), 15000);
    // 1,234567 has digits beyond the fourth decimal, so the conversion throws rather than round to
    // 1,2346. The 1,5 above loses nothing and passes.
    EXPECT_THROW(RoundTrip("TAXA", DbDecimal{1234567, -6}).AsCurrency(), EConvertError);
}

TEST_F(StatementTest, LongTextBlobsRoundTrip) {
    std::string text;
    // Each turn adds six bytes in UTF-8, 180000 in all. Two of the four characters take two bytes,
    // so a piece of the text may end in the middle of a character when it is cut into segments.
    for (int i = 0; i < 30000; ++i) text += "ção;";  // past one blob segment and past a VARCHAR
    EXPECT_EQ(RoundTrip("MEMO", text).AsString(), text);
}

TEST_F(StatementTest, NullsReadAsNullAndAsTheEmptyValueOfEachType) {
    db_.Insert("T_TIPOS", {{"ID", 1}});
    Transaction read(db_.Context().Connection(), DbContext::ReadOptions());
    DbRows rows = read.Query("select * from T_TIPOS");
    ASSERT_EQ(rows.rows.size(), 1u);
    // Starts after ID, the one column that holds a value here.
    for (size_t i = 1; i < rows.columns.size(); ++i) {
        const DbValue& value = rows.rows[0][i];
        EXPECT_TRUE(value.IsNull()) << rows.columns[i].name;
        // Each conversion is tried on each column, whatever its type: a null gives the empty value
        // of the type asked for and does not throw.
        EXPECT_EQ(value.AsString(), "");
        EXPECT_EQ(value.AsCurrency(), Currency());
        EXPECT_FALSE(value.AsFlag());
        EXPECT_TRUE(value.AsDate().IsEmpty());
    }
    // The kind and the width come from the column's declaration, so they are known although no row
    // has a value. The lookup by name ignores case, and the width counts characters, not bytes.
    EXPECT_EQ(rows.columns[rows.IndexOf("valor")].NaturalKind(), DbValue::Kind::Currency);
    EXPECT_EQ(rows.columns[rows.IndexOf("TEXTO")].MaxCharacters(), 40u);
}

// Rows are read one after another into the same storage: a null, a shorter text or another kind
// after a row that held a value must read as its own value, never what the row before left.
TEST_F(StatementTest, EachRowReadsItsOwnValuesWhateverTheRowBeforeHeld) {
    // Fills the 40 characters of TEXTO, so anything left over in the storage would show behind the
    // shorter texts of later rows.
    const std::string longo(40, 'y');
    // The order of the rows is the point: all filled, then all null but the ID, then shorter
    // values, then nulls mixed with values. Keep it when adding cases, together with the order of
    // the names in colunas and the nine parameter marks.
    const DbRow linhas[] = {
        {1, Currency::FromRaw(-15), DbDecimal{1234567, -6}, longo, "ABCDE", year(2024) / March / 1, "memo ção", true, 7},
        {2, DbValue(), DbValue(), DbValue(), DbValue(), DbValue(), DbValue(), DbValue(), DbValue()},
        {3, Currency::FromRaw(20000), DbDecimal{-1, -6}, "ç", "A", year(1999) / December / 31, "", false, -1},
        {4, DbValue(), DbDecimal{0, -6}, "", DbValue(), DbValue(), longo, DbValue(), 0},
    };
    const char* const colunas = "ID, VALOR, TAXA, TEXTO, FIXO, DATA, MEMO, LOGICO, PEQ";
    Transaction write(db_.Context().Connection(), db_.Context().WriteOptions());
    for (const DbRow& l : linhas)
        write.Execute(std::string("insert into T_TIPOS (") + colunas + ") values (?, ?, ?, ?, ?, ?, ?, ?, ?)", l);
    write.Commit();

    const std::string select = std::string("select ") + colunas + " from T_TIPOS order by ID";
    // Nulls are compared on their own because a null also reads as empty text. The ASSERT leaves
    // only this lambda, so the caller goes on to the next row.
    const auto confere = [&](const DbRow& lida, size_t i, const char* como) {
        ASSERT_EQ(lida.size(), linhas[i].size()) << como;
        for (size_t c = 0; c < lida.size(); ++c) {
            EXPECT_EQ(lida[c].IsNull(), linhas[i][c].IsNull()) << como << ", row " << i + 1 << ", column " << c;
            EXPECT_TRUE(lida[c].SameAs(linhas[i][c])) << como << ", row " << i + 1 << ", column " << c << ": "
                                                      << lida[c].AsString();
        }
    };
    Transaction read(db_.Context().Connection(), DbContext::ReadOptions());
    const DbRows todas = read.Query(select);
    ASSERT_EQ(todas.rows.size(), std::size(linhas));
    for (size_t i = 0; i < todas.rows.size(); ++i) confere(todas.rows[i], i, "query");
    // The same rows through the second way of reading. Query collects them all, while the cursor
    // gives one at a time, and each row is checked before the next is fetched.
    ResultSet cursor = read.Prepared(select)->Open();
    size_t i = 0;
    for (; cursor.Next(); ++i) confere(cursor.Row(), i, "cursor");
    // Catches a cursor that ends early, which the checks inside the loop would not notice.
    EXPECT_EQ(i, std::size(linhas));
}

TEST_F(StatementTest, RefusesWhatWouldLoseDataOrEscapeTheTransaction) {
    Transaction transaction(db_.Context().Connection(), db_.Context().WriteOptions());
    struct Case {
        const char* what;
        std::function<void()> run;
    };
    // Raw 123 is 0,0123 and the column keeps two decimals, so storing it would lose digits. A
    // commit sent as text would end the transaction without the Transaction object taking part,
    // and a select run through Execute would have its rows dropped.
    const Case cases[] = {
        {"money with more decimals than the column",
         [&] { transaction.Execute("insert into T_TIPOS (ID, VALOR2) values (1, ?)", {Currency::FromRaw(123)}); }},
        {"too few parameters", [&] { transaction.Execute("insert into T_TIPOS (ID, TEXTO) values (?, ?)", {1}); }},
        {"too many parameters", [&] { transaction.Execute("delete from T_TIPOS", {1}); }},
        {"a commit inside a statement", [&] { transaction.Execute("commit"); }},
        {"a select run as a statement", [&] { transaction.Execute("select * from T_TIPOS"); }},
    };
    for (const Case& c : cases) EXPECT_THROW(c.run(), Error) << c.what;
    // All the refusals happened in one transaction, and none of them ended it.
    EXPECT_TRUE(transaction.IsActive());
}

TEST_F(StatementTest, EngineErrorsCarryTheirKind) {
    db_.Insert("T_TIPOS", {{"ID", 1}});
    Transaction transaction(db_.Context().Connection(), db_.Context().WriteOptions());
    try {
        transaction.Execute("insert into T_TIPOS (ID) values (?)", {1});
        FAIL() << "duplicate key accepted";
    } catch (const EDatabaseError& e) {
        // Callers can tell a repeated key by this test and need not read the engine's message. The
        // error also carries the SQL that failed.
        EXPECT_TRUE(e.IsDuplicateKey()) << e.what();
        EXPECT_NE(e.Sql().find("insert into T_TIPOS"), std::string::npos);
    }
    try {
        // Runs in the transaction that has just seen the duplicate key: a failed statement does
        // not end it.
        transaction.Query("select NAO_EXISTE from T_TIPOS");
        FAIL() << "unknown column accepted";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.IsUnknownObject()) << e.what();
    }
}

// A statement prepared once lays out its parameters per pattern of types: every execution must
// still bind its own values, whatever the executions before it bound.
TEST_F(StatementTest, APreparedStatementBindsEachExecutionByItsOwnValues) {
    const std::string cheio(40, 'x');
    struct Caso {
        DbValue valor, texto, peq, logico;
        std::string lido;
    };
    // Each row changes the pattern of types given to the same four columns: money, null, integer,
    // then a decimal where 15 with scale -1 is 1,5. The third row binds an integer to a text
    // column and the text "12" to a smallint. In lido the four values are joined with bars, and
    // nulls and empty texts both leave nothing between them.
    const Caso casos[] = {
        {Currency::Parse("1,5"), "curto", 7, true, "1,5|curto|7|TRUE"},
        {DbValue(), DbValue(), DbValue(), DbValue(), "|||"},
        {42, 42, "12", false, "42|42|12|FALSE"},
        {DbDecimal{15, -1}, cheio, DbValue(), true, "1,5|" + cheio + "||TRUE"},
        {Currency::FromRaw(12345), "ação", -3, DbValue(), "1,2345|ação|-3|"},
        {DbValue(), "", 0, false, "||0|FALSE"},
    };
    Transaction transaction(db_.Context().Connection(), db_.Context().WriteOptions());
    Statement insert(transaction, "insert into T_TIPOS (ID, VALOR, TEXTO, PEQ, LOGICO) values (?, ?, ?, ?, ?)");
    int id = 0;
    for (const Caso& c : casos) insert.Run({++id, c.valor, c.texto, c.peq, c.logico});
    // 41 characters for a column of 40. Both refused rows use ID 99, and the row count further
    // down shows that neither was stored.
    EXPECT_THROW(insert.Run({99, DbValue(), cheio + "y", DbValue(), DbValue()}), EDatabaseError) << "longer than the column";
    EXPECT_THROW(insert.Run({99, Currency(), "abc", "doze", DbValue()}), EDatabaseError) << "a text that is no number";
    // The statement still works after two failed executions, and the ID goes on from the last case
    // that succeeded.
    insert.Run({++id, Currency::FromInteger(3), "de novo", 5, true});

    DbRows rows = transaction.Query("select VALOR, TEXTO, PEQ, LOGICO from T_TIPOS order by ID");
    ASSERT_EQ(rows.rows.size(), std::size(casos) + 1);
    for (size_t i = 0; i < std::size(casos); ++i) {
        const DbRow& row = rows.rows[i];
        EXPECT_EQ(row[0].AsString() + "|" + row[1].AsString() + "|" + row[2].AsString() + "|" + row[3].AsString(),
                  casos[i].lido)
            << "execution " << i + 1;
    }
    EXPECT_EQ(rows.rows.back()[1].AsString(), "de novo");
}

TEST_F(StatementTest, AStatementTellsThePlanTheEngineChoseForIt) {
    Transaction t(db_.Context().Connection(), db_.Context().WriteOptions());
    // Compares only the beginning, since the engine adds a number of its own to the index name.
    // The parameter is never bound: the plan is known once the statement is prepared.
    EXPECT_EQ(Statement(t, "select TEXTO from T_TIPOS where ID = ?").Plan().rfind("PLAN (T_TIPOS INDEX (RDB$PRIMARY", 0), 0u);
    // TEXTO has no index, so the engine reads the whole table, which it calls NATURAL.
    EXPECT_EQ(Statement(t, "select TEXTO from T_TIPOS where TEXTO = ?").Plan(), "PLAN (T_TIPOS NATURAL)");
    t.Commit();
}

TEST_F(StatementTest, RowsChangedAreGivenWhenAsked) {
    Transaction transaction(db_.Context().Connection(), db_.Context().WriteOptions());
    Statement insert(transaction, "insert into T_TIPOS (ID) values (?)");
    for (int id = 1; id <= 3; ++id) insert.Run({id});
    // Changes a range of rows, so its count can be two, one or none depending on the limit bound
    // last.
    Statement update(transaction, "update T_TIPOS set TEXTO = ? where ID <= ?");
    EXPECT_EQ(update.Execute({"a", 2}), 2u);
    // Run gives no count. Rows 1 to 3 are now null again, so the "a" written just before is gone.
    update.Run({DbValue(), 3});
    // The integer 7 goes into a text column through the parameter that held a text and then a
    // null.
    EXPECT_EQ(update.Execute({7, 1}), 1u);
    EXPECT_EQ(update.Execute({"b", 0}), 0u);
    Statement upsert(transaction, "update or insert into T_TIPOS (ID, TEXTO) values (?, ?) matching (ID)");
    // An update or insert counts one row either way: ID 3 exists and is updated, ID 4 does not and
    // is inserted.
    EXPECT_EQ(upsert.Execute({3, "c"}), 1u);
    EXPECT_EQ(upsert.Execute({4, DbValue()}), 1u);
    DbRows rows = transaction.Query("select coalesce(TEXTO, '-') from T_TIPOS order by ID");
    std::string textos;
    for (const DbRow& row : rows.rows) textos += row[0].AsString();
    // In order of ID: 7 from the third update, null, c from the first upsert, and null again, with
    // the nulls shown as dashes.
    EXPECT_EQ(textos, "7-c-");
}

// One preparation serves the later transactions of its attachment: each execution lands or is
// undone with the transaction it ran in, and reads see what that transaction sees.
TEST_F(StatementTest, APreparedStatementRunsInTheLaterTransactionsOfItsAttachment) {
    Attachment& conexao = db_.Context().Connection();
    // Held in an optional so that the transaction object can be destroyed while the statements
    // prepared in it live on.
    std::optional<Transaction> primeira(std::in_place, conexao, db_.Context().WriteOptions());
    Statement insert(*primeira, "insert into T_TIPOS (ID, TEXTO) values (?, ?)");
    Statement select(*primeira, "select count(*) from T_TIPOS where TEXTO = ?");
    insert.Run({1, "gravado"});
    primeira->Commit();
    primeira.reset();

    Transaction desfeita(conexao, db_.Context().WriteOptions());
    // Use has to come before the next run, as the transaction the statement was prepared in no
    // longer exists.
    insert.Use(desfeita);
    insert.Run({2, "desfeito"});
    select.Use(desfeita);
    EXPECT_EQ(select.Query({"desfeito"}).rows.at(0)[0].AsInt32(), 1) << "its own transaction sees the row";
    desfeita.Rollback();

    Transaction segunda(conexao, db_.Context().WriteOptions());
    insert.Use(segunda);
    insert.Run({3, "gravado"});
    // The row with ID 1 was committed by the first transaction. The refused insert leaves the
    // transaction usable, and row 3 is still committed after it.
    EXPECT_THROW(insert.Run({1, "repetido"}), EDatabaseError) << "the key is checked in the new transaction";
    segunda.Commit();
    EXPECT_EQ(db_.QueryValue("select count(*) from T_TIPOS").AsInt32(), 2);
    // 1 + 3 = 4; row 2, had it survived the rollback, would make it 6.
    EXPECT_EQ(db_.QueryValue("select sum(ID) from T_TIPOS").AsInt32(), 4) << "rows 1 and 3, not the undone 2";

    Attachment outra = Attachment::Open(db_.Settings());
    // The same database but another connection, which is what matters to a prepared statement.
    Transaction alheia(outra, db_.Context().WriteOptions());
    EXPECT_THROW(insert.Use(alheia), Error) << "a statement belongs to the attachment it was prepared in";
    alheia.Rollback();
}

// A statement prepared again after its table changed binds by the new columns.
TEST_F(StatementTest, AStatementPreparedAfterTheTableChangedBindsByTheNewColumns) {
    const char* sql = "insert into T_TIPOS (ID, VALOR2) values (?, ?)";
    {
        // The block destroys the statement and its transaction before the table is altered, so
        // neither still uses the table at that moment.
        Transaction transaction(db_.Context().Connection(), db_.Context().WriteOptions());
        Statement insert(transaction, sql);
        insert.Run({1, Currency::FromCents(150)});
        // Raw 12345 is 1,2345, too fine for two decimals. The same value is accepted further down,
        // once the column keeps four.
        EXPECT_THROW(insert.Run({2, Currency::FromRaw(12345)}), EConvertError) << "two decimals only";
        transaction.Commit();
    }
    db_.Execute("alter table T_TIPOS alter VALOR2 type numeric(18,4)");
    Transaction transaction(db_.Context().Connection(), db_.Context().WriteOptions());
    Statement insert(transaction, sql);
    insert.Run({2, Currency::FromRaw(12345)});
    transaction.Commit();
    EXPECT_EQ(db_.QueryValue("select VALOR2 from T_TIPOS where ID = 2").AsCurrency(), Currency::FromRaw(12345));
}

// Transaction::Query and Execute prepare a text once per attachment: a later transaction runs the
// statement prepared before, and what it reads is what that transaction sees.
TEST_F(StatementTest, TheAttachmentRunsATextAgainWithoutPreparingItAgain) {
    Attachment& conexao = db_.Context().Connection();
    const char* conta = "select count(*) from T_TIPOS where TEXTO = ?";
    // Lives outside the block, so the statement prepared in the first transaction can be compared
    // with what the second one gets.
    std::shared_ptr<Statement> preparada;
    {
        Transaction escrita(conexao, db_.Context().WriteOptions());
        escrita.Execute("insert into T_TIPOS (ID, TEXTO) values (?, ?)", {1, "um"});
        preparada = escrita.Prepared(conta);
        EXPECT_EQ(escrita.Query(conta, {"um"}).rows.at(0)[0].AsInt32(), 1);
        escrita.Rollback();
    }
    Transaction leitura(conexao, DbContext::ReadOptions());
    // Equal pointers mean the very same statement was handed out, not another with the same text.
    EXPECT_EQ(leitura.Prepared(conta), preparada);
    EXPECT_EQ(leitura.Query(conta, {"um"}).rows.at(0)[0].AsInt32(), 0) << "the undone row is not seen";
    // The insert was already prepared in the writing transaction above. Its refusal shows that a
    // kept statement obeys the options of the transaction it now runs in.
    EXPECT_THROW(leitura.Execute("insert into T_TIPOS (ID, TEXTO) values (?, ?)", {2, "dois"}), EDatabaseError)
        << "a kept insert still runs in the read-only transaction it is given";
    leitura.Commit();

    Attachment outra = Attachment::Open(db_.Settings());
    Transaction alheia(outra, DbContext::ReadOptions());
    // The text is the same, but the cache belongs to the attachment, so a second connection has to
    // prepare it for itself.
    EXPECT_NE(alheia.Prepared(conta), preparada) << "each attachment prepares its own";
    EXPECT_EQ(alheia.Query(conta, {"um"}).rows.at(0)[0].AsInt32(), 0);
    alheia.Commit();
}

// A change of the schema on the attachment forgets what was prepared before it: a select of every
// column gives the new one, a table read before can be dropped, and an undone change is forgotten too.
TEST_F(StatementTest, AChangeOfTheSchemaForgetsTheStatementsPreparedBefore) {
    const char* todas = "select * from T_TIPOS";
    size_t colunas = 0;
    {
        Transaction t(db_.Context().Connection(), DbContext::ReadOptions());
        // A select of every column fixes its list of columns when prepared. The count is taken
        // here so that the later checks can tell an old list from a new one.
        colunas = t.Query(todas).columns.size();
    }
    db_.Execute("alter table T_TIPOS add EXTRA integer");
    {
        Transaction t(db_.Context().Connection(), DbContext::ReadOptions());
        EXPECT_EQ(t.Query(todas).columns.size(), colunas + 1);
        EXPECT_EQ(t.Query(todas).columns.back().name, "EXTRA");
    }
    {
        Transaction desfeita(db_.Context().Connection(), db_.Context().WriteOptions());
        // Rolled back before the next transaction begins, so the table keeps EXTRA. A statement
        // that still believed in the drop would give one column too few.
        desfeita.Execute("alter table T_TIPOS drop EXTRA");
        desfeita.Rollback();
        Transaction t(db_.Context().Connection(), DbContext::ReadOptions());
        EXPECT_EQ(t.Query(todas).columns.size(), colunas + 1) << "the undone drop keeps the column";
    }
    // The transactions above ended with their blocks, so none of them is still open on the table
    // when it is dropped.
    db_.Execute("drop table T_TIPOS");
    Transaction t(db_.Context().Connection(), DbContext::ReadOptions());
    EXPECT_THROW(t.Query(todas), EDatabaseError) << "the table is gone, not read through an old statement";
}

// Texts built with values in them cannot fill the cache: past its bound the least recently used
// goes, while one a caller still holds keeps running; closing the connection frees them all.
TEST_F(StatementTest, TheCacheOfStatementsIsBoundedAndFreedWithTheConnection) {
    Attachment& conexao = db_.Context().Connection();
    // Each number makes a different text and so an entry of its own. The system table holds a
    // single row, so the select gives back just that number.
    auto texto = [](size_t i) { return "select " + std::to_string(i) + " from rdb$database"; };
    Transaction t(conexao, DbContext::ReadOptions());
    // Never asked for again until the cache is full, so it is among the first to be dropped. The
    // text with 1 is asked for every sixteen turns and stays.
    const auto primeira = t.Prepared(texto(0));
    const auto usada = t.Prepared(texto(1));
    // With the two above this makes ten texts more than the bound, enough to force entries out.
    // The second text stays only while the bound is larger than the sixteen new texts between two
    // uses of it.
    for (size_t i = 2; i < StatementCache::kMaxStatements + 10; ++i) {
        EXPECT_EQ(t.Query(texto(i)).rows.at(0)[0].AsInt64(), static_cast<int64_t>(i));
        if (i % 16 == 0) {
            EXPECT_EQ(t.Prepared(texto(1)), usada) << "used again, it stays";
        }
    }
    EXPECT_EQ(conexao.Statements().Size(), StatementCache::kMaxStatements);
    // Primeira still holds the old statement, so its address cannot have been reused and unequal
    // pointers do mean a new preparation.
    EXPECT_NE(t.Prepared(texto(0)), primeira) << "the least recently used was dropped";
    EXPECT_EQ(primeira->Query().rows.at(0)[0].AsInt64(), 0) << "the caller's copy still runs";
    t.Commit();
    conexao.Detach();
    EXPECT_EQ(conexao.Statements().Size(), 0u);
}

TEST_F(StatementTest, ReturningGivesTheStoredRowAndResultSetsStream) {
    Transaction transaction(db_.Context().Connection(), db_.Context().WriteOptions());
    Statement insert(transaction, "insert into T_TIPOS (ID, VALOR) values (?, ?) returning ID, VALOR");
    for (int id = 1; id <= 3; ++id) {
        auto row = insert.ExecuteReturning({id, Currency::FromInteger(id)});
        // ExecuteReturning can come back empty, so this must hold before the row is dereferenced.
        ASSERT_TRUE(row);
        EXPECT_EQ((*row)[1].AsCurrency(), Currency::FromInteger(id));
    }
    Statement update(transaction, "update T_TIPOS set VALOR = ? where ID = ? returning VALOR");
    // No row has ID 99. Changing nothing is not an error: the result is simply empty.
    EXPECT_FALSE(update.ExecuteReturning({Currency(), 99})) << "no row was changed";
    Statement select(transaction, "select ID from T_TIPOS where ID >= ? order by ID");
    // Rows come one by one with Next. The select runs in the transaction that inserted them, so it
    // sees rows 2 and 3 although nothing was committed.
    ResultSet rows = select.Open({2});
    std::vector<int64_t> ids;
    while (rows.Next()) ids.push_back(rows.Row()[0].AsInt64());
    EXPECT_EQ(ids, (std::vector<int64_t>{2, 3}));
}

}  // namespace
}  // namespace pm
