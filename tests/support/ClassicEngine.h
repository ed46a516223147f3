#pragma once
#include <filesystem>

namespace pm::test {

// A Firebird root folder (for FIREBIRD) whose engine runs in classic mode, as an installation may set
// it: every process then opens a database file shared and keeps out of another's way only through
// the lock folder they share. Made once per test process, from the installed engine's own files.
std::filesystem::path ClassicEngineRoot();

}  // namespace pm::test
