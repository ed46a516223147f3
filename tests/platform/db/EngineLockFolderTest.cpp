#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/core/Error.h"
#include "platform/db/ConnectionSettings.h"
#include "support/ClassicEngine.h"
#include "support/OtherProgram.h"
#include "support/TestDatabase.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

// In classic mode every process opens the file itself and keeps out of another's way only through the
// lock folder: a desktop session (XDG_RUNTIME_DIR set) and a scheduled job of the same account (none, a
// TMPDIR of its own) must find the same one, or both write the file unaware of each other. So must two
// processes given one folder by PM_ENGINE_LOCK_FOLDER, and the engine's files are then there.
TEST(EngineLockFolder, TwoProcessesOfOneAccountNeverWriteOneFileUnawareOfEachOther) {
    test::TestDatabase db;
    db.Insert("KPX_BASE_TMENSAGENS", {{"BDCODMEN", 1}, {"BDDESCMEN", "Aviso"}});
    db.CloseContext();
    const fs::path folder = db.Folder();
    for (const char* name : {"sessao", "runtime", "tmp-sessao", "agendado", "tmp-agendado", "travas"})
        fs::create_directory(folder / name);
    const fs::path chosen = folder / "escolhida";  // made by the first process that needs it
    struct Case {
        const char* where;
        std::string variable;  // an empty value is no choice: the account's folder
    };
    const Case cases[] = {{"the account's folder", "PM_ENGINE_LOCK_FOLDER="},
                          {"a folder chosen for both", "PM_ENGINE_LOCK_FOLDER=" + chosen.string()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const std::string engine = "FIREBIRD=" + test::ClassicEngineRoot().string();
        const std::vector<std::string> desktop{engine, c.variable, "HOME=" + (folder / "sessao").string(),
                                               "XDG_RUNTIME_DIR=" + (folder / "runtime").string(),
                                               "TMPDIR=" + (folder / "tmp-sessao").string()};
        const std::vector<std::string> scheduled{engine, c.variable, "HOME=" + (folder / "agendado").string(),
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
        db.CloseContext();  // no engine of other locks may have the file open beside the next ones
    }
    EXPECT_TRUE(fs::is_empty(folder / "travas")) << "FIREBIRD_LOCK of the environment was used";
    ASSERT_TRUE(fs::is_directory(chosen));
    EXPECT_FALSE(fs::is_empty(chosen)) << "the engine kept its locks elsewhere";
    EXPECT_EQ(fs::status(chosen).permissions() & fs::perms::all, fs::perms::owner_all);
}

// PM_ENGINE_LOCK_FOLDER of this process for as long as it lives; the engine has long read its own.
class ChosenLockFolder {
public:
    explicit ChosenLockFolder(const fs::path& folder) {
        if (const char* value = std::getenv(kName)) before_ = value;
        setenv(kName, folder.c_str(), 1);
    }
    ~ChosenLockFolder() {
        if (before_) setenv(kName, before_->c_str(), 1);
        else unsetenv(kName);
    }

private:
    static constexpr const char* kName = "PM_ENGINE_LOCK_FOLDER";
    std::optional<std::string> before_;
};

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
        ChosenLockFolder chosen(c.folder);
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
