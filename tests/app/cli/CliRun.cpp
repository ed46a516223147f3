/*
 * Builds the command's environment, starts it and, for RunCli, waits and gathers the result. Both
 * RunCli forms end in StartCli, so the environment and the input are set up in one place.
 */
#include "app/cli/CliRun.h"

namespace pm::test {

ChildProcess StartCli(const std::vector<std::string>& arguments, const std::filesystem::path& home,
                      const CliOptions& options) {
    std::vector<std::string> environment{"HOME=" + home.string(), "PATH=/usr/bin:/bin"};
    environment.insert(environment.end(), options.environment.begin(), options.environment.end());
    ChildProcess process(PM_CLI_BINARY, arguments, {std::move(environment), options.terminal});
    // Small enough for the pipe: written whole before the output is read.
    if (!options.input.empty()) process.Write(options.input);
    // With pipes, closing lets a command that reads stdin reach its end instead of waiting; at a
    // terminal the input stays open for later typing.
    if (!options.terminal) process.CloseInput();
    return process;
}

CliRun RunCli(const std::vector<std::string>& arguments, const std::filesystem::path& home, const CliOptions& options) {
    ChildProcess process = StartCli(arguments, home, options);
    CliRun run;
    run.exitCode = process.Wait();
    run.signal = process.EndingSignal();
    run.output = process.Output();
    return run;
}

CliRun RunCli(const std::vector<std::string>& arguments, const std::filesystem::path& home, const std::string& input) {
    return RunCli(arguments, home, CliOptions{.input = input});
}

}  // namespace pm::test
