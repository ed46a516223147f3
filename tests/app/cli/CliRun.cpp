#include "app/cli/CliRun.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace pm::test {

CliRun RunCli(const std::vector<std::string>& arguments, const std::filesystem::path& home, const std::string& input) {
    int out[2];
    int in[2];
    if (pipe(out) != 0 || pipe(in) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> args{PM_CLI_BINARY};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables{"HOME=" + home.string(), "PATH=/usr/bin:/bin"};
    if (const char* lock = std::getenv("FIREBIRD_LOCK")) variables.push_back(std::string("FIREBIRD_LOCK=") + lock);
    std::vector<char*> env;
    for (auto& v : variables) env.push_back(v.data());
    env.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, PM_CLI_BINARY, &actions, nullptr, argv.data(), env.data()) != 0)
        throw std::runtime_error("spawn " PM_CLI_BINARY);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(in[0]);
    // Small enough for the pipe: written whole before the output is read.
    if (!input.empty() && write(in[1], input.data(), input.size()) != static_cast<ssize_t>(input.size()))
        throw std::runtime_error("write stdin");
    close(in[1]);
    CliRun run;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace pm::test
