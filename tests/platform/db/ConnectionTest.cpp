#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/core/Errors.h"
#include "platform/db/Attachment.h"
#include "platform/db/ConnectionSettings.h"
#include "platform/db/DbErrors.h"
#include "support/TestDatabase.h"

extern char** environ;

namespace pm {
namespace {

namespace fs = std::filesystem;

// Started with PM_TEST_HOLD_DATABASE, this test binary is "another program": it keeps that database
// open, says "ready" and waits until its input is closed.
const bool kIsHolder = [] {
    const char* path = std::getenv("PM_TEST_HOLD_DATABASE");
    if (!path) return false;
    ConnectionSettings settings;
    settings.database = path;
    Attachment attachment = Attachment::Open(settings);
    std::puts("ready");
    std::fflush(stdout);
    char c;
    while (read(STDIN_FILENO, &c, 1) > 0) {
    }
    attachment.Detach();
    _exit(0);
}();

class OtherProgram {
public:
    explicit OtherProgram(const std::string& database) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<std::string> variables{"PM_TEST_HOLD_DATABASE=" + database};
        for (char** e = environ; *e; ++e) variables.emplace_back(*e);
        std::vector<char*> env;
        for (auto& v : variables) env.push_back(v.data());
        env.push_back(nullptr);
        char program[] = "/proc/self/exe";
        char* argv[] = {program, nullptr};
        if (posix_spawn(&pid_, program, &actions, nullptr, argv, env.data()) != 0) throw std::runtime_error("spawn");
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        input_ = in[1];
        output_ = out[0];
    }
    ~OtherProgram() {
        close(input_);
        close(output_);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    // The other program's first line: "ready" once it holds the database.
    std::string FirstLine() {
        std::string line;
        char c;
        while (read(output_, &c, 1) == 1 && c != '\n') line += c;
        return line;
    }

private:
    pid_t pid_ = 0;
    int input_ = -1;
    int output_ = -1;
};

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
    std::ofstream(folder / "texto.fdb") << std::string(20000, 'x');
    std::ofstream(folder / "vazio.fdb");
    struct Case {
        fs::path file;
        const char* expected;
    };
    const Case cases[] = {
        {folder / "nao_existe.fdb", "banco de dados não encontrado: "},
        {folder / "texto.fdb", "não é um banco de dados Firebird"},
        {folder / "vazio.fdb", "não é um banco de dados Firebird"},
        {folder, "é uma pasta"},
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
    OtherProgram other(db.Path());
    ASSERT_EQ(other.FirstLine(), "ready");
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
    settings.database = (folder / "novo" / "pasta" / "x.fdb").string();
    Attachment::Create(settings).Detach();
    EXPECT_TRUE(fs::exists(settings.database));
    EXPECT_THROW(Attachment::Create(settings, {4096}), Error);
    fs::remove_all(folder);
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

class SettingsLoad : public testing::Test {
protected:
    ConnectionSettings Load(std::optional<std::string> database = {}) {
        return ConnectionSettings::Load(
            [&](std::string_view name) -> std::optional<std::string> {
                auto found = environment_.find(std::string(name));
                if (found == environment_.end()) return std::nullopt;
                return found->second;
            },
            database);
    }
    void WriteSettings(const std::string& json, fs::perms permissions) {
        fs::create_directories(home_ / ".config" / "paymodule");
        fs::path file = home_ / ".config" / "paymodule" / "settings.json";
        std::ofstream(file) << json;
        fs::permissions(file, permissions);
    }

    fs::path home_ = test::MakeTempFolder();
    std::map<std::string, std::string> environment_{{"HOME", home_.string()}};

    void TearDown() override { fs::remove_all(home_); }
};

TEST_F(SettingsLoad, DefaultsToTheUsersDataFolderAndSysdba) {
    ConnectionSettings settings = Load();
    EXPECT_EQ(settings.database, (home_ / ".local/share/paymodule/paymodule.fdb").string());
    EXPECT_EQ(settings.user, "SYSDBA");
    EXPECT_EQ(settings.lockTimeoutSeconds, 10);
    environment_["XDG_DATA_HOME"] = "/dados";
    EXPECT_EQ(Load().database, "/dados/paymodule/paymodule.fdb");
}

TEST_F(SettingsLoad, FileThenEnvironmentThenCommandLine) {
    WriteSettings(R"({"database": {"path": "/arquivo.fdb", "user": "ANA", "password": "s3nha", "lock_timeout_seconds": 3}})",
                  fs::perms::owner_read | fs::perms::owner_write);
    ConnectionSettings fromFile = Load();
    EXPECT_EQ(fromFile.database, "/arquivo.fdb");
    EXPECT_EQ(fromFile.user, "ANA");
    EXPECT_EQ(fromFile.password, "s3nha");
    EXPECT_EQ(fromFile.lockTimeoutSeconds, 3);
    EXPECT_EQ(fromFile.Describe().find("s3nha"), std::string::npos) << "the password is never shown";

    environment_["PM_DB"] = "srv:/ambiente.fdb";
    environment_["PM_DB_USER"] = "BIA";
    environment_["PM_DB_PASSWORD"] = "outra";
    environment_["PM_DB_LOCK_TIMEOUT"] = "1";
    ConnectionSettings fromEnvironment = Load();
    EXPECT_EQ(fromEnvironment.database, "srv:/ambiente.fdb");
    EXPECT_EQ(fromEnvironment.user, "BIA");
    EXPECT_EQ(fromEnvironment.password, "outra");
    EXPECT_EQ(fromEnvironment.lockTimeoutSeconds, 1);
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
            ADD_FAILURE() << c.what << " accepted";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << c.what << ": " << e.what();
        }
        for (const auto& [name, value] : c.environment) environment_.erase(name);
    }
    // Without a password the file may be readable by others.
    WriteSettings(R"({"database": {"path": "/x.fdb"}})", ownerOnly | fs::perms::others_read);
    EXPECT_EQ(Load().database, "/x.fdb");
}

}  // namespace
}  // namespace pm
