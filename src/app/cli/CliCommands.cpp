#include "app/cli/CliCommands.h"

namespace pm::cli {

std::vector<std::unique_ptr<CliCommand>> CliCommands() {
    std::vector<std::unique_ptr<CliCommand>> commands;
    for (auto make : {MakeDbCommand, MakeDemoCommand, MakeDemoDataCommand, MakeUserCommand, MakeClassesCommand, MakeRunCommand, MakeQueueCommand, MakeTablesCommand})
        commands.push_back(make());
    return commands;
}

}  // namespace pm::cli
