#include "platform/core/WholeFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/core/Error.h"
#include "platform/core/FileWriteBatch.h"
#include "support/ChildProcess.h"

namespace pm {
namespace local_platform_core_WholeFileTest {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

mode_t Mode(const fs::path& file) {
    struct stat info {};
    stat(file.c_str(), &info);
    return info.st_mode & 0777;
}

fs::path NewFolder() {
    std::string name = (fs::temp_directory_path() / "pm-whole-XXXXXX").string();
    return mkdtemp(name.data());
}

class WholeFileTest : public ::testing::Test {
protected:
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder = NewFolder();
};

TEST_F(WholeFileTest, TheNewFileTakesThePlaceOfTheEarlierOneWithTheUsualPermissions) {
    const fs::path file = folder / "recibo.pdf";
    WriteWholeFile(file, std::string_view("primeiro"));
    WriteWholeFile(file, std::string_view("segundo, mais longo"));
    EXPECT_EQ(Read(file), "segundo, mais longo");
    EXPECT_EQ(Names(folder), std::vector<std::string>{"recibo.pdf"}) << "no temporary file is left";
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(Mode(file), 0666 & ~mask) << "as any file the program creates, not the owner's alone";
    WriteWholeFile(folder / "chave", std::string_view("segredo"), FileAccess::OwnerOnly);
    EXPECT_EQ(Mode(folder / "chave"), 0600u);
}

TEST_F(WholeFileTest, AWriterThatFailsLeavesTheEarlierFileAndNamesTheFinalOne) {
    const fs::path file = folder / "recibo.pdf";
    WriteWholeFile(file, std::string_view("o bom"));
    try {
        WriteWholeFile(file, [](const fs::path& partial) {
            std::ofstream(partial) << "metade";
            throw Error("Não foi possível gravar o arquivo " + partial.string() + ": disco cheio.");
        });
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), "Não foi possível gravar o arquivo " + file.string() + ": disco cheio.");
    }
    EXPECT_EQ(Read(file), "o bom");
    EXPECT_EQ(Names(folder), std::vector<std::string>{"recibo.pdf"});

    const fs::path missing = folder / "sem-pasta" / "x.pdf";
    try {
        WriteWholeFile(missing, std::string_view("x"));
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find(missing.string()), std::string::npos) << e.what();
    }
}

// A run's many files inside a batch: each whole under its name as it is written, the batch (the
// outermost of nested ones) flushing them at its end and telling when a folder cannot be flushed.
TEST_F(WholeFileTest, TheFilesOfABatchAreWholeAsWrittenAndTheBatchTellsAFolderItCannotFlush) {
    fs::create_directory(folder / "a");
    fs::create_directory(folder / "b");
    // held by no writer: a killed one's, which the batch's first write into the folder removes
    std::ofstream(folder / "b" / ".pm-morto1.part") << "metade";
    {
        FileWriteBatch lote;
        EXPECT_EQ(FileWriteBatch::Current(), &lote);
        {
            FileWriteBatch interno;
            EXPECT_EQ(FileWriteBatch::Current(), &lote) << "the outermost batch takes the files";
            WriteWholeFile(folder / "a" / "1.pdf", std::string_view("um"));
            interno.Finish();
        }
        WriteWholeFile(folder / "b" / "2.pdf", std::string_view("dois"));
        EXPECT_EQ(Read(folder / "a" / "1.pdf"), "um");
        EXPECT_EQ(Names(folder / "b"), std::vector<std::string>{"2.pdf"}) << "no temporary file is left";
        lote.Finish();
    }
    EXPECT_EQ(FileWriteBatch::Current(), nullptr);

    FileWriteBatch lote;
    WriteWholeFile(folder / "b" / "3.pdf", std::string_view("três"));
    fs::remove_all(folder / "b");
    try {
        lote.Finish();
        ADD_FAILURE() << "a folder gone before its flush was not told";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find((folder / "b").string()), std::string::npos) << e.what();
    }
}

// The child of the leftovers' test: writes PM_WHOLE_FILE_CHILD (its own name as content), its write
// waiting inside for as long as its parent keeps the gate file.
constexpr const char* kChildFile = "PM_WHOLE_FILE_CHILD";

TEST(WholeFileChild, WritesItsFile) {
    const char* file = std::getenv(kChildFile);
    if (file == nullptr) GTEST_SKIP() << "the child of the leftovers' test";
    WriteWholeFile(file, std::string_view(file));
}

test::ChildProcess Writer(const fs::path& file, const fs::path& gate) {
    std::ofstream(gate) << "";
    return test::ChildProcess(fs::read_symlink("/proc/self/exe").string(), {"--gtest_filter=WholeFileChild.*"},
                              {{std::string(kChildFile) + "=" + file.string(), "PM_TEST_PAUSA_ARQUIVO_INTEIRO=" + gate.string()}});
}

// The temporary files in `folder`.
std::vector<std::string> Partials(const fs::path& folder) {
    std::vector<std::string> partials;
    for (const std::string& name : Names(folder))
        if (name.starts_with(".pm-") && name.ends_with(".part")) partials.push_back(name);
    return partials;
}

// Waits until `writer`'s temporary file is in `folder`, one not among `others`: its name (empty when
// `writer` ended first).
std::string WaitForPartial(const fs::path& folder, test::ChildProcess& writer, const std::vector<std::string>& others = {}) {
    for (;;) {
        for (const std::string& name : Partials(folder))
            if (std::find(others.begin(), others.end(), name) == others.end()) return name;
        if (writer.EndsWithin(std::chrono::milliseconds(5))) return {};
    }
}

// A writer killed in the middle of its write (kill -9) leaves its temporary file: the next write into
// the folder removes it, and never the file of a writer still writing, however old; the two live
// writes of one folder both end whole. Files of other names stay.
TEST_F(WholeFileTest, AWriteRemovesTheTemporaryFilesOfKilledWritersAndKeepsThoseOfLiveOnes) {
    const fs::path gate = NewFolder() / "espera";
    {
        test::ChildProcess killed = Writer(folder / "morto.pdf", gate);
        ASSERT_FALSE(WaitForPartial(folder, killed).empty()) << killed.Output();
        killed.Kill(SIGKILL);
        killed.Wait();
    }
    std::ofstream(folder / "relatorio.part") << "do usuário";
    std::ofstream(folder / ".pm-rascunho-do-usuario.part") << "do usuário";
    const std::vector<std::string> left = Partials(folder);
    ASSERT_EQ(left.size(), 2u) << "the killed writer's and the user's";

    test::ChildProcess live = Writer(folder / "vivo.pdf", gate);
    const std::string livePartial = WaitForPartial(folder, live, left);
    ASSERT_FALSE(livePartial.empty()) << live.Output();
    WriteWholeFile(folder / "novo.pdf", std::string_view("novo"));
    EXPECT_TRUE(fs::exists(folder / livePartial)) << "the live writer's file was removed";
    fs::remove(gate);
    EXPECT_EQ(live.Wait(), 0) << live.Output();
    EXPECT_EQ(Read(folder / "vivo.pdf"), (folder / "vivo.pdf").string());
    EXPECT_EQ(Read(folder / "novo.pdf"), "novo");
    EXPECT_EQ(Names(folder),
              (std::vector<std::string>{".pm-rascunho-do-usuario.part", "novo.pdf", "relatorio.part", "vivo.pdf"}))
        << "the killed writer's file removed, its final name never made";
    fs::remove_all(gate.parent_path());
}

}  // namespace
}  // namespace
}  // namespace pm
