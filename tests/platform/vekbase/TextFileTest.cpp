#include "platform/vekbase/TextFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/vekbase/ETextFileLimit.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "pm-texto-XXXXXX").string();
        root_ = mkdtemp(name.data());
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path Write(const std::string& name, const std::string& content) {
        const fs::path file = root_ / name;
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }

    fs::path root_;
};

// A file within its import's limits is read whole as before; one over them is refused by name and
// limit. The limits are 20 bytes and 3 lines.
TEST_F(TextFileTest, AFileOverItsLimitsIsRefusedByNameAndLimit) {
    struct Caso {
        const char* conteudo;
        const char* recusa;  // the limit passed, or nullptr when read
        const char* lido;
    } casos[] = {
        {"a;b\nc;d\ne;f\n", nullptr, "a;b\nc;d\ne;f\n"},                  // 3 lines ended, 12 bytes
        {"a;b\nc;d\ne;f", nullptr, "a;b\nc;d\ne;f"},                      // 3 lines, the last without its end
        {"\xEF\xBB\xBF" "a;b\n", nullptr, "a;b\n"},                         // the byte-order mark dropped
        {"12345678901234567890", nullptr, "12345678901234567890"},        // 20 bytes: at the limit
        {"123456789012345678901", "20 bytes", nullptr},                   // 21 bytes
        {"a\nb\nc\nd", "3 linhas", nullptr},                              // a 4th line without its end
        {"a\nb\nc\n\n", "3 linhas", nullptr},                             // a 4th, blank, line
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.conteudo);
        const fs::path file = Write("dados.csv", c.conteudo);
        if (c.recusa == nullptr) {
            EXPECT_EQ(ReadTextFile(file, {20, 3}), c.lido);
            continue;
        }
        try {
            ReadTextFile(file, {20, 3});
            ADD_FAILURE() << "read";
        } catch (const ETextFileLimit& e) {
            EXPECT_EQ(e.File(), file);
            EXPECT_EQ(e.Limit(), c.recusa);
            EXPECT_EQ(std::string(e.what()), "O arquivo " + file.string() + " excede o limite de " + c.recusa);
        }
    }
}

// Whole megabytes are told as such; a file growing past the limit after its size was checked (no
// plain file: a pipe) is stopped as it is read.
TEST_F(TextFileTest, TheLimitIsCheckedAsTheFileIsReadAndToldInMegabytes) {
    const fs::path grande = Write("grande.csv", std::string((1u << 20) + 1, 'x'));
    try {
        ReadTextFile(grande, {1u << 20, 10});
        ADD_FAILURE() << "read";
    } catch (const ETextFileLimit& e) {
        EXPECT_EQ(e.Limit(), "1 MB");
    }
    // /proc files declare no size: only the reading finds how much they hold
    EXPECT_THROW(ReadTextFile("/proc/self/maps", {10, 1000}), ETextFileLimit);
    EXPECT_THROW(ReadTextFile(root_ / "falta.csv", {10, 10}), Error);
}

}  // namespace
}  // namespace pm
