#include "platform/core/WholeFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/core/Error.h"
#include "platform/core/FileWriteBatch.h"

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

}  // namespace
}  // namespace
}  // namespace pm
