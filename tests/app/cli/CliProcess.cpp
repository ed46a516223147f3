/*
 * Starts the command with posix_spawn, on pipes or on a pseudo-terminal, and collects what it
 * prints while it runs. Whatever is read goes to one growing buffer; ReadUntil hands it out piece
 * by piece, while Wait returns all of it with the way the run ended. Both loops read with a short
 * timeout and then ask whether the process is over, since the end of the output and the end of the
 * process can be noticed in either order.
 */
#include "app/cli/CliProcess.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace pm::test {

CliProcess::CliProcess(const std::vector<std::string>& arguments, const std::filesystem::path& home, Input how,
                       const std::string& input) {
    int in[2] = {-1, -1};
    int out[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (how == Input::Terminal) {
        if (openpty(&output_, &terminal_, nullptr, nullptr, nullptr) != 0) throw std::runtime_error("openpty");
        for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) posix_spawn_file_actions_adddup2(&actions, terminal_, fd);
        posix_spawn_file_actions_addclose(&actions, output_);
    } else {
        if (pipe(out) != 0 || pipe(in) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        // Without this the child would hold a write end of its own stdin and never see it end.
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        output_ = out[0];
    }
    std::vector<std::string> args{PM_CLI_BINARY};
    args.insert(args.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of `args`, which must not change until the spawn is
    // done. The list ends with a null pointer, as posix_spawn requires; the environment below is
    // built the same way.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables{"HOME=" + home.string(), "PATH=/usr/bin:/bin"};
    // The child gets only the variables listed here, so the engine's lock folder has to be handed
    // on by name.
    if (const char* lock = std::getenv("FIREBIRD_LOCK")) variables.push_back(std::string("FIREBIRD_LOCK=") + lock);
    std::vector<char*> env;
    for (auto& v : variables) env.push_back(v.data());
    env.push_back(nullptr);
    const int spawned = posix_spawn(&pid_, PM_CLI_BINARY, &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("spawn " PM_CLI_BINARY);
    if (how == Input::Pipe) {
        // While this copy of the write end stays open, reading the output would never report its
        // end.
        close(out[1]);
        close(in[0]);
        // Small enough for the pipe: written whole before the output is read.
        if (!input.empty() && write(in[1], input.data(), input.size()) != static_cast<ssize_t>(input.size()))
            throw std::runtime_error("write stdin");
        close(in[1]);
    }
}

// Killing alone would leave a zombie, so the process is also waited for before the descriptors are
// closed.
CliProcess::~CliProcess() {
    if (!ended_ && pid_ > 0) {
        kill(pid_, SIGKILL);
        Ended(true);
    }
    if (output_ >= 0) close(output_);
    if (terminal_ >= 0) close(terminal_);
}

// What the output has now, waiting up to `timeoutMs` for it; false when nothing came or it ended.
bool CliProcess::ReadAvailable(int timeoutMs) {
    if (eof_) return false;
    pollfd ready{output_, POLLIN, 0};
    if (poll(&ready, 1, timeoutMs) <= 0) return false;
    char buffer[4096];
    const ssize_t n = read(output_, buffer, sizeof buffer);
    if (n <= 0) {
        eof_ = true;  // the pipe closed; a terminal gives EIO once no one else has it open
        return false;
    }
    output_text_.append(buffer, static_cast<size_t>(n));
    return true;
}

// A process can be reaped only once: `ended_` keeps later calls from waiting on its number again,
// and `status_` keeps the result for Wait.
bool CliProcess::Ended(bool wait) {
    if (!ended_ && waitpid(pid_, &status_, wait ? 0 : WNOHANG) == pid_) ended_ = true;
    return ended_;
}

std::string CliProcess::ReadUntil(std::string_view text) {
    for (;;) {
        // With "Nome: Ana" in the buffer and ": " asked for, `at` is 4, the part returned is
        // "Nome: " and `returned_` becomes 6, where the next search starts.
        if (const size_t at = output_text_.find(text, returned_); at != std::string::npos) {
            std::string part = output_text_.substr(returned_, at + text.size() - returned_);
            returned_ = at + text.size();
            return part;
        }
        if (!ReadAvailable(100) && (eof_ || Ended(false))) {
            // Output written just before the end may still be unread, so it is drained before the
            // rest is returned.
            while (ReadAvailable(0)) {
            }
            std::string rest = output_text_.substr(returned_);
            returned_ = output_text_.size();
            return rest;
        }
    }
}

void CliProcess::Type(std::string_view keys) {
    if (terminal_ < 0) throw std::logic_error("typing needs the terminal");
    if (write(output_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) throw std::runtime_error("type");
}

bool CliProcess::Echo() const {
    termios settings{};
    if (terminal_ < 0 || tcgetattr(terminal_, &settings) != 0) throw std::logic_error("no terminal");
    return (settings.c_lflag & ECHO) != 0;
}

void CliProcess::Signal(int signal) { kill(pid_, signal); }

CliRun CliProcess::Wait() {
    for (;;) {
        if (ReadAvailable(100)) continue;
        if (eof_) {
            Ended(true);
            break;
        }
        // At a terminal this is the way out: `terminal_` stays open on this side, so reading does
        // not report an end when the child exits.
        if (Ended(false)) {
            while (ReadAvailable(0)) {
            }
            break;
        }
    }
    CliRun run;
    run.output = output_text_;
    // A run ended by SIGKILL gives exit code -1 and signal 9; one that exits with 2 gives 2 and
    // signal 0.
    run.exitCode = WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    run.signal = WIFSIGNALED(status_) ? WTERMSIG(status_) : 0;
    return run;
}

}  // namespace pm::test
