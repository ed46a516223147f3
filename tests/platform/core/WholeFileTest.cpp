#include "platform/core/WholeFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/core/Error.h"

namespace pm {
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

}  // namespace
}  // namespace pm
