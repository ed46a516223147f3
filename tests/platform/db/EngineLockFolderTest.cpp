#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Error.h"
#include "platform/db/ConnectionSettings.h"
#include "support/ClassicEngine.h"
#include "support/OtherProgram.h"
#include "support/TestDatabase.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

// The environment of this process, changed for as long as it lives (nullopt: the name unset); the
// engine has long read its own.
class ScopedEnvironment {
public:
    using Entries = std::vector<std::pair<std::string, std::optional<std::string>>>;
    explicit ScopedEnvironment(const Entries& entries) {
        for (const auto& [name, value] : entries) {
            const char* before = std::getenv(name.c_str());
            before_.emplace_back(name, before ? std::optional<std::string>(before) : std::nullopt);
            Set(name, value);
        }
    }
    ~ScopedEnvironment() {
        for (auto entry = before_.rbegin(); entry != before_.rend(); ++entry) Set(entry->first, entry->second);
    }

private:
    static void Set(const std::string& name, const std::optional<std::string>& value) {
        if (value) setenv(name.c_str(), value->c_str(), 1);
        else unsetenv(name.c_str());
    }
    Entries before_;
};

// In classic mode every process opens the file itself and keeps out of another's way only through the
// lock folder: two processes given one folder by PM_ENGINE_LOCK_FOLDER, whatever else their
// environments say (a desktop session's XDG_RUNTIME_DIR, a scheduled job's TMPDIR and FIREBIRD_LOCK),
// exclude each other, and the engine's files are then there.
TEST(EngineLockFolder, TwoProcessesOfOneAccountNeverWriteOneFileUnawareOfEachOther) {
    test::TestDatabase db;
    db.Insert("KPX_BASE_TMENSAGENS", {{"BDCODMEN", 1}, {"BDDESCMEN", "Aviso"}});
    db.CloseContext();
    const fs::path folder = db.Folder();
    for (const char* name : {"sessao", "runtime", "tmp-sessao", "agendado", "tmp-agendado", "travas"})
        fs::create_directory(folder / name);
    const fs::path chosen = folder / "escolhida";  // made by the first process that needs it
    const std::string engine = "FIREBIRD=" + test::ClassicEngineRoot().string();
    const std::string variable = "PM_ENGINE_LOCK_FOLDER=" + chosen.string();
    const std::vector<std::string> desktop{engine, variable, "HOME=" + (folder / "sessao").string(),
                                           "XDG_RUNTIME_DIR=" + (folder / "runtime").string(),
                                           "TMPDIR=" + (folder / "tmp-sessao").string()};
    const std::vector<std::string> scheduled{engine, variable, "HOME=" + (folder / "agendado").string(),
                                             "TMPDIR=" + (folder / "tmp-agendado").string(),
                                             "FIREBIRD_LOCK=" + (folder / "travas").string()};

    test::ChildProcess holding = test::StartOtherProgram(
        {.database = db.Path(), .sql = "update KPX_BASE_TMENSAGENS set BDDESCMEN = 'sessão' where BDCODMEN = 1",
         .holdSeconds = 60},
        desktop);
    ASSERT_EQ(holding.ReadLine(), "ready") << holding.Output();
    test::ChildProcess writing = test::StartOtherProgram(
        {.database = db.Path(), .sql = "update KPX_BASE_TMENSAGENS set BDDESCMEN = 'agendado' where BDCODMEN = 1",
         .lockTimeoutSeconds = 1},
        scheduled);
    const std::string outcome = writing.ReadLine();
    EXPECT_TRUE(outcome.starts_with("refused: ")) << "the second process wrote beside the first: " << outcome;
    writing.Wait();
    holding.CloseInput();
    holding.Wait();
    EXPECT_EQ(db.QueryValue("select BDDESCMEN from KPX_BASE_TMENSAGENS where BDCODMEN = 1").AsString(), "Aviso");
    EXPECT_TRUE(fs::is_empty(folder / "travas")) << "FIREBIRD_LOCK of the environment was used";
    ASSERT_TRUE(fs::is_directory(chosen));
    EXPECT_FALSE(fs::is_empty(chosen)) << "the engine kept its locks elsewhere";
    EXPECT_EQ(fs::status(chosen).permissions() & fs::perms::all, fs::perms::owner_all);
}

