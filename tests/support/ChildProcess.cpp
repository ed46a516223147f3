#include "support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <utility>

namespace pm::test {

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments, const Options& options) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    int childInput = -1;
    if (options.terminal) {
        input_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (input_ < 0 || grantpt(input_) != 0 || unlockpt(input_) != 0) throw std::runtime_error("posix_openpt");
        childInput = open(ptsname(input_), O_RDWR | O_NOCTTY | O_CLOEXEC);
    } else {
        int in[2];
        if (pipe2(in, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
        input_ = in[1];
        childInput = in[0];
    }
    if (childInput < 0) throw std::runtime_error("child input");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, childInput, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    std::vector<std::string> args{program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables = options.environment;
    std::vector<char*> env;
    for (auto& v : variables) env.push_back(v.data());
    env.push_back(nullptr);
    const int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    close(childInput);
    close(out[1]);
    output_fd_ = out[0];
    if (spawned != 0) {
        close(input_);
        close(output_fd_);
        throw std::runtime_error("spawn " + program);
    }
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, 0)),
      input_(std::exchange(other.input_, -1)),
      output_fd_(std::exchange(other.output_fd_, -1)),
      status_(other.status_),
      ended_(std::exchange(other.ended_, true)),
      waited_(std::exchange(other.waited_, true)),
      output_(std::move(other.output_)) {}

ChildProcess::~ChildProcess() {
    if (pid_ != 0 && !waited_) {
        Kill(SIGKILL);
        Wait();
    }
    CloseInput();
    if (output_fd_ >= 0) close(output_fd_);
}

void ChildProcess::Write(std::string_view text) {
    if (write(input_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) throw std::runtime_error("write");
}

void ChildProcess::CloseInput() {
    if (input_ >= 0) close(std::exchange(input_, -1));
}

std::string ChildProcess::ReadLine() {
    std::string line;
    char c;
    while (output_fd_ >= 0 && read(output_fd_, &c, 1) == 1) {
        output_ += c;
        if (c == '\n') break;
        line += c;
    }
    return line;
}

bool ChildProcess::EndsWithin(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (int status = 0; !ended_; std::this_thread::sleep_for(std::chrono::milliseconds(10))) {
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            ended_ = true;
        } else if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
    }
    return true;
}

// Only while it has not been reaped: its process id is not anyone else's yet.
void ChildProcess::Kill(int signal) {
    if (!ended_) kill(pid_, signal);
}

int ChildProcess::Wait() {
    if (!waited_) {
        char buffer[4096];
        for (ssize_t n; output_fd_ >= 0 && (n = read(output_fd_, buffer, sizeof buffer)) > 0;)
            output_.append(buffer, static_cast<size_t>(n));
        if (!ended_) {
            int status = 0;
            waitpid(pid_, &status, 0);
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            ended_ = true;
        }
        waited_ = true;
    }
    return status_;
}

}  // namespace pm::test
