#pragma once
#include <string>
#include <vector>

namespace pm::test {

// Each test process keeps the embedded engine's lock files in a folder of its own
// (PM_ENGINE_LOCK_FOLDER, set before any test runs and removed at its exit), or in the one its parent
// passed on (even the account's, by an empty value): a child killed inside the engine then leaves no other test run, nor another checkout's,
// waiting on its locks. The entries below go into a child's environment ("NAME=value").

// This process's folder: for a child that may have a database file open while this process, or
// another child of it, has the same file open.
std::string SharedEngineLock();
// A new folder: for a child that may be killed while no other process has its database file open.
// Two engines with different lock folders must never have one file open at the same time.
std::string SeparateEngineLock();
// Adds SharedEngineLock() unless the environment already names the folder (an empty value keeps the
// account's folder): done to every ChildProcess.
void PassEngineLock(std::vector<std::string>& environment);

}  // namespace pm::test
