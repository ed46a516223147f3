#pragma once
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace pm::test {

// A program a test runs beside itself: its environment is exactly the one given (nothing of the test's
// leaks in), its input a pipe or a pseudo-terminal, its output (stdout and stderr together) read by the
// test. Killed and waited for when the object goes, if the test has not done so.
class ChildProcess {
public:
    struct Options {
        std::vector<std::string> environment{};  // "NAME=value"
        bool terminal = false;                 // the input is a terminal, as when a person runs it
    };

    ChildProcess(const std::string& program, const std::vector<std::string>& arguments, const Options& options);
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&&) = delete;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    void Write(std::string_view text);
    void CloseInput();
    // The next line of its output, without the line end; empty at the end of the output.
    std::string ReadLine();
    // Whether it ended within `limit` (it is left running otherwise).
    bool EndsWithin(std::chrono::milliseconds limit);
    void Kill(int signal);
    // Reads the rest of the output and waits for the end: the exit code, -1 when a signal ended it.
    int Wait();
    // All the output read so far.
    const std::string& Output() const { return output_; }

private:
    pid_t pid_ = 0;
    int input_ = -1;
    int output_fd_ = -1;
    int status_ = -1;
    bool ended_ = false;   // reaped
    bool waited_ = false;  // reaped and its output read
    std::string output_;
};

}  // namespace pm::test
