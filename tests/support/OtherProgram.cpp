/*
 * Lets the test binary play a second program on the same database. StartOtherProgram puts the task
 * into environment variables and starts the binary again; there, the initializer of kServed finds
 * them, runs DoTask and ends the process before main. The result comes back as lines on standard
 * output.
 */
#include "support/OtherProgram.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/db/Attachment.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"

namespace pm::test {

namespace {

// Its presence is what marks a process as the started program.
constexpr const char* kDatabase = "PM_TEST_OTHER_DATABASE";
constexpr const char* kSql = "PM_TEST_OTHER_SQL";
constexpr const char* kHold = "PM_TEST_OTHER_HOLD";
constexpr const char* kLockTimeout = "PM_TEST_OTHER_LOCK_TIMEOUT";

// Bytes that arrive are thrown away, and the time left is worked out again after each, so input
// does not prolong the wait.
void HoldUntilInputClosesOr(int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd input{STDIN_FILENO, POLLIN, 0};
        if (left.count() <= 0 || poll(&input, 1, static_cast<int>(left.count())) <= 0) return;
        char c;
        if (read(STDIN_FILENO, &c, 1) <= 0) return;
    }
}

// Needs all four variables, since a null from getenv cannot be converted; StartOtherProgram sets
// every one.
void DoTask() {
    ConnectionSettings settings;
    settings.database = std::getenv(kDatabase);
    settings.lockTimeoutSeconds = std::atoi(std::getenv(kLockTimeout));
    const std::string sql = std::getenv(kSql);
    const int hold = std::atoi(std::getenv(kHold));
    try {
        Attachment attachment = Attachment::Open(settings);
        Transaction transaction(attachment, DbContext::WriteOptions(settings));
        if (!sql.empty()) transaction.Execute(sql);
        if (hold > 0) {
            std::puts("ready");
            // Output that is no terminal is buffered, and whoever waits for "ready" must see it
            // while the transaction is held.
            std::fflush(stdout);
            HoldUntilInputClosesOr(hold);
            transaction.Rollback();
        } else {
            transaction.Commit();
            std::puts("written");
        }
    } catch (const std::exception& e) {
        std::printf("refused: %s\n", e.what());
    }
    // _exit does not flush stdio, so without this the last line would be lost.
    std::fflush(stdout);
}

// The started binary does its task before any test runs, and ends.
const bool kServed = [] {
    if (!std::getenv(kDatabase)) return false;
    DoTask();
    _exit(0);
}();

}  // namespace

ChildProcess StartOtherProgram(const OtherProgramTask& task, std::vector<std::string> environment) {
    environment.push_back(std::string(kDatabase) + "=" + task.database);
    environment.push_back(std::string(kSql) + "=" + task.sql);
    environment.push_back(std::string(kHold) + "=" + std::to_string(task.holdSeconds));
    environment.push_back(std::string(kLockTimeout) + "=" + std::to_string(task.lockTimeoutSeconds));
    // Should the binary not do the task, it runs no test either.
    return ChildProcess("/proc/self/exe", {"--gtest_filter=-*"}, {std::move(environment)});
}

}  // namespace pm::test
