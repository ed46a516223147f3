#include "app/cli/CliRun.h"

#include "app/cli/CliProcess.h"

namespace pm::test {

CliRun RunCli(const std::vector<std::string>& arguments, const std::filesystem::path& home, const std::string& input) {
    return CliProcess(arguments, home, CliProcess::Input::Pipe, input).Wait();
}

}  // namespace pm::test
