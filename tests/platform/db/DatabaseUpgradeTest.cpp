/*
 * Runs schema upgrades against temporary Firebird files and checks what is left afterwards. The
 * first tests take a file at version 2, hand a list of scripts to DatabaseUpgrade, then read the
 * recorded version, the data and the names in the folder. The later ones put an older layout in
 * place, store rows in it, let the embedded migrations carry it forward and compare the rows as
 * text. In both kinds the scripts' order and the version recorded in the database decide what
 * runs, so the starting state must be set before the upgrade is.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/db/Attachment.h"
#include "platform/db/DatabaseUpgrade.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/EMigrationError.h"
#include "platform/db/EmbeddedMigrations.h"
#include "platform/db/MigrationScript.h"
#include "platform/db/Migrator.h"
#include "platform/db/Transaction.h"
#include "support/TestDatabase.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

// The version reaches the script only through the file name, zero-padded to four digits: Script(4,
// "broken", ...) is named 0004_broken.sql, which the failing upgrade's message must contain. A
// name beyond 63 characters would be cut by snprintf.
MigrationScript Script(int version, const char* subject, const char* text) {
    char name[64];
    std::snprintf(name, sizeof name, "%04d_%s.sql", version, subject);
    return MigrationScript::FromFile(name, text);
}

// The first two scripts are the state each fixture test starts from. Later tests must pass them
// again at the head of their lists, so that only what follows counts as pending.
const MigrationScript kCreateA = Script(1, "a", "create table A (X integer not null primary key);\n");
const MigrationScript kSeedA = Script(2, "seed_a", "insert into A (X) values (1);\n");
const MigrationScript kCreateB = Script(3, "b", "create table B (Y integer);\n");
// Fails when executed, because no script here creates the table it alters. Its number puts it
// after kCreateB, so a good migration has already run when it fails.
const MigrationScript kBroken = Script(4, "broken", "alter table NAO_EXISTE add Z integer;\n");
// The record of reference data, as the program's migrations make it.
const MigrationScript kRecord = Script(5, "record",
                                       "create table PM_REFERENCE_DATA (FILE_NAME varchar(200) not null primary key, "
                                       "CHECKSUM varchar(16) not null, LOADED_AT timestamp default current_timestamp not null);\n");
// Numbered 1 like kCreateA, without a clash, because reference data is passed in a list of its
// own. It inserts into B, so it can only succeed once kCreateB has run.
const MigrationScript kReference = Script(1, "b_rows", "insert into B (Y) values (7);\n");

// Gives each test a file of its own, already at version 2 and holding one row in A. The helpers
// look at the result from outside the upgrade: the version the file records and the exact set of
// names beside it.
class DatabaseUpgradeTest : public testing::Test {
protected:
    // db_ is declared further down but is a member, so it exists before this body runs. The
    // attachment is local and is gone before the test body starts.
    DatabaseUpgradeTest() {
        Attachment attachment = Attachment::Open(db_.Settings());
        Migrator(attachment, {kCreateA, kSeedA}).Upgrade();
    }

    // Attaches anew on each call, so the answer comes from the file now at that path. The script
    // list is empty because only the recorded version is wanted.
    int Version() {
        Attachment attachment = Attachment::Open(db_.Settings());
        return Migrator(attachment, {}).Status().currentVersion;
    }
    // Directory iteration has no defined order, so the names are sorted to be comparable with a
    // fixed list.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(db_.Folder())) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    test::TestDatabase db_{test::TestDatabase::Content::Empty};
};

TEST_F(DatabaseUpgradeTest, TheFileAsItWasStaysBesideTheUpgradedOne) {
    DatabaseUpgrade upgrade(db_.Settings(), {kCreateA, kSeedA, kCreateB, kRecord}, {kReference});
    // Of the four scripts, 1 and 2 are already recorded, which leaves 3 and 5 pending. Numbers may
    // have gaps: 4 is not in this list and is not missed.
    EXPECT_EQ(upgrade.Status().pending.size(), 2u);
    EXPECT_EQ(upgrade.PendingReferenceData().size(), 1u);
    std::vector<int> applied;
    // The callback is told of schema migrations only: it collects 3 and 5, while the reference
    // script, whose version is 1, does not show up although its row is in B.
    upgrade.Run([&](const MigrationScript& script) { applied.push_back(script.version); });
    EXPECT_EQ(applied, (std::vector<int>{3, 5}));
    EXPECT_EQ(Version(), 5);
    EXPECT_EQ(db_.QueryValue("select Y from B").AsInt64(), 7) << "the reference data came with it";

    // The copy is named after the version it holds, the one before the upgrade: 2, not 5. This is
    // an ASSERT because the lines below open that path.
    ASSERT_EQ(upgrade.Backup(), (db_.Folder() / "test.versao-2.fdb").string());
    ConnectionSettings backup = db_.Settings();
    backup.database = upgrade.Backup();
    Attachment before = Attachment::Open(backup);
    EXPECT_EQ(Migrator(before, {}).Status().currentVersion, 2);
    before.Detach();
    // The whole folder is compared, so a working file left behind would fail the test as surely as
    // a missing backup.
    EXPECT_EQ(Names(), (std::vector<std::string>{"test.fdb", "test.versao-2.fdb"}));

    // The same lists offered to the upgraded file must find nothing more to do, which shows that
    // the run recorded what it applied.
    DatabaseUpgrade again(db_.Settings(), {kCreateA, kSeedA, kCreateB, kRecord}, {kReference});
    EXPECT_TRUE(again.UpToDate());
}

TEST_F(DatabaseUpgradeTest, AFailingUpgradeLeavesTheFileAsItWas) {
    try {
        DatabaseUpgrade(db_.Settings(), {kCreateA, kSeedA, kCreateB, kBroken}, {}).Run();
        // Reached only if Run returns normally. An exception of another type is not caught below
        // and fails the test too.
        FAIL() << "a broken migration was applied";
    } catch (const EMigrationError& e) {
        // The message must tell both which script failed and that the file is still at version 2.
        for (const char* part : {"0004_broken.sql", "ficou como estava (versão 2)"})
            EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << part << " not in: " << e.what();
    }
    EXPECT_EQ(Version(), 2);
    // The version alone would not prove the file untouched: kCreateB succeeded before kBroken
    // failed. The catalogue is asked for B in capitals because Firebird stores unquoted names that
    // way.
    EXPECT_EQ(db_.QueryValue("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = ?", {"B"}).AsInt64(), 0)
        << "a migration before the broken one reached the file";
    db_.CloseContext();
    EXPECT_EQ(Names(), std::vector<std::string>{"test.fdb"});
}

TEST_F(DatabaseUpgradeTest, TheCopyAKilledUpgradeLeftIsRemovedByTheNext) {
    // A process id above the kernel's highest: that process cannot be running.
    const std::string left = ".test.fdb.atualizando-99999999-abcdef";
    // The stream is a temporary, so the file is written and closed by the end of this statement,
    // before the upgrade looks at the folder.
    std::ofstream(db_.Folder() / left) << "metade";
    // Both scripts are already applied, so the leftover has to go even when there is no migration
    // to run.
    DatabaseUpgrade(db_.Settings(), {kCreateA, kSeedA}, {}).Run();
    EXPECT_EQ(Names(), std::vector<std::string>{"test.fdb"});
}

TEST_F(DatabaseUpgradeTest, NothingToDoLeavesNothingBeside) {
    DatabaseUpgrade upgrade(db_.Settings(), {kCreateA, kSeedA}, {});
    EXPECT_TRUE(upgrade.UpToDate());
    upgrade.Run();
    // An empty path is how a caller learns that no copy was kept.
    EXPECT_TRUE(upgrade.Backup().empty());
    EXPECT_EQ(Names(), std::vector<std::string>{"test.fdb"});
}

}  // namespace
}  // namespace pm

namespace pm {
namespace {

// A database of the time the company's flag held the PDF password: each company that protected
// its files keeps protecting them through its payroll parameters, in every competence of them,
// and the flag goes.
TEST(PdfPasswordUpgradeTest, TheCompanysFlagBecomesItsParameterOfEveryCompetence) {
    test::TestDatabase db;
    // The database as it was before the move; migrations after it are not the test's.
    db.Execute("delete from PM_SCHEMA_VERSION where VERSION >= 475");
    // The old column comes back with its check and a default of FALSE, so a company inserted
    // without naming it, such as company 4, counts as one that did not protect its files.
    db.Execute("alter table TEMPRESAS add BDSENHAPDFCOL varchar(5) default 'FALSE' not null");
    db.Execute("alter table TEMPRESAS add constraint CK_TEMPRESAS_SENHAPDFCOL check (BDSENHAPDFCOL in ('TRUE', 'FALSE'))");
    // Company 1 has parameters in two competences and both must end with 1. The first holds an
    // explicit 0, which must be overwritten, and another parameter set to TRUE, which must
    // survive; the second holds neither.
    db.Insert("TEMPRESAS", {{"BDCODEMP", 1}, {"BDSENHAPDFCOL", "TRUE"}});
    db.Insert("KPXF_BASE_TEMPPAR", {{"BDCODEMP", 1}, {"BDREFEMP", 202501}, {"BDSENHAARQEMP", 0}, {"BDCALCC13NAFNEMP", "TRUE"}});
    db.Insert("KPXF_BASE_TEMPPAR", {{"BDCODEMP", 1}, {"BDREFEMP", 202601}});
    // Company 2 has no parameters but two competences, 202403 and 202601. One row is expected, at
    // the earlier.
    db.Insert("TEMPRESAS", {{"BDCODEMP", 2}, {"BDSENHAPDFCOL", "TRUE"}});
    db.Insert("TEMPRESAS_REF", {{"BDCODEMP", 2}, {"BDREFEMP", 202403}});
    db.Insert("TEMPRESAS_REF", {{"BDCODEMP", 2}, {"BDREFEMP", 202601}});
    // Company 3 has neither parameters nor competences, and its row is expected at 190001.
    db.Insert("TEMPRESAS", {{"BDCODEMP", 3}, {"BDSENHAPDFCOL", "TRUE"}});
    db.Insert("TEMPRESAS", {{"BDCODEMP", 4}});
    db.Insert("KPXF_BASE_TEMPPAR", {{"BDCODEMP", 4}, {"BDREFEMP", 202501}});
    db.CloseContext();
    {
        Attachment attachment = Attachment::Open(db.Settings());
        std::vector<MigrationScript> scripts;
        // Stops at 476. With the records from 475 on deleted above, exactly two scripts are left
        // to run, which the assertion below counts.
        for (const MigrationScript& script : EmbeddedMigrations())
            if (script.version <= 476) scripts.push_back(script);
        ASSERT_EQ(Migrator(attachment, scripts).Upgrade().size(), 2u);
    }
    std::vector<std::string> linhas;
    Transaction t(db.Context().Connection(), DbContext::ReadOptions());
    // Nulls are read as -1 and '-', so a parameter never set stays distinct from a stored 0 or
    // FALSE: company 4 must still show -1.
    for (const DbRow& row : t.Query("select BDCODEMP, BDREFEMP, coalesce(BDSENHAARQEMP, -1), coalesce(BDCALCC13NAFNEMP, '-') "
                                    "from KPXF_BASE_TEMPPAR order by 1, 2")
                                .rows)
        linhas.push_back(row[0].AsString() + " " + row[1].AsString() + " " + row[2].AsString() + " " + row[3].AsString());
    EXPECT_EQ(linhas, (std::vector<std::string>{"1 202501 1 TRUE", "1 202601 1 -", "2 202403 1 -", "3 190001 1 -", "4 202501 -1 -"}))
        << "a company without parameters protects from its first competence; one that did not protect stays so";
    EXPECT_EQ(t.Query("select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'TEMPRESAS' and "
                      "RDB$FIELD_NAME = 'BDSENHAPDFCOL'")
                  .rows.size(),
              0u);
    t.Commit();
}


// Self-employed multiple-link entries stored before their columns took the entry screen's names
// keep every value under the new ones; an entry of company 0 becomes one for every company, and
// the calculation's procedure gives a company its own entries and those for every company.
TEST(SelfEmployedMultipleLinkUpgradeTest, StoredEntriesKeepTheirValuesUnderTheNewColumns) {
    // Starts empty so that the scripts below 570 build the old table themselves, with the column
    // names the entries are first stored under.
    test::TestDatabase db{test::TestDatabase::Content::Empty};
    std::vector<MigrationScript> antes;
    for (const MigrationScript& script : EmbeddedMigrations())
        if (script.version < 570) antes.push_back(script);
    {
        Attachment attachment = Attachment::Open(db.Settings());
        Migrator(attachment, antes).Upgrade();
    }
    // Stores an entry under the old column names. Only company 1 gets a linked company and
    // employee, so the other rows show that nulls stay null through the move.
    const auto entrada = [&](int empresa, int codigo, int inicial, int final, const char* base) {
        db.Insert("KPXF_BASE_TTERC_MVINC", {{"BDCODEMP", empresa},
                                            {"BDCODTER", 7},
                                            {"BDCODMV", codigo},
                                            {"BDREFINI", inicial},
                                            {"BDREFFIM", final},
                                            {"BDCODEMPVINC", empresa == 1 ? DbValue(2) : DbValue()},
                                            {"BDCODCOLVINC", empresa == 1 ? DbValue(21) : DbValue()},
                                            {"BDCNPJRESP", "11222333000181"},
                                            {"BDCATEGORIAESOCIAL", 101},
                                            {"BDBASEINSS", Currency::Parse(base)},
                                            {"BDVALORINSS", Currency::Parse("110,00")},
                                            {"BDBASEIRRF", Currency::Parse("900,00")}});
    };
    entrada(1, 1, 202601, 0, "1.000,00");
    entrada(2, 1, 202603, 202605, "2.000,00");  // the same code at another company
    entrada(0, 2, 202602, 202602, "3.000,00");
    db.CloseContext();
    {
        Attachment attachment = Attachment::Open(db.Settings());
        // The full list is given, but the scripts below 570 are already recorded. An empty result
        // would mean that nothing was moved, and the rest of the test would prove nothing.
        ASSERT_FALSE(Migrator(attachment, EmbeddedMigrations()).Upgrade().empty());
    }
    std::vector<std::string> linhas;
    Transaction t(db.Context().Connection(), DbContext::ReadOptions());
    const auto texto = [](const DbValue& v) { return v.IsNull() ? std::string("NULL") : v.AsString(); };
    for (const DbRow& row : t.Query("select BDIDEMP, BDCODEMP, BDCODMV, BDREFTERC, BDREFTERCFIM, BDBASEINSSNTER, BDVALORINSSNTER, "
                                    "BDBASEIRRFNTER, BDVALORIRRFNTER, BDCODEMPVINC, BDCODCOLVINC, BDCODTERVINC, BDCNPJRESP "
                                    "from KPXF_BASE_TTERC_MVINC order by BDIDEMP, BDCODMV")
                                .rows) {
        std::string linha;
        for (const DbValue& v : row) linha += (linha.empty() ? "" : " ") + texto(v);
        linhas.push_back(linha);
    }
    // The entry of company 0 comes first, with identifier 0 and a null company. The IRRF value was
    // never inserted and reads 0, while the links missing from the old rows read NULL.
    EXPECT_EQ(linhas, (std::vector<std::string>{"0 NULL 2 202602 202602 3000 110 900 0 NULL NULL NULL 11222333000181",
                                                 "1 1 1 202601 0 1000 110 900 0 2 21 NULL 11222333000181",
                                                 "2 2 1 202603 202605 2000 110 900 0 NULL NULL NULL 11222333000181"}));
    std::vector<std::string> bases;
    // Asks for company 1, contributor 7, competence 202602. The entry for every company covers
    // just that month, and company 1's runs from 202601 with an end of 0, which sets no limit.
    // Company 2's entry must not appear.
    for (const DbRow& row : t.Query("select BDBASEINSSNTER from SP_KPXF_BASE_TTERC_MVINC_CALC(1, 7, 202602)").rows)
        bases.push_back(row[0].AsString());
    EXPECT_EQ(bases, (std::vector<std::string>{"3000", "1000"})) << "every company's first, then the company's own";
    t.Commit();
    // The key is the company's identifier, the contributor and the code.
    EXPECT_THROW(db.Insert("KPXF_BASE_TTERC_MVINC", {{"BDIDEMP", 2}, {"BDCODEMP", 2}, {"BDCODTER", 7}, {"BDCODMV", 1},
                                                     {"BDREFTERC", 202601}}),
                 EDatabaseError);
}

}  // namespace
}  // namespace pm
