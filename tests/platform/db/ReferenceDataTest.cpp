/*
 * Loads the embedded seed scripts into test databases and checks the rows, the record of what was
 * loaded and the behaviour on failure. LoadReferenceData does the writing, and
 * PendingReferenceData compares a list of scripts with what the database has recorded. A load
 * either stands whole or leaves nothing, and repeating it adds no rows. The last test sets a
 * loader and a migration against a row locked by another connection, using a second thread because
 * the write blocks.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>

#include "platform/core/Currency.h"
#include "platform/db/DbContext.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/EMigrationError.h"
#include "platform/db/ERecordInUse.h"
#include "platform/db/EmbeddedMigrations.h"
#include "platform/db/MigrationScript.h"
#include "platform/db/Migrator.h"
#include "platform/db/ReferenceData.h"
#include "platform/db/Transaction.h"
#include "support/TestDatabase.h"

namespace pm {
namespace {

// A table name cannot be bound as a parameter, so it is joined into the text; pass only names
// written in the tests.
int64_t Count(test::TestDatabase& db, const char* table) {
    return db.QueryValue(std::string("select count(*) from ") + table).AsInt64();
}

TEST(ReferenceData, ShipsThe2026TablesAndLoadingTwiceChangesNothing) {
    test::TestDatabase db;
    LoadReferenceData(db.Context().Connection(), EmbeddedSeed());
    const char* tables[] = {"KPXF_TABELAS_TSALMIN", "KPXF_TABELAS_TINSSFAIXAS", "KPXF_TABELAS_TIRFAIXAS",
                            "KPXF_TABELAS_TIRREDFAIXAS", "KPXF_TABELAS_TSALFAMFAIXAS"};
    std::vector<int64_t> counts;
    for (const char* table : tables) {
        counts.push_back(Count(db, table));
        EXPECT_GT(counts.back(), 0) << table;
    }
    LoadReferenceData(db.Context().Connection(), EmbeddedSeed());
    // A second load that inserted again would raise a count, and one that cleared without
    // refilling would lower it.
    for (size_t i = 0; i < std::size(tables); ++i) EXPECT_EQ(Count(db, tables[i]), counts[i]) << tables[i];

    struct Case {
        const char* sql;
        const char* expected;
    };
    // The last case asks for the newest table not later than December 2026 and gets the one of
    // January, 202601, which therefore serves the whole year.
    const Case cases[] = {
        {"select BDPARCELADEDUZIR from KPXF_TABELAS_TINSSFAIXAS where BDREFINSS = 202601 and BDORDEM = 4", "198.4856"},
        {"select BDFAIXAINSS from KPXF_TABELAS_TINSSFAIXAS where BDREFINSS = 202601 and BDORDEM = 4", "8475.5500"},
        {"select max(BDREFINSS) from KPXF_TABELAS_TINSSDADOS where BDREFINSS <= 202612", "202601"},
    };
    for (const Case& c : cases) {
        DbValue value = db.QueryValue(c.sql);
        // A null reads as zero money, so it is ruled out before the amounts are compared.
        ASSERT_FALSE(value.IsNull()) << c.sql;
        // Both sides are Currency with four decimals, so the comparison is exact and does not
        // depend on how the column writes its digits.
        EXPECT_EQ(value.AsCurrency(), Currency::FromDbText(c.expected)) << c.sql;
    }
}

TEST(ReferenceData, AFailingScriptLeavesNothingWritten) {
    test::TestDatabase db;
    const int64_t before = Count(db, "KPXF_TABELAS_TSALMIN");
    std::vector<MigrationScript> scripts = EmbeddedSeed();
    // Placed after the good scripts, so they have already run when this one fails. The unchanged
    // count at the end shows that their rows were undone as well.
    scripts.push_back(MigrationScript::FromFile("0999_broken.sql", "insert into NO_SUCH_TABLE (A) values (1);"));
    try {
        LoadReferenceData(db.Context().Connection(), scripts);
        FAIL() << "a broken script was accepted";
    } catch (const EMigrationError& e) {
        EXPECT_NE(std::string(e.what()).find("0999_broken.sql, comando 1"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Count(db, "KPXF_TABELAS_TSALMIN"), before);
}

TEST(ReferenceData, EachLoadIsRecordedAndAChangedFileIsPendingAgain) {
    test::TestDatabase db;
    Attachment& attachment = db.Context().Connection();
    EXPECT_EQ(PendingReferenceData(attachment, EmbeddedSeed()).size(), EmbeddedSeed().size()) << "a new database lacks them all";
    LoadReferenceData(attachment, EmbeddedSeed());
    EXPECT_TRUE(PendingReferenceData(attachment, EmbeddedSeed()).empty());

    std::vector<MigrationScript> next = EmbeddedSeed();
    // A comment added to the text is enough to make the file pending again, although its name is
    // already recorded. The index needs a seed of at least two scripts.
    next[1].text += "\n-- the tables of a new year\n";
    // This one is pending because its name was never recorded; its empty text makes no difference.
    next.push_back(MigrationScript::FromFile("0999_new_table.sql", ""));
    const std::vector<MigrationScript> pending = PendingReferenceData(attachment, next);
    ASSERT_EQ(pending.size(), 2u);
    // The pending scripts keep the order of the list they were given in.
    EXPECT_EQ(pending[0].fileName, next[1].fileName);
    EXPECT_EQ(pending[1].fileName, "0999_new_table.sql");
}

// Every writer waits for a row another workstation holds only as long as the settings say, then reports
// it as in use; whoever waited the engine's default instead would still be waiting when the row is let go.
TEST(LockTimeout, EveryWriterWaitsOnlyTheSettingsLockTimeout) {
    struct Case {
        const char* what;
        std::function<void(Attachment&)> write;
    };
    const Case cases[] = {
        {"reference data", [](Attachment& a) { LoadReferenceData(a, EmbeddedSeed()); }},
        {"migration",
         [](Attachment& a) {
             std::vector<MigrationScript> scripts = EmbeddedMigrations();
             // The script has not been applied and changes the row the other transaction holds, so
             // the upgrade has to wait for that lock.
             scripts.push_back(MigrationScript::FromFile(
                 "9999_raise.sql", "update KPXF_TABELAS_TSALMIN set BDSALMIN = BDSALMIN + 1 where BDREFSM = 202601;"));
             Migrator(a, scripts).Upgrade();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestDatabase db;
        LoadReferenceData(db.Context().Connection(), EmbeddedSeed());
        Transaction holding(db.Context().Connection(), db.Context().WriteOptions());
        // Setting the column to its own value changes no data but still locks the row until the
        // transaction ends.
        holding.Execute("update KPXF_TABELAS_TSALMIN set BDSALMIN = BDSALMIN where BDREFSM = 202601");
        // The writer needs its own attachment and thread, as it blocks while this thread keeps the
        // lock. The lambda refers to c and db, which stay alive because get is called within the
        // same turn of the loop.
        std::future<std::string> writing = std::async(std::launch::async, [&] {
            Attachment other = Attachment::Open(db.Settings(1));
            try {
                c.write(other);
                return std::string("written");
            } catch (const EDatabaseError& e) {
                return std::string(e.what());
            }
        });
        // A writer that gives up within six seconds has its error ready by now. One that is still
        // waiting is let through by the rollback and returns "written", which fails the check
        // below.
        writing.wait_for(std::chrono::seconds(6));
        // Must come before get, or a writer waiting without limit would hang the test.
        holding.Rollback();
        // An exception other than EDatabaseError is thrown again here and fails the test.
        const std::string outcome = writing.get();
        EXPECT_NE(outcome.find(ERecordInUse::kMessage), std::string::npos) << outcome;
    }
}

}  // namespace
}  // namespace pm
