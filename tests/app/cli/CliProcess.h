#pragma once
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/CliRun.h"

namespace pm::test {

// A running `paymodule` with a home of its own, so that no settings of the machine leak in. Its
// input is either a pipe that gets `input` and is closed, or a pseudo-terminal that stdin, stdout
// and stderr share, as at a shell, where the test types. A run not waited for is killed.
class CliProcess {
public:
    enum class Input { Pipe, Terminal };

    CliProcess(const std::vector<std::string>& arguments, const std::filesystem::path& home, Input how,
               const std::string& input = {});
    ~CliProcess();
    CliProcess(const CliProcess&) = delete;
    CliProcess& operator=(const CliProcess&) = delete;

    // The output up to the first `text` after what earlier calls returned, read as it comes;
    // everything left when the run ends first.
    std::string ReadUntil(std::string_view text);
    // Keys typed at the terminal.
    void Type(std::string_view keys);
    // Whether the terminal shows what is typed.
    bool Echo() const;
    void Signal(int signal);
    // The whole output and how the run ended.
    CliRun Wait();

private:
    bool ReadAvailable(int timeoutMs);
    bool Ended(bool wait);

    pid_t pid_ = -1;
    int output_ = -1;    // the read end of the output pipe, or the terminal's master side
    int terminal_ = -1;  // the terminal's own side, kept open to read its settings
    std::string output_text_;
    size_t returned_ = 0;
    bool eof_ = false;
    bool ended_ = false;
    int status_ = 0;
};

}  // namespace pm::test
