/*
 * Declares each command as a CLI11 subcommand, parses the command line and runs the chosen one,
 * whose result becomes the exit status.
 */
#include <CLI/CLI.hpp>

#include <iostream>

#include "app/cli/CliCommands.h"
#include "app/cli/CliPortuguese.h"
#include "platform/core/Error.h"

int main(int argc, char** argv) {
    CLI::App app{"PayModule: folha de pagamento"};
    pm::cli::UsePortuguese(app);
    app.require_subcommand(1);
    const auto commands = pm::cli::CliCommands();
    for (const auto& command : commands) command->Declare(*app.add_subcommand(command->Name(), command->Description()));

    // On a parse error or --help this macro returns from main with CLI11's own exit code, so no
    // command runs.
    CLI11_PARSE(app, argc, argv);
    try {
        for (const auto& command : commands) {
            const CLI::App* chosen = app.get_subcommand(command->Name());
            if (chosen->parsed()) return command->Run(*chosen);
        }
        return 0;
    } catch (const pm::Error& e) {
        std::cerr << "paymodule: " << e.what() << '\n';
    } catch (const std::exception& e) {
        std::cerr << "paymodule: erro inesperado: " << e.what() << '\n';
    }
    // Both handlers end here, after the message went to the error stream.
    return 1;
}
