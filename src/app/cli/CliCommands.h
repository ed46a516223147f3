#pragma once
#include <memory>
#include <vector>

#include "app/cli/CliCommand.h"

namespace pm::cli {

// The program's commands in the order the help lists them. A new command is a file of its own
// with its factory declared here and listed in CliCommands.
std::vector<std::unique_ptr<CliCommand>> CliCommands();

std::unique_ptr<CliCommand> MakeDbCommand();
std::unique_ptr<CliCommand> MakeDemoCommand();
std::unique_ptr<CliCommand> MakeDemoDataCommand();
std::unique_ptr<CliCommand> MakeUserCommand();
std::unique_ptr<CliCommand> MakeClassesCommand();
std::unique_ptr<CliCommand> MakeRunCommand();
std::unique_ptr<CliCommand> MakeQueueCommand();
std::unique_ptr<CliCommand> MakeTablesCommand();

}  // namespace pm::cli
