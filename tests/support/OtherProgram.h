#pragma once
#include <string>
#include <vector>

#include "support/ChildProcess.h"

namespace pm::test {

// What another program does on a test's database: it opens it and runs `sql` (nothing when empty) in one
// write transaction that waits for a held row up to `lockTimeoutSeconds`. With `holdSeconds` it then
// says "ready" and holds the transaction until its input is closed or that time has passed, and rolls it
// back; without, it commits and says "written". "refused: <message>" when it cannot.
struct OtherProgramTask {
    std::string database{};
    std::string sql{};
    int holdSeconds = 0;
    int lockTimeoutSeconds = 1;
};

// Starts the test binary again as that program, with `environment` as all of its environment: an
// engine of its own, as a second workstation process or a scheduled job has.
ChildProcess StartOtherProgram(const OtherProgramTask& task, std::vector<std::string> environment);

}  // namespace pm::test
