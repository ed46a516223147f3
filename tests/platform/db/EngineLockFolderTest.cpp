#include <gtest/gtest.h>

#include <filesystem>

#include "support/ClassicEngine.h"
#include "support/OtherProgram.h"
#include "support/TestDatabase.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

// In classic mode every process opens the file itself and keeps out of another's way only through the
// lock folder: a desktop session (XDG_RUNTIME_DIR set) and a scheduled job of the same account (none, a
// TMPDIR of its own) must find the same one, or both write the file unaware of each other.
TEST(EngineLockFolder, TwoProcessesOfOneAccountNeverWriteOneFileUnawareOfEachOther) {
    test::TestDatabase db;
    db.Insert("KPX_BASE_TMENSAGENS", {{"BDCODMEN", 1}, {"BDDESCMEN", "Aviso"}});
    db.CloseContext();
    const fs::path folder = db.Folder();
    for (const char* name : {"sessao", "runtime", "tmp-sessao", "agendado", "tmp-agendado", "travas"})
        fs::create_directory(folder / name);
    const std::string engine = "FIREBIRD=" + test::ClassicEngineRoot().string();
    const std::vector<std::string> desktop{engine, "HOME=" + (folder / "sessao").string(),
                                           "XDG_RUNTIME_DIR=" + (folder / "runtime").string(),
                                           "TMPDIR=" + (folder / "tmp-sessao").string()};
    const std::vector<std::string> scheduled{engine, "HOME=" + (folder / "agendado").string(),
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
}

}  // namespace
}  // namespace pm
