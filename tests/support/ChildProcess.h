#pragma once
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace pm::test {

// A program a test runs beside itself: its environment is exactly the one given (nothing of the test's
// leaks in), with the test's engine lock folder unless it names one (TestEngineLock.h); its input,
// output and errors either pipes (stdout and stderr into one) or one pseudo-terminal, as at a shell,
// where the test types and reads what the person would see. Killed and waited for when the object
// goes, if the test has not done so.
class ChildProcess {
public:
    struct Options {
        std::vector<std::string> environment{};  // "NAME=value"
        bool terminal = false;                 // run at a terminal, as when a person runs it
    };

    ChildProcess(const std::string& program, const std::vector<std::string>& arguments, const Options& options);
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&&) = delete;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    // Into its input: written to the pipe, or typed at the terminal.
    void Write(std::string_view text);
    // The end of a piped input; a terminal stays open.
    void CloseInput();
    // The output up to and with the first `text` after what earlier reads returned, read as it comes;
    // everything left when the output ends first.
    std::string ReadUntil(std::string_view text);
    // The next line of its output, without the line end; empty at the end of the output.
    std::string ReadLine();
    // Whether the terminal shows what is typed (a fault without a terminal).
    bool Echo() const;
    // What was typed at the terminal and not read by anyone: what the shell would read next once the
    // program ended. Consumes it.
    std::string UnreadInput();
    // Whether it ended within `limit` (it is left running otherwise).
    bool EndsWithin(std::chrono::milliseconds limit);
    void Kill(int signal);
    // Reads the rest of the output and waits for the end: the exit code, -1 when a signal ended it.
    int Wait();
    // The signal that ended it, 0 when it exited (or has not ended).
    int EndingSignal() const;
    // All the output read so far.
    const std::string& Output() const { return output_; }

private:
    // Reads what the output has, waiting up to `timeoutMs` for it; false when nothing came or it ended.
    bool ReadAvailable(int timeoutMs);
    // Reaps it if it ended (waiting for that when `wait`); whether it has ended.
    bool Reap(bool wait);

    pid_t pid_ = 0;
    int input_ = -1;      // the write end of the input pipe (none at a terminal)
    int output_fd_ = -1;  // the read end of the output pipe, or the terminal's master side
    int terminal_ = -1;   // the terminal's own side, kept open to read its settings and what is left
    int status_ = 0;
    bool eof_ = false;
    bool ended_ = false;   // reaped
    bool waited_ = false;  // reaped and its output read
    std::string output_;
    size_t returned_ = 0;  // of output_, what ReadUntil and ReadLine gave
};

}  // namespace pm::test
