#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/cli/CliRun.h"
#include "platform/db/Attachment.h"
#include "platform/db/DatabaseCreation.h"
#include "platform/db/DbContext.h"
#include "platform/db/EmbeddedMigrations.h"
#include "platform/db/MigrationScript.h"
#include "platform/db/Migrator.h"
#include "platform/db/ReferenceData.h"
#include "platform/db/Transaction.h"
#include "support/TestDatabase.h"
#include "support/TestEngineLock.h"
#include "platform/db/DbRows.h"

namespace pm {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// Moments to kill a command at, as parts of the time a whole run of it took on this machine: from its
// first steps to its last.
const double kKillAt[] = {0.05, 0.2, 0.4, 0.6, 0.8, 0.95};

// What the next person finds at the path after a command was killed.
struct Found {
    bool exists = false;
    int version = 0;
    size_t referenceDataPending = 0;
    bool rowKept = false;  // the row the file had before the command
};

Found Inspect(const fs::path& file) {
    Found found;
    found.exists = fs::exists(file);
    if (!found.exists) return found;
    ConnectionSettings settings;
    settings.database = file.string();
    Attachment attachment = Attachment::Open(settings);  // throws when it is not a usable database
    found.version = Migrator(attachment, EmbeddedMigrations()).Status().currentVersion;
    found.referenceDataPending = PendingReferenceData(attachment, EmbeddedSeed()).size();
    Transaction transaction(attachment, DbContext::ReadOptions());
    found.rowKept = !transaction.Query("select 1 from KPX_BASE_TMENSAGENS where BDCODMEN = ?", {7}).rows.empty();
    transaction.Commit();
    return found;
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Kills the command after `delay` (SIGKILL: nothing of it runs on) unless it ended before. No one else
// has its file open meanwhile: its engine's locks are its own, so a kill inside the engine holds up no one.
void RunAndKill(const std::vector<std::string>& arguments, const fs::path& home, milliseconds delay) {
    test::ChildProcess command = test::StartCli(arguments, home, {.environment = {test::SeparateEngineLock()}});
    if (!command.EndsWithin(delay)) command.Kill(SIGKILL);
    command.Wait();
}

// The delays of kKillAt for a command that took `whole` uninterrupted.
std::vector<milliseconds> Delays(milliseconds whole) {
    std::vector<milliseconds> delays;
    for (double part : kKillAt) delays.push_back(milliseconds(static_cast<long>(whole.count() * part)));
    return delays;
}

milliseconds TimedRun(const std::vector<std::string>& arguments, const fs::path& home) {
    const auto start = std::chrono::steady_clock::now();
    test::CliRun run = test::RunCli(arguments, home);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - start);
}

const int kNewest = EmbeddedMigrations().back().version;

TEST(CliInterruption, AKilledCreateLeavesNoFileOrAWholeDatabase) {
    const fs::path home = test::MakeTempFolder();
    const milliseconds whole = TimedRun({"db", "create", "--seed", (home / "inteiro.fdb").string()}, home);
    EXPECT_EQ(Inspect(home / "inteiro.fdb").version, kNewest);
    fs::remove_all(home);
    for (milliseconds delay : Delays(whole)) {
        SCOPED_TRACE("killed after " + std::to_string(delay.count()) + " of " + std::to_string(whole.count()) + " ms");
        const fs::path folder = test::MakeTempFolder();
        const fs::path file = folder / "novo" / "x.fdb";
        RunAndKill({"db", "create", "--seed", file.string()}, folder, delay);
        const Found found = Inspect(file);
        if (found.exists) {
            EXPECT_EQ(found.version, kNewest) << "a file that is not a whole database";
            EXPECT_EQ(found.referenceDataPending, 0u) << "a database without its statutory tables";
        } else {
            // Nothing is in the way of the next creation, which clears what the killed one left.
            test::CliRun again = test::RunCli({"db", "create", "--seed", file.string()}, folder);
            EXPECT_EQ(again.exitCode, 0) << again.output;
            EXPECT_EQ(Names(file.parent_path()), std::vector<std::string>{"x.fdb"});
        }
        fs::remove_all(folder);
    }
}

TEST(CliInterruption, AKilledUpgradeLeavesTheOldVersionOrAWholeDatabase) {
    // A database some migrations behind, with a row of its own and without the record of reference data.
    const std::vector<MigrationScript> older(EmbeddedMigrations().begin(), EmbeddedMigrations().end() - 12);
    const int old = older.back().version;
    const fs::path base = test::MakeTempFolder() / "antigo.fdb";
    {
        ConnectionSettings settings;
        settings.database = base.string();
        CreateDatabase(settings, [&](Attachment& attachment) {
            Migrator(attachment, older).Upgrade();
            Transaction transaction(attachment);
            transaction.Execute("insert into KPX_BASE_TMENSAGENS (BDCODMEN, BDDESCMEN) values (?, ?)", {7, "Aviso"});
            transaction.Commit();
        }).Detach();
    }
    const fs::path copy = base.parent_path() / "inteiro.fdb";
    fs::copy_file(base, copy);
    const milliseconds whole = TimedRun({"db", "upgrade", copy.string()}, base.parent_path());
    for (milliseconds delay : Delays(whole)) {
        SCOPED_TRACE("killed after " + std::to_string(delay.count()) + " of " + std::to_string(whole.count()) + " ms");
        const fs::path folder = test::MakeTempFolder();
        const fs::path file = folder / "x.fdb";
        fs::copy_file(base, file);
        RunAndKill({"db", "upgrade", file.string()}, folder, delay);
        const Found found = Inspect(file);
        ASSERT_TRUE(found.exists);
        EXPECT_TRUE(found.rowKept);
        EXPECT_TRUE(found.version == old || (found.version == kNewest && found.referenceDataPending == 0))
            << "a half-upgraded database at version " << found.version;
        if (found.version != kNewest) {
            test::CliRun again = test::RunCli({"db", "upgrade", file.string()}, folder);
            EXPECT_EQ(again.exitCode, 0) << again.output;
            EXPECT_EQ(Inspect(file).version, kNewest);
        }
        fs::remove_all(folder);
    }
    fs::remove_all(base.parent_path());
}

TEST(CliInterruption, TwoDemoDataRunsAtOnceOnANewFileMakeOneDatabaseAndSaySo) {
    const fs::path folder = test::MakeTempFolder();
    const std::string file = (folder / "demo.fdb").string();
    const std::vector<std::string> arguments{"demo-data", "--db", file, "--employees", "5", "--competence", "03/2026"};
    test::ChildProcess first = test::StartCli(arguments, folder);
    test::ChildProcess second = test::StartCli(arguments, folder);
    const int firstExit = first.Wait();
    const int secondExit = second.Wait();
    EXPECT_EQ((firstExit == 0) + (secondExit == 0), 1) << first.Output() << "\n" << second.Output();
    const std::string refused = firstExit == 0 ? second.Output() : first.Output();
    EXPECT_NE(refused.find("foi criado por outro programa enquanto este o criava"), std::string::npos) << refused;
    EXPECT_EQ(refused.find("I/O error"), std::string::npos) << "the engine's own text: " << refused;
    EXPECT_EQ(Names(folder), std::vector<std::string>{"demo.fdb"});
    fs::remove_all(folder);
}

}  // namespace
}  // namespace pm
