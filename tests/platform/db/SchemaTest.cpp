/*
 * Checks how table definitions are read from the database and how filters become SQL with bound
 * parameters. The fixture creates two tables, Schema().Table gives their columns and key, and
 * Filter::Render uses such a TableInfo to accept or refuse column names. RenderNamed builds the
 * same text without a TableInfo. Values become parameters, while names become part of the text and
 * so have to be checked.
 */
#include <gtest/gtest.h>

#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/db/Filter.h"
#include "platform/db/TableInfo.h"
#include "support/TestDatabase.h"

namespace pm {
namespace {

class SchemaTest : public testing::Test {
protected:
    // The key order (BDCODEMP, BDCODCOL, BDREF) differs from the column order, and the unique
    // constraint is a second index that must not be taken for the key.
    void SetUp() override {
        db_.Execute(
            "create table T_CHAVE (BDCODEMP integer not null, BDREF integer not null, BDCODCOL integer not null,"
            " BDVALOR numeric(18,4), BDDOBRO computed by (BDVALOR * 2),"
            " constraint PK_T_CHAVE primary key (BDCODEMP, BDCODCOL, BDREF), constraint UQ_T_CHAVE unique (BDREF, BDVALOR))");
        db_.Execute("create table T_SEM_CHAVE (X integer)");
    }
    test::TestDatabase db_;
};

TEST_F(SchemaTest, ReadsColumnsAndTheKeyInItsOrder) {
    const TableInfo& table = db_.Context().Schema().Table("t_chave");
    EXPECT_EQ(table.name, "T_CHAVE");
    EXPECT_EQ(table.columns, (std::vector<std::string>{"BDCODEMP", "BDREF", "BDCODCOL", "BDVALOR", "BDDOBRO"}));
    EXPECT_EQ(table.primaryKey, (std::vector<std::string>{"BDCODEMP", "BDCODCOL", "BDREF"}));
    EXPECT_TRUE(table.IsComputed("bddobro"));
    EXPECT_TRUE(db_.Context().Schema().Table("T_SEM_CHAVE").primaryKey.empty());
    // The same address for "t_chave" and "T_CHAVE" shows that the cache does not depend on how the
    // caller writes the case.
    EXPECT_EQ(&db_.Context().Schema().Table("T_CHAVE"), &table) << "read once, then cached";
    EXPECT_THROW(db_.Context().Schema().Table("NAO_EXISTE"), Error);
    EXPECT_THROW(db_.Context().Schema().Table("T_CHAVE; drop table T_CHAVE"), Error);
}

TEST_F(SchemaTest, FiltersRenderBoundTermsOverKnownColumnsOnly) {
    const TableInfo& table = db_.Context().Schema().Table("T_CHAVE");
    struct Case {
        Filter filter;
        const char* sql;
        size_t params;
    };
    // Comparing with null is never true in SQL, so a null value becomes "is null" or "is not null"
    // and binds nothing. An empty list must match no row, and "in ()" is not valid SQL, hence "1 =
    // 0". An empty filter gives an empty text, so its user has to leave out the where.
    const Case cases[] = {
        {Filter().Where("bdcodemp", 1).Where("BDREF", FilterOp::GreaterOrEqual, 202401), "A.BDCODEMP = ? and A.BDREF >= ?", 2},
        {Filter().Where("BDVALOR", DbValue()), "A.BDVALOR is null", 0},
        {Filter().Where("BDVALOR", FilterOp::NotEqual, DbValue()), "A.BDVALOR is not null", 0},
        {Filter().WhereIn("BDCODCOL", {1, 2, 3}), "A.BDCODCOL in (?, ?, ?)", 3},
        {Filter().WhereIn("BDCODCOL", {}), "1 = 0", 0},
        {Filter(), "", 0},
    };
    for (const Case& c : cases) {
        Filter::Sql sql = c.filter.Render(table, "A");
        EXPECT_EQ(sql.text, c.sql);
        EXPECT_EQ(sql.params.size(), c.params) << c.sql;
    }
    EXPECT_THROW(Filter().Where("BDCODEMP = 1 or 1", 1).Render(table), Error);
    EXPECT_THROW(Filter().Where("NAO_EXISTE", 1).Render(table), Error);

    // The query's own key columns, named without the schema: the same text, and no SQL slips in.
    const Filter chave = Filter().Where("BDCODEMP", 1).WhereIn("BDCODCOL", {1, 2});
    // Without a TableInfo there is no list of columns to check against, so the form of the name is
    // what can be checked here.
    EXPECT_EQ(chave.RenderNamed("A").text, chave.Render(table, "A").text);
    // One value for BDCODEMP and two for the list.
    EXPECT_EQ(chave.RenderNamed("A").params.size(), 3u);
    EXPECT_EQ(Filter().WhereIn("BDCODCOL", {}).RenderNamed().text, "1 = 0");
    EXPECT_THROW(Filter().Where("BDCODEMP = 1 or 1", 1).RenderNamed(), Error);
    EXPECT_THROW(Filter().Where("BDCODEMP", 1).RenderNamed("A; drop table T_CHAVE"), Error);
}

}  // namespace
}  // namespace pm
