#pragma once
#include <string>

namespace CLI {
class App;
class Error;
}  // namespace CLI

namespace pm::cli {

// Makes the parser speak Portuguese: help flag, headings and labels of the help, and the failure
// messages. Call it on the program's app before adding subcommands and options: CLI11 copies
// these settings into each one as it is created.
void UsePortuguese(CLI::App& app);

// What a person reads when the command line cannot be parsed: the failure in Portuguese and where
// to find the help of the command typed, "paymodule db --help".
std::string FailureMessage(const CLI::App& app, const CLI::Error& error);

}  // namespace pm::cli
