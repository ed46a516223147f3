/*
 * Checks how SplitSqlScript cuts a script into statements and which line it gives each one. The
 * main test is run once per SplitCase from the table below, comparing texts and lines in order.
 * The table covers the places where a semicolon does not end a statement: quotes, q-strings,
 * comments and blocks under another terminator. The remaining tests cover text that is never
 * closed and the short form of a statement used in messages.
 */
#include <gtest/gtest.h>

#include "platform/core/Error.h"
#include "platform/db/SqlScript.h"

namespace pm {
namespace {

// One script with the statements expected from it. Texts come without their terminator, and the
// line is the one where the statement's own text begins, counted from 1.
struct SplitCase {
    const char* name;
    const char* script;
    std::vector<std::pair<std::string, int>> statements;  // text and line
};

// The test library finds this by argument type and shows the case's name; without it a failure
// would print the raw bytes of the struct.
void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.name; }

class SqlScriptSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(SqlScriptSplit, GivesEachStatementWithItsLine) {
    const SplitCase& c = GetParam();
    std::vector<ScriptStatement> statements = SplitSqlScript(c.script);
    // Stops here when the counts differ, since the loop indexes both lists.
    ASSERT_EQ(statements.size(), c.statements.size());
    for (size_t i = 0; i < statements.size(); ++i) {
        EXPECT_EQ(statements[i].text, c.statements[i].first) << "statement " << i + 1;
        EXPECT_EQ(statements[i].line, c.statements[i].second) << "statement " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, SqlScriptSplit,
    testing::Values(
        SplitCase{"Plain", "create table A (X integer);\ncreate table B (Y integer);\n",
                  {{"create table A (X integer)", 1}, {"create table B (Y integer)", 2}}},
        SplitCase{"LastWithoutTerminator", "insert into A values (1);\n\ninsert into A values (2)\n",
                  {{"insert into A values (1)", 1}, {"insert into A values (2)", 3}}},
        SplitCase{"QuotedTerminators",
                  "insert into T values ('a;b', 'it''s; fine');\nselect \"odd;name\" from T;",
                  {{"insert into T values ('a;b', 'it''s; fine')", 1}, {"select \"odd;name\" from T", 2}}},
        SplitCase{"QString", "insert into T values (q'{a;'b}');\ninsert into T values (Q'!x;y!');",
                  {{"insert into T values (q'{a;'b}')", 1}, {"insert into T values (Q'!x;y!')", 2}}},
        SplitCase{"Comments",
                  "-- heading; with a terminator\n/* block;\n comment */ create table A (X integer); -- tail;\n"
                  "insert into A /* inner; */ values (1);",
                  {{"create table A (X integer)", 3}, {"insert into A /* inner; */ values (1)", 4}}},
        SplitCase{"SetTermBlocks",
                  "create table A (X integer);\nset term ^ ;\ncreate trigger T1 for A before insert as\nbegin\n"
                  "  new.X = 1;\nend^\ncreate procedure P returns (R integer) as begin R = 2; suspend; end^\n"
                  "SET TERM ; ^\ninsert into A values (3);",
                  {{"create table A (X integer)", 1},
                   {"create trigger T1 for A before insert as\nbegin\n  new.X = 1;\nend", 3},
                   {"create procedure P returns (R integer) as begin R = 2; suspend; end", 7},
                   {"insert into A values (3)", 9}}},
        SplitCase{"OnlyCommentsAndBlanks", "  -- nothing here;\n\n/* ; */\n ;; \n", {}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST(SqlScript, UnterminatedTextOrCommentNamesItsLine) {
    struct Case {
        const char* script;
        const char* expected;
    };
    for (const Case& c : {Case{"select 1 from A;\ninsert into A values ('open;\n", "linha 2"},
                          Case{"select 1 from A;\n\n/* never closed;", "linha 3"},
                          Case{"select \"open from A;", "linha 1"}}) {
        try {
            SplitSqlScript(c.script);
            ADD_FAILURE() << "no error for: " << c.script;
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST(SqlScript, FirstLineIsShortenedForMessages) {
    // The text is cut at its first line break; the 4 is the statement's place in its script and
    // does not affect the cut.
    ScriptStatement statement{"create table A (\n  X integer\n)", 4};
    EXPECT_EQ(statement.FirstLine(), "create table A (");
    ScriptStatement longOne{std::string(200, 'x'), 1};
    // A line of 200 characters is brought down to 123, so a long statement cannot flood a message.
    EXPECT_EQ(longOne.FirstLine().size(), 123u);
}

}  // namespace
}  // namespace pm
