/*
 * Reads the model's sources and its built library to enforce two rules: no toolkit include and no
 * writable global. PM_SOURCE_DIR and PM_BINARY_DIR must name the source and build trees. Both
 * tests also count what they scanned, so that an empty listing fails instead of passing unnoticed.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>

namespace pm {
namespace {

std::string EnvDir(const char* name) {
    // getenv returns null for an unset variable, and a std::string must not be built from null.
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The screens are drawn by the desktop host only: the model never sees a toolkit header.
TEST(ModelRulesTest, TheModelIncludesNoToolkit) {
    const std::filesystem::path dir = std::filesystem::path(EnvDir("PM_SOURCE_DIR")) / "src/platform/ui";
    ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
    // The name must start right after the bracket or quote: an include of QWidget matches, one of
    // "platform/ui/Qx.h" does not.
    const std::regex toolkit(R"(^\s*#\s*include\s*[<"](Q[A-Za-z]|qt|gtk|wx))");
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            EXPECT_FALSE(std::regex_search(line, toolkit)) << entry.path().filename().string() << ":" << number << ": " << line;
        }
    }
    EXPECT_GT(files, 0);
}

// Two screens, two applications or two hosts never share a variable: the model's library holds
// no writable data of its own (only the compiler's type tables).
TEST(ModelRulesTest, TheModelKeepsNoMutableGlobalState) {
    const std::filesystem::path lib = std::filesystem::path(EnvDir("PM_BINARY_DIR")) / "src/platform/ui/libplatform_ui.a";
    ASSERT_TRUE(std::filesystem::exists(lib)) << lib;
    const std::string command = "nm -C --defined-only '" + lib.string() + "'";
    // pclose is the deleter, so an opened pipe is closed on each way out of the test.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    ASSERT_NE(pipe, nullptr) << command;
    // In nm's output B, D, G and S, in either case, mark writable data: "0010 b pm::n" matches and
    // yields pm::n, while code (T) and read-only data (R) do not match.
    const std::regex writable(R"(^[0-9a-f]+ [BbDdGgSs] (.*)$)");
    const std::regex compilerTables(R"(^(typeinfo|vtable|VTT|construction vtable|DW\.ref|std::))");
    std::array<char, 4096> buffer{};
    int symbols = 0;
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe.get()) != nullptr) {
        std::string line(buffer.data());
        // The newline must go first: the dot in the pattern does not match it, so regex_match
        // would reject the whole line.
        if (!line.empty() && line.back() == '\n') line.pop_back();
        if (!line.empty()) ++symbols;
        std::smatch match;
        if (std::regex_match(line, match, writable)) {
            const std::string name = match[1];
            EXPECT_TRUE(std::regex_search(name, compilerTables)) << "writable global in the screen model: " << name;
        }
    }
    EXPECT_GT(symbols, 0) << "nm listed nothing for " << lib;
}

}  // namespace
}  // namespace pm
