#include <CLI/CLI.hpp>
#include <iostream>

#include "app/cli/CliCommands.h"
#include "frame/registration/ClassListing.h"
#include "platform/vekcontrols/TClassRegistry.h"

namespace pm::cli {

namespace {

// `paymodule classes`: needs no database, so it reads no settings either.
class ClassesCommand : public CliCommand {
public:
    ClassesCommand() : CliCommand("classes", "Lista as classes que o pacote registra: tipo, classe, se roda sem tela e título") {}

    void Declare(CLI::App&) override {}

    int Run(const CLI::App&) override {
        WithModuleClasses([](const TClassRegistry& registry) { PrintRegisteredClasses(registry, std::cout); });
        return 0;
    }
};

}  // namespace

std::unique_ptr<CliCommand> MakeClassesCommand() { return std::make_unique<ClassesCommand>(); }

}  // namespace pm::cli