// With no folder chosen (unset, or an empty value) a desktop session and a scheduled job of the same
// account must find one folder, the account's, or both write one file unaware of each other. Resolved
// here rather than by opening the engine there: that folder is every process's of the account, and
// any of them may be holding it.
TEST(EngineLockFolder, WithNoFolderChosenEveryProcessOfTheAccountFindsTheAccountsOwn) {
    const fs::path folder = test::MakeTempFolder();
    struct Case {
        const char* who;
        ScopedEnvironment::Entries environment;
    };
    const Case cases[] = {
        {"a desktop session",
         {{"PM_ENGINE_LOCK_FOLDER", ""},
          {"HOME", (folder / "sessao").string()},
          {"XDG_RUNTIME_DIR", (folder / "runtime").string()},
          {"TMPDIR", (folder / "tmp-sessao").string()}}},
        {"a scheduled job",
         {{"PM_ENGINE_LOCK_FOLDER", std::nullopt},
          {"HOME", (folder / "agendado").string()},
          {"XDG_RUNTIME_DIR", std::nullopt},
          {"TMPDIR", (folder / "tmp-agendado").string()},
          {"FIREBIRD_LOCK", (folder / "travas").string()}}},
    };
    const std::string accounts = "/tmp/paymodule-firebird-" + std::to_string(geteuid());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        ScopedEnvironment environment(c.environment);
        EXPECT_EQ(ConnectionSettings::EngineLockFolder(), accounts);
    }
    struct stat info {};
    ASSERT_EQ(lstat(accounts.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_uid, geteuid());
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(fs::is_empty(folder)) << "a folder of the environment was made or used";
    fs::remove_all(folder);
}

// Anyone who can plant, enter or hold the folder could stand in the engine's way or read what it
// keeps there: a folder that is not this account's own, closed to others, is refused, never used.
TEST(EngineLockFolder, AChosenFolderThatIsNotTheAccountsOwnIsRefused) {
    const fs::path folder = test::MakeTempFolder();
    const fs::path own = folder / "propria";
    fs::create_directory(own);
    fs::permissions(own, fs::perms::owner_all);
    constexpr fs::perms kOpen = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec;
    const fs::path opened = folder / "aberta", linked = folder / "link";
    fs::create_directory(opened);
    fs::permissions(opened, kOpen);
    fs::create_directory_symlink(own, linked);
    // Another account's folder, closed to all but it: one of our own given away, or the root's.
    fs::path other = "/";
    if (geteuid() == 0) {
        other = folder / "de-outro";
        fs::create_directory(other);
        fs::permissions(other, fs::perms::owner_all);
        ASSERT_EQ(chown(other.c_str(), 1, getgid()), 0);
    }
    struct Case {
        fs::path folder;
        const char* told;
    };
    const Case cases[] = {
        {opened, "está aberta a outros usuários; restrinja-a ao dono (chmod 700)"},
        {linked, "não é uma pasta deste usuário"},
        {other, "não é uma pasta deste usuário"},
        {folder / "sem-pasta" / "travas", "não existe e não pôde ser criada"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.string());
        ScopedEnvironment chosen({{"PM_ENGINE_LOCK_FOLDER", c.folder.string()}});
        try {
            ConnectionSettings::EngineLockFolder();
            ADD_FAILURE() << "used";
        } catch (const Error& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("a pasta de travas do banco de dados " + c.folder.string() + " (PM_ENGINE_LOCK_FOLDER)"),
                      std::string::npos)
                << message;
            EXPECT_NE(message.find(c.told), std::string::npos) << message;
        }
    }
    EXPECT_EQ(fs::status(opened).permissions() & fs::perms::all, kOpen) << "a chosen folder's rights are its owner's to change";
    EXPECT_TRUE(fs::is_empty(own));
    fs::remove_all(folder);
}

}  // namespace
}  // namespace pm
