#include <CLI/CLI.hpp>
#include <iostream>

#include "app/cli/CliCommands.h"
#include "app/cli/TablesExportCommand.h"

namespace pm::cli {

namespace {

// `paymodule tables export DIR [--db] [--inss] [--ir] [--selic]`.
class TablesCommand : public CliCommand {
public:
    TablesCommand() : CliCommand("tables", "Tabelas legais instaladas") {}

    void Declare(CLI::App& tables) override {
        tables.require_subcommand(1);
        CLI::App* exportar =
            tables.add_subcommand("export", "Grava as tabelas legais do banco na forma publicada que a importação de tabelas lê");
        exportar->add_option("folder", pasta_, "Pasta onde gravar inss.json, irrf.json ...")->required();
        exportar->add_option("--db", banco_, kDatabaseHelp);
        exportar->add_option("--inss", opcoes_.inss, "Código da tabela de INSS (padrão: a principal)");
        exportar->add_option("--ir", opcoes_.ir, "Código da tabela de IR e de sua redução (padrão: a principal)");
        exportar->add_option("--selic", opcoes_.selic, "Código do índice cujas taxas Selic gravar (padrão: nenhum)");
    }

    int Run(const CLI::App&) override {
        TablesExport(Settings(banco_), pasta_, opcoes_, std::cout);
        return 0;
    }

private:
    std::string pasta_;
    std::string banco_;
    TablesExportOptions opcoes_;
};

}  // namespace

std::unique_ptr<CliCommand> MakeTablesCommand() { return std::make_unique<TablesCommand>(); }

}  // namespace pm::cli
