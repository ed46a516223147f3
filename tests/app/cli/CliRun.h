#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace pm::test {

struct CliRun {
    int exitCode = -1;   // -1 when a signal ended the run
    int signal = 0;      // the signal that ended it
    std::string output;  // stdout and stderr together
};

// Runs the built `paymodule` with a home of its own, so that no settings of the machine leak in,
// with `input` as what is typed into it.
CliRun RunCli(const std::vector<std::string>& arguments, const std::filesystem::path& home, const std::string& input = {});

}  // namespace pm::test
