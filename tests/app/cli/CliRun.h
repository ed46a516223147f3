#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace pm::test {

struct CliRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Runs the built `paymodule` with a home of its own, so that no settings of the machine leak in.
CliRun RunCli(const std::vector<std::string>& arguments, const std::filesystem::path& home);

}  // namespace pm::test
