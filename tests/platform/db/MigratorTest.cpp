/*
 * Runs Migrator against real, empty test databases and checks what an upgrade leaves in them.
 * Scripts are built in memory, handed to a Migrator with an open attachment, and the outcome is
 * read back through Status, the system catalogue or plain queries. Each step builds a new Migrator
 * over the same attachment, so what one step knows of the step before it must have come from the
 * database. Failures are judged by the text of EMigrationError together with the version that
 * still stands afterwards. The last tests cover the naming of script files and the refusal of two
 * scripts with one version.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/core/Error.h"
#include "platform/db/Attachment.h"
#include "platform/db/EMigrationError.h"
#include "platform/db/EmbeddedMigrations.h"
#include "platform/db/MigrationScript.h"
#include "platform/db/Migrator.h"
#include "platform/db/Transaction.h"
#include "support/TestDatabase.h"
#include "platform/db/DbRows.h"

namespace pm {
namespace local_platform_db_MigratorTest {
namespace {

// Goes through FromFile, so version and name are parsed from a file name as they would be for a
// real script: Script(1, "a", ...) becomes "0001_a.sql". The buffer holds 63 characters, so a
// subject longer than 54 would lose part of the .sql ending.
MigrationScript Script(int version, const char* subject, const char* text) {
    char name[64];
    std::snprintf(name, sizeof name, "%04d_%s.sql", version, subject);
    return MigrationScript::FromFile(name, text);
}

const MigrationScript kCreateA = Script(1, "a", "create table A (X integer not null primary key);\n");
// The trigger body holds a semicolon of its own, so the terminator is switched to ^ around it.
// Without the switch the script would be split in the middle of begin ... end.
const MigrationScript kCreateB = Script(2, "b",
                                        "create table B (Y integer);\n"
                                        "set term ^ ;\n"
                                        "create trigger B_BI for B before insert as begin new.Y = coalesce(new.Y, 7); end^\n"
                                        "set term ; ^\n");
// The rows are in a migration of their own, because data for a table created by the same migration
// is refused.
const MigrationScript kSeedA = Script(3, "seed_a", "insert into A (X) values (1);\ninsert into A (X) values (2);\n");

class MigratorTest : public testing::Test {
protected:
    // Looks in the catalogue through a new transaction, so it finds what the upgrade committed.
    // The name is compared exactly and must be given in upper case, as the engine stores unquoted
    // names.
    bool HasTable(const char* table) {
        Transaction transaction(attachment_, {TransactionOptions::Isolation::ReadCommitted, true, 0});
        return !transaction.Query("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = ?", {table}).rows.empty();
    }

    // Returns the message of the refused upgrade. Another kind of exception passes through and
    // fails the test. If nothing is thrown, the failure is recorded and an empty text returned, so
    // the caller's searches fail too.
    std::string UpgradeError(std::vector<MigrationScript> scripts) {
        try {
            Migrator(attachment_, std::move(scripts)).Upgrade();
        } catch (const EMigrationError& e) {
            return e.what();
        }
        ADD_FAILURE() << "the upgrade did not fail";
        return {};
    }

    // Must stay declared before attachment_: the attachment is opened with its settings and, being
    // destroyed first, is gone before the database is.
    test::TestDatabase db_{test::TestDatabase::Content::Empty};
    Attachment attachment_ = Attachment::Open(db_.Settings());
};

TEST_F(MigratorTest, FromEmptyAppliesEveryMigrationOfTheProgramOnce) {
    const auto& scripts = EmbeddedMigrations();
    ASSERT_FALSE(scripts.empty());
    EXPECT_EQ(Migrator(attachment_, scripts).Status().pending.size(), scripts.size());

    EXPECT_EQ(Migrator(attachment_, scripts).Upgrade().size(), scripts.size());
    MigrationStatus status = Migrator(attachment_, scripts).Status();
    EXPECT_EQ(status.currentVersion, scripts.back().version);
    EXPECT_TRUE(status.pending.empty());
    EXPECT_TRUE(status.warnings.empty());
    EXPECT_TRUE(HasTable("KPX_BASE_TMENSAGENS"));
    EXPECT_TRUE(Migrator(attachment_, scripts).Upgrade().empty()) << "a second upgrade applies nothing";
}

TEST_F(MigratorTest, FromAnOlderVersionAppliesOnlyWhatIsMissing) {
    Migrator(attachment_, {kCreateA}).Upgrade();
    std::vector<int> applied;
    // The callback is called for each script this upgrade applies. Version 1 is already recorded
    // in the database, so only 2 and 3 are collected, in that order.
    Migrator(attachment_, {kCreateA, kCreateB, kSeedA}).Upgrade([&](const MigrationScript& s) { applied.push_back(s.version); });
    EXPECT_EQ(applied, (std::vector<int>{2, 3}));

    MigrationStatus status = Migrator(attachment_, {kCreateA, kCreateB, kSeedA}).Status();
    ASSERT_EQ(status.applied.size(), 3u);
    EXPECT_EQ(status.applied[1].name, "b");
    EXPECT_EQ(status.currentVersion, 3);
    Transaction transaction(attachment_);
    // The row gives Y no value, so the trigger's coalesce turns the null into 7. A trigger that
    // was skipped or badly split would leave the null.
    transaction.Execute("insert into B default values");
    EXPECT_EQ(transaction.Query("select Y from B").rows.at(0).at(0).AsInt64(), 7) << "the trigger was created";
    EXPECT_EQ(transaction.Query("select count(*) from A").rows.at(0).at(0).AsInt64(), 2);
}

TEST_F(MigratorTest, AFailingMigrationLeavesThePreviousVersionAndNamesTheStatement) {
    Migrator(attachment_, {kCreateA}).Upgrade();
    MigrationScript failing = Script(2, "falha",
                                     "create table B (Y integer);\n"
                                     "create index B_Y on B (Y);\n"
                                     "\n"
                                     "alter table NAO_EXISTE add Z integer;\n");
    std::string message = UpgradeError({kCreateA, failing});
    for (const char* part : {"0002_falha.sql", "comando 3", "linha 4", "alter table NAO_EXISTE add Z integer"})
        EXPECT_NE(message.find(part), std::string::npos) << part << " not in: " << message;

    MigrationStatus status = Migrator(attachment_, {kCreateA, failing}).Status();
    EXPECT_EQ(status.currentVersion, 1);
    ASSERT_EQ(status.pending.size(), 1u);
    EXPECT_FALSE(HasTable("B")) << "the statements before the failing one were undone";
}

TEST_F(MigratorTest, DataForATableOfTheSameMigrationIsExplained) {
    // The engine does not let a transaction store rows in a table it has itself created and not
    // yet committed. The insert therefore fails as statement 2, and the message must point to the
    // following migration.
    std::string message = UpgradeError({Script(1, "mista", "create table C (X integer);\ninsert into C values (1);\n")});
    EXPECT_NE(message.find("comando 2"), std::string::npos) << message;
    EXPECT_NE(message.find("migração seguinte"), std::string::npos) << message;
    EXPECT_FALSE(HasTable("C"));
}

TEST_F(MigratorTest, RefusesUpgradesThatWouldLeaveTheSchemaUnclear) {
    struct Case {
        const char* what;
        std::vector<MigrationScript> appliedFirst;
        std::vector<MigrationScript> program;
        const char* expected;
    };
    // In the first case the database stands at 2 and the program ends at 1. In the second, 2 is
    // pending while 3 is already applied. A commit inside a script would end the migration's
    // transaction halfway, and an open quote leaves no certain end to the statement.
    const Case cases[] = {
        {"database newer than the program", {kCreateA, kCreateB}, {kCreateA}, "mais nova"},
        {"pending migration older than the database", {kCreateA, kSeedA}, {kCreateA, kCreateB, kSeedA}, "anterior"},
        {"transaction control in a migration", {}, {Script(1, "commit", "create table D (X integer);\ncommit;\n")},
         "COMMIT"},
        {"unterminated text", {}, {Script(1, "texto", "insert into A values ('x);\n")}, "não foi fechado"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has a database of its own, since the cases begin from different versions.
        test::TestDatabase db(test::TestDatabase::Content::Empty);
        Attachment attachment = Attachment::Open(db.Settings());
        if (!c.appliedFirst.empty()) Migrator(attachment, c.appliedFirst).Upgrade();
        // Taken with the same script list as the check after the refusal, so the two versions
        // compare like with like: 2 for the first case and 3 for the second.
        int before = Migrator(attachment, c.appliedFirst).Status().currentVersion;
        try {
            Migrator(attachment, c.program).Upgrade();
            ADD_FAILURE() << "accepted";
        } catch (const EMigrationError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
        EXPECT_EQ(Migrator(attachment, c.appliedFirst).Status().currentVersion, before);
    }
}

TEST_F(MigratorTest, StatusWarnsOfAMigrationChangedAfterItWasApplied) {
    Migrator(attachment_, {kCreateA}).Upgrade();
    // Same version and name with another text. Status reports the difference as a warning and does
    // not throw.
    MigrationScript edited = Script(1, "a", "create table A (X integer not null primary key, W integer);\n");
    MigrationStatus status = Migrator(attachment_, {edited}).Status();
    ASSERT_EQ(status.warnings.size(), 1u);
    EXPECT_NE(status.warnings[0].find("0001_a.sql"), std::string::npos);
}

TEST(MigrationScript, NamesFollowTheNumberedPattern) {
    EXPECT_EQ(MigrationScript::FromFile("0012_tabelas_inss.sql", "").version, 12);
    EXPECT_EQ(MigrationScript::FromFile("0012_tabelas_inss.sql", "").name, "tabelas_inss");
    // One fault per name: too few digits, a hyphen for the underscore, no subject, another
    // extension, letters for the number, and a blank in the subject.
    for (const char* bad : {"12_x.sql", "0012-x.sql", "0012_.sql", "0012_x.txt", "abcd_x.sql", "0012_x y.sql"})
        EXPECT_THROW(MigrationScript::FromFile(bad, ""), Error) << bad;
}

TEST_F(MigratorTest, TwoMigrationsWithOneVersionAreRefused) {
    // Both scripts carry version 1. Building the Migrator is enough to be refused; no upgrade is
    // started.
    EXPECT_THROW(Migrator(attachment_, {kCreateA, Script(1, "outra", "")}), Error);
}

}  // namespace
}  // namespace
}  // namespace pm
