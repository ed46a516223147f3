#include <CLI/CLI.hpp>
#include <iostream>

#include "app/cli/CliCommands.h"
#include "app/cli/DbCommands.h"

namespace pm::cli {

namespace {

// `paymodule db create [--seed] | upgrade [--yes] | status [path]`.
class DbCommand : public CliCommand {
public:
    DbCommand() : CliCommand("db", "Cria, atualiza e consulta bancos de dados") {}

    void Declare(CLI::App& db) override {
        db.require_subcommand(1);
        create_ = db.add_subcommand("create", "Cria um banco novo com todas as migrações");
        create_->add_option("path", database_, kDatabaseHelp);
        create_->add_flag("--seed", withReferenceData_,
                          "Carrega as tabelas legais (INSS, IRRF, salário mínimo, salário-família)");
        upgrade_ = db.add_subcommand("upgrade", "Aplica as migrações que faltam ao banco");
        upgrade_->add_option("path", database_, kDatabaseHelp);
        upgrade_->add_flag("--yes", confirmed_, "Não pergunta pela cópia de segurança de um banco num servidor (já feita)");
        status_ = db.add_subcommand("status", "Mostra a versão do banco e as migrações aplicadas e pendentes");
        status_->add_option("path", database_, kDatabaseHelp);
    }

    int Run(const CLI::App&) override {
        const ConnectionSettings settings = Settings(database_);
        if (create_->parsed())
            DbCreate(settings, withReferenceData_, std::cout);
        else if (upgrade_->parsed())
            DbUpgrade(settings, confirmed_, std::cin, std::cout);
        else if (status_->parsed())
            DbStatus(settings, std::cout);
        return 0;
    }

private:
    CLI::App* create_ = nullptr;
    CLI::App* upgrade_ = nullptr;
    CLI::App* status_ = nullptr;
    std::string database_;
    bool withReferenceData_ = false;
    bool confirmed_ = false;
};

}  // namespace

std::unique_ptr<CliCommand> MakeDbCommand() { return std::make_unique<DbCommand>(); }

}  // namespace pm::cli
