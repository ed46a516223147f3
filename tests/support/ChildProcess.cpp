#include "support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <thread>
#include <utility>

#include "support/TestEngineLock.h"

namespace pm::test {

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments, const Options& options) {
    // The child's ends: its stdin, and its stdout and stderr.
    int childInput = -1;
    int childOutput = -1;
    if (options.terminal) {
        output_fd_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (output_fd_ < 0 || grantpt(output_fd_) != 0 || unlockpt(output_fd_) != 0) throw std::runtime_error("posix_openpt");
        terminal_ = open(ptsname(output_fd_), O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (terminal_ < 0) throw std::runtime_error("open the terminal");
        childInput = childOutput = terminal_;
    } else {
        int in[2];
        int out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
        input_ = in[1];
        childInput = in[0];
        output_fd_ = out[0];
        childOutput = out[1];
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, childInput, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, childOutput, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, childOutput, STDERR_FILENO);
    std::vector<std::string> args{program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables = options.environment;
    // A child left to the account's lock folder would share it with every other run of the machine.
    PassEngineLock(variables);
    std::vector<char*> env;
    for (auto& v : variables) env.push_back(v.data());
    env.push_back(nullptr);
    const int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    // The terminal's own side stays open here: its settings are read from it.
    if (!options.terminal) {
        close(childInput);
        close(childOutput);
    }
    if (spawned != 0) {
        pid_ = 0;
        CloseInput();
        close(output_fd_);
        if (terminal_ >= 0) close(terminal_);
        throw std::runtime_error("spawn " + program);
    }
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, 0)),
      input_(std::exchange(other.input_, -1)),
      output_fd_(std::exchange(other.output_fd_, -1)),
      terminal_(std::exchange(other.terminal_, -1)),
      status_(other.status_),
      eof_(other.eof_),
      ended_(std::exchange(other.ended_, true)),
      waited_(std::exchange(other.waited_, true)),
      output_(std::move(other.output_)),
      returned_(other.returned_) {}

ChildProcess::~ChildProcess() {
    if (pid_ != 0 && !waited_) {
        Kill(SIGKILL);
        Wait();
    }
    CloseInput();
    if (output_fd_ >= 0) close(output_fd_);
    if (terminal_ >= 0) close(terminal_);
}

// A program may end before it reads all its input (a command refused at once): what it did not read
// is dropped, as at a shell, instead of the test dying of SIGPIPE. The signal is held back only
// around the write, so the programs started later inherit the usual disposition.
void ChildProcess::Write(std::string_view text) {
    const int to = terminal_ >= 0 ? output_fd_ : input_;
    sigset_t brokenPipe;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &brokenPipe, &before);
    bool failed = false;
    while (!text.empty()) {
        const ssize_t written = write(to, text.data(), text.size());
        if (written >= 0) {
            text.remove_prefix(static_cast<size_t>(written));
        } else if (errno == EPIPE) {
            const timespec now{};
            sigtimedwait(&brokenPipe, nullptr, &now);
            break;
        } else if (errno != EINTR) {
            failed = true;
            break;
        }
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (failed) throw std::runtime_error("write");
}

void ChildProcess::CloseInput() {
    if (input_ >= 0) close(std::exchange(input_, -1));
}

bool ChildProcess::ReadAvailable(int timeoutMs) {
    if (eof_ || output_fd_ < 0) return false;
    pollfd ready{output_fd_, POLLIN, 0};
    if (poll(&ready, 1, timeoutMs) <= 0) return false;
    char buffer[4096];
    const ssize_t n = read(output_fd_, buffer, sizeof buffer);
    if (n <= 0) {
        eof_ = true;  // the pipe closed; a terminal gives EIO once no one else has it open
        return false;
    }
    output_.append(buffer, static_cast<size_t>(n));
    return true;
}

bool ChildProcess::Reap(bool wait) {
    if (!ended_ && waitpid(pid_, &status_, wait ? 0 : WNOHANG) == pid_) ended_ = true;
    return ended_;
}

std::string ChildProcess::ReadUntil(std::string_view text) {
    for (;;) {
        if (const size_t at = output_.find(text, returned_); at != std::string::npos) {
            std::string part = output_.substr(returned_, at + text.size() - returned_);
            returned_ = at + text.size();
            return part;
        }
        // The terminal's side held here never closes: its end is the program's.
        if (!ReadAvailable(100) && (eof_ || Reap(false))) {
            while (ReadAvailable(0)) {
            }
            if (const size_t at = output_.find(text, returned_); at != std::string::npos) continue;
            std::string rest = output_.substr(returned_);
            returned_ = output_.size();
            return rest;
        }
    }
}

std::string ChildProcess::ReadLine() {
    std::string line = ReadUntil("\n");
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

bool ChildProcess::Echo() const {
    termios settings{};
    if (terminal_ < 0 || tcgetattr(terminal_, &settings) != 0) throw std::logic_error("no terminal");
    return (settings.c_lflag & ECHO) != 0;
}

std::string ChildProcess::UnreadInput() {
    termios settings{};
    if (terminal_ < 0 || tcgetattr(terminal_, &settings) != 0) throw std::logic_error("no terminal");
    // A line not ended yet is read only outside line mode: read what there is, without waiting.
    termios raw = settings;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    tcsetattr(terminal_, TCSANOW, &raw);
    std::string unread;
    char buffer[256];
    for (ssize_t n; (n = read(terminal_, buffer, sizeof buffer)) > 0;) unread.append(buffer, static_cast<size_t>(n));
    tcsetattr(terminal_, TCSANOW, &settings);
    return unread;
}

bool ChildProcess::EndsWithin(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!Reap(false)) {
        if (std::chrono::steady_clock::now() >= end) return false;
        // Its output is read meanwhile, so that a full pipe does not hold it up.
        if (!ReadAvailable(10) && eof_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Only while it has not been reaped: its process id is not anyone else's yet.
void ChildProcess::Kill(int signal) {
    if (!ended_) kill(pid_, signal);
}

int ChildProcess::Wait() {
    if (!waited_) {
        for (;;) {
            if (ReadAvailable(100)) continue;
            if (eof_) {
                Reap(true);
                break;
            }
            if (Reap(false)) {
                while (ReadAvailable(0)) {
                }
                break;
            }
        }
        waited_ = true;
    }
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

int ChildProcess::EndingSignal() const { return ended_ && WIFSIGNALED(status_) ? WTERMSIG(status_) : 0; }

}  // namespace pm::test
