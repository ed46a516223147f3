/*
 * Checks how database files are opened, created and read, and how the connection settings are put
 * together. A file that cannot be used must give an EConnectionError that tells the cause, and a
 * creation must neither replace a file nor leave folders behind when it fails. The settings tests
 * hand ConnectionSettings::Load an environment and a home folder of their own, so the settings of
 * the machine that runs them play no part.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/core/Error.h"
#include "platform/db/Attachment.h"
#include "platform/db/ConnectionSettings.h"
#include "platform/db/DbContext.h"
#include "platform/db/EConnectionError.h"
#include "platform/db/Transaction.h"
#include "support/OtherProgram.h"
#include "support/TestDatabase.h"
#include "platform/db/DbRows.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

// Turns the outcome into text that a test can search: the message of the EConnectionError, or
// "opened" when there was none, which contains none of the expected texts. An exception of another
// type is not caught here and fails the test.
std::string OpenError(const std::string& database) {
    ConnectionSettings settings;
    settings.database = database;
    try {
        Attachment::Open(settings);
    } catch (const EConnectionError& e) {
        return e.what();
    }
    return "opened";
}

TEST(Connection, FilesThatAreNotUsableDatabasesGiveAClearMessage) {
    fs::path folder = test::MakeTempFolder();
    // One file has plenty of bytes but no database header, the other has no bytes at all; both
    // must give the same message.
    std::ofstream(folder / "texto.fdb") << std::string(20000, 'x');
    std::ofstream(folder / "vazio.fdb");
    test::TestDatabase readOnly;
    fs::permissions(readOnly.Path(), fs::perms::owner_read | fs::perms::group_read);
    struct Case {
        fs::path file;
        const char* expected;
    };
    const Case cases[] = {
        {folder / "nao_existe.fdb", "banco de dados não encontrado: "},
        {folder / "texto.fdb", "não é um banco de dados Firebird"},
        {folder / "vazio.fdb", "não é um banco de dados Firebird"},
        {folder, "é uma pasta"},
        {readOnly.Path(), "é somente leitura"},
    };
    for (const Case& c : cases) {
        std::string message = OpenError(c.file.string());
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.file << ": " << message;
        EXPECT_NE(message.find(c.file.string()), std::string::npos) << "the message names the file: " << message;
    }
    fs::remove_all(folder);
}

TEST(Connection, ADatabaseOpenInAnotherProgramIsReportedAsSuch) {
    test::TestDatabase db;
    test::ChildProcess other = test::StartOtherProgram({.database = db.Path(), .holdSeconds = 60}, {});
    // Waits until the other program says it is ready. Without this the two would race, and this
    // one might open the file first.
    ASSERT_EQ(other.ReadLine(), "ready") << other.Output();
    std::string message = OpenError(db.Path());
    EXPECT_NE(message.find("está aberto por outro programa"), std::string::npos) << message;
}

TEST(Connection, CreateNeverOverwritesAndMakesTheFolders) {
    test::TestDatabase existing;
    try {
        Attachment::Create(existing.Settings());
        FAIL() << "an existing database was overwritten";
    } catch (const EConnectionError& e) {
        EXPECT_NE(std::string(e.what()).find("já existe"), std::string::npos) << e.what();
    }
    fs::path folder = test::MakeTempFolder();
    ConnectionSettings settings;
    // Neither novo nor pasta exists yet, so Create has to make both.
    settings.database = (folder / "novo" / "pasta" / "x.fdb").string();
    // Detaches at once, so the file is no longer held open by this attachment when the checks go
    // on.
    Attachment::Create(settings).Detach();
    EXPECT_TRUE(fs::exists(settings.database));
    EXPECT_THROW(Attachment::Create(settings, {4096}), Error);
    fs::remove_all(folder);
}

TEST(Connection, AFailedCreateLeavesNoneOfTheFoldersItMade) {
    fs::path folder = test::MakeTempFolder();
    ConnectionSettings settings;
    // A name longer than any the file system takes: the engine refuses the file once the folders are made.
    settings.database = (folder / "nova" / "pasta" / (std::string(300, 'x') + ".fdb")).string();
    EXPECT_THROW(Attachment::Create(settings), EConnectionError);
    // Looking for the outermost folder is enough, as pasta would be inside it.
    EXPECT_FALSE(fs::exists(folder / "nova"));
    fs::remove_all(folder);
}

// The second field of /proc/self/statm is the resident memory in pages. With pages of 4096 bytes
// each counts as 4 kB, so 500 pages give 2000. The result is 0 when the file cannot be read.
long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Every request takes an object of the client's; one kept per failed attempt adds up in a program that
// retries, as a workstation does while the server is away.
TEST(Connection, FailedCreatesGiveBackWhatTheyTake) {
    fs::path folder = test::MakeTempFolder();
    ConnectionSettings settings;
    // 304 bytes is more than the 255 Linux file systems commonly allow in a name, so each attempt
    // fails, and the folder above exists already.
    settings.database = (folder / (std::string(300, 'x') + ".fdb")).string();
    auto attempts = [&](int count) {
        for (int i = 0; i < count; ++i) EXPECT_THROW(Attachment::Create(settings), EConnectionError);
    };
    // The first attempts let the memory that is taken once and then kept settle, so that the
    // growth measured afterwards comes from the 3000 that follow.
    attempts(300);
    const long before = ResidentKilobytes();
    attempts(3000);
    // One unreleased object per attempt comes to about 190 kB.
    EXPECT_LT(ResidentKilobytes() - before, 64);
    fs::remove_all(folder);
}

TEST(Connection, FileNamesOutsideAsciiAreCreatedAndOpened) {
    fs::path folder = test::MakeTempFolder();
    ConnectionSettings settings;
    // The folder and the file both have accents. The exists() check below looks for these same
    // bytes, so a file created under a name in another encoding would be missed.
    settings.database = (folder / "joão" / "ção.fdb").string();
    Attachment::Create(settings).Detach();
    EXPECT_TRUE(fs::exists(settings.database));
    Attachment attachment = Attachment::Open(settings);
    Transaction transaction(attachment, DbContext::ReadOptions());
    // RDB$DATABASE has exactly one row in a Firebird database, so the count shows that the
    // reopened file answers queries.
    EXPECT_EQ(transaction.Query("select count(*) from RDB$DATABASE").rows.at(0).at(0).AsInt64(), 1);
    // The transaction ends before the attachment it runs on is detached.
    transaction.Commit();
    attachment.Detach();
    fs::remove_all(folder);
}

TEST(Connection, AReadOnlyFileIsReadThroughACopyOfItsOwnRemovedAfterwards) {
    test::TestDatabase db;
    fs::permissions(db.Path(), fs::perms::owner_read | fs::perms::group_read);
    fs::path temporary = test::MakeTempFolder();
    // Sends temporary files to a folder that only this test uses, so whether it is empty tells
    // whether the copy is there.
    setenv("TMPDIR", temporary.c_str(), 1);
    Attachment attachment = Attachment::OpenForReading(db.Settings());
    // The settings go on naming the file that was asked for, not the copy being read.
    EXPECT_EQ(attachment.Settings().database, db.Path());
    Transaction transaction(attachment, DbContext::ReadOptions());
    EXPECT_GT(transaction.Query("select count(*) from PM_SCHEMA_VERSION").rows.at(0).at(0).AsInt64(), 0);
    transaction.Commit();
    EXPECT_FALSE(fs::is_empty(temporary));
    // The copy lasts as long as the attachment: it is there before this call and must be gone
    // after it.
    attachment.Detach();
    EXPECT_TRUE(fs::is_empty(temporary));
    // The variable holds for the whole process; left set, it would point later tests to a folder
    // removed on the next line.
    unsetenv("TMPDIR");
    fs::remove_all(temporary);
}

TEST(ConnectionSettings, TellsServerStringsFromFilePaths) {
    struct Case {
        const char* database;
        bool remote;
    };
    for (const Case& c : {Case{"/var/lib/paymodule/x.fdb", false}, Case{"dados/x.fdb", false},
                          Case{"servidor:/dados/x.fdb", true}, Case{"servidor/3051:/dados/x.fdb", true},
                          Case{"10.0.0.5:C:\\dados\\x.fdb", true}, Case{"C:\\dados\\x.fdb", false},
                          Case{"/dados/a:b.fdb", false}, Case{"inet://servidor/x.fdb", true}}) {
        ConnectionSettings settings;
        settings.database = c.database;
        EXPECT_EQ(settings.IsRemote(), c.remote) << c.database;
    }
}

// Runs Load against a map in place of the process's environment, so a test sets or removes a
// variable without touching the real ones.
class SettingsLoad : public testing::Test {
protected:
    ConnectionSettings Load(std::optional<std::string> database = {}) {
        return ConnectionSettings::Load(
            [&](std::string_view name) -> std::optional<std::string> {
                auto found = environment_.find(std::string(name));
                // An unset variable is reported as no value, which is not the same as an empty
                // one.
                if (found == environment_.end()) return std::nullopt;
                return found->second;
            },
            database);
    }
    // Puts the file where Load looks for it under HOME, replacing an earlier one. The permissions
    // are set last and replace the old bits, so they end up exactly as given whatever the umask;
    // without owner_write a later call could not write the file again.
    void WriteSettings(const std::string& json, fs::perms permissions) {
        fs::create_directories(home_ / ".config" / "paymodule");
        fs::path file = home_ / ".config" / "paymodule" / "settings.json";
        std::ofstream(file) << json;
        fs::permissions(file, permissions);
    }

    // Must stay declared before environment_, which takes its HOME from it.
    fs::path home_ = test::MakeTempFolder();
    std::map<std::string, std::string> environment_{{"HOME", home_.string()}};

    void TearDown() override { fs::remove_all(home_); }
};

TEST_F(SettingsLoad, DefaultsToTheUsersDataFolderAndSysdba) {
    ConnectionSettings settings = Load();
    EXPECT_EQ(settings.database, (home_ / ".local/share/paymodule/paymodule.fdb").string());
    EXPECT_EQ(settings.user, "SYSDBA");
    EXPECT_EQ(settings.lockTimeoutSeconds, 10);
    // Takes the place of .local/share under the home folder; paymodule/paymodule.fdb is still
    // added to it.
    environment_["XDG_DATA_HOME"] = "/dados";
    EXPECT_EQ(Load().database, "/dados/paymodule/paymodule.fdb");
}

TEST_F(SettingsLoad, FileThenEnvironmentThenCommandLine) {
    // The file holds a password, so it must be readable by its owner alone or Load would refuse
    // it.
    WriteSettings(R"({"database": {"path": "/arquivo.fdb", "user": "ANA", "password": "s3nha", "lock_timeout_seconds": 3}})",
                  fs::perms::owner_read | fs::perms::owner_write);
    ConnectionSettings fromFile = Load();
    EXPECT_EQ(fromFile.database, "/arquivo.fdb");
    EXPECT_EQ(fromFile.user, "ANA");
    EXPECT_EQ(fromFile.password, "s3nha");
    EXPECT_EQ(fromFile.lockTimeoutSeconds, 3);
    EXPECT_EQ(fromFile.Describe().find("s3nha"), std::string::npos) << "the password is never shown";

    // The file is still in place, so each variable has to win over a value the file also gives,
    // such as a timeout of 1 over its 3.
    environment_["PM_DB"] = "srv:/ambiente.fdb";
    environment_["PM_DB_USER"] = "BIA";
    environment_["PM_DB_PASSWORD"] = "outra";
    environment_["PM_DB_LOCK_TIMEOUT"] = "1";
    ConnectionSettings fromEnvironment = Load();
    EXPECT_EQ(fromEnvironment.database, "srv:/ambiente.fdb");
    EXPECT_EQ(fromEnvironment.user, "BIA");
    EXPECT_EQ(fromEnvironment.password, "outra");
    EXPECT_EQ(fromEnvironment.lockTimeoutSeconds, 1);
    // PM_DB is still set here, so the path passed as argument wins over the environment as well as
    // over the file.
    EXPECT_EQ(Load("/linha.fdb").database, "/linha.fdb");
}

TEST_F(SettingsLoad, BadSettingsAreRefusedWithTheirPlace) {
    struct Case {
        const char* what;
        std::string json;
        fs::perms permissions;
        std::map<std::string, std::string> environment;
        const char* expected;
    };
    const auto ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    // Each case has one fault, and the expected text points to its place or its remedy. "10s" has
    // to be refused whole, not read as 10.
    const Case cases[] = {
        {"password in a file others can read", R"({"database": {"password": "x"}})",
         ownerOnly | fs::perms::group_read | fs::perms::others_read, {}, "chmod 600"},
        {"malformed json", R"({"database": )", ownerOnly, {}, "settings.json inválido"},
        {"text where a number goes", R"({"database": {"lock_timeout_seconds": "dez"}})", ownerOnly, {}, "número inteiro"},
        {"timeout out of range", R"({"database": {"lock_timeout_seconds": 100000}})", ownerOnly, {}, "de 0 a 600"},
        {"bad timeout in the environment", "{}", ownerOnly, {{"PM_DB_LOCK_TIMEOUT", "10s"}}, "PM_DB_LOCK_TIMEOUT"},
    };
    for (const Case& c : cases) {
        WriteSettings(c.json, c.permissions);
        for (const auto& [name, value] : c.environment) environment_[name] = value;
        try {
            Load();
            // ADD_FAILURE() carries on where FAIL() would return, so the variables are still
            // removed below and the other cases still run.
            ADD_FAILURE() << c.what << " accepted";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << c.what << ": " << e.what();
        }
        // A bad variable left behind would make the Load() after the loop fail.
        for (const auto& [name, value] : c.environment) environment_.erase(name);
    }
    // Without a password the file may be readable by others.
    WriteSettings(R"({"database": {"path": "/x.fdb"}})", ownerOnly | fs::perms::others_read);
    EXPECT_EQ(Load().database, "/x.fdb");
}

}  // namespace
}  // namespace pm
