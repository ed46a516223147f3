#include <CLI/CLI.hpp>
#include <iostream>

#include "app/cli/CliCommands.h"
#include "app/cli/DbCommands.h"

namespace pm::cli {

namespace {

// `paymodule demo [--db PATH]`.
class DemoCommand : public CliCommand {
public:
    DemoCommand() : CliCommand("demo", "Cria (ou atualiza) o banco de demonstração") {}

    void Declare(CLI::App& demo) override { demo.add_option("--db", database_, kDatabaseHelp); }

    int Run(const CLI::App&) override {
        Demo(Settings(database_), std::cout);
        return 0;
    }

private:
    std::string database_;
};

}  // namespace

std::unique_ptr<CliCommand> MakeDemoCommand() { return std::make_unique<DemoCommand>(); }

}  // namespace pm::cli
