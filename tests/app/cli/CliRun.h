#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "support/ChildProcess.h"

namespace pm::test {

struct CliRun {
    int exitCode = -1;   // -1 when a signal ended the run
    int signal = 0;      // the signal that ended it
    std::string output;  // stdout and stderr together
};

struct CliOptions {
    std::string input{};                     // what is typed into it
    std::vector<std::string> environment{};  // "NAME=value" besides HOME and PATH (and the test's engine lock folder)
    bool terminal = false;                 // run at a terminal (input, output and errors) rather than with pipes
};

// Runs the built `paymodule` with a home of its own, so that no settings of the machine leak in,
// with `input` as what is typed into it.
CliRun RunCli(const std::vector<std::string>& arguments, const std::filesystem::path& home, const std::string& input = {});
CliRun RunCli(const std::vector<std::string>& arguments, const std::filesystem::path& home, const CliOptions& options);
// Starts it and leaves it running.
ChildProcess StartCli(const std::vector<std::string>& arguments, const std::filesystem::path& home,
                      const CliOptions& options = {});

}  // namespace pm::test
