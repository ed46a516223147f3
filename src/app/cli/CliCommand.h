#pragma once
#include <functional>
#include <string>

#include "platform/db/ConnectionSettings.h"

namespace CLI {
class App;
}

namespace pm {
class THostContext;
class TClassRegistry;
}  // namespace pm

namespace pm::cli {

// One command of the program ("db", "run"): its name and description as the help shows them, the
// options it declares on the parser CLI11 made for it, and what it does once the command line
// chose it. Its option values live in the command object between the two steps.
class CliCommand {
public:
    CliCommand(std::string name, std::string description) : name_(std::move(name)), description_(std::move(description)) {}
    virtual ~CliCommand() = default;
    CliCommand(const CliCommand&) = delete;
    CliCommand& operator=(const CliCommand&) = delete;

    const std::string& Name() const { return name_; }
    const std::string& Description() const { return description_; }

    // Its options, arguments and subcommands.
    virtual void Declare(CLI::App& command) = 0;
    // Does the work; the program's exit code. Throws pm::Error with a clear message when it cannot.
    virtual int Run(const CLI::App& command) = 0;

private:
    std::string name_;
    std::string description_;
};

// What `--db` and the path arguments take.
extern const char* const kDatabaseHelp;

// Settings of the host (file and environment) with the database of the command line, when given.
// What the file holds that the program does not know is told on stderr, and the command goes on.
// With `host`, the file's host settings (support switches) are applied to it too.
ConnectionSettings Settings(const std::string& database, THostContext* host = nullptr);

// Runs `use` with the classes of the module's package, loaded for it.
void WithModuleClasses(const std::function<void(TClassRegistry&)>& use);

}  // namespace pm::cli
