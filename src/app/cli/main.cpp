#include <CLI/CLI.hpp>

#include <iostream>
#include <optional>
#include <string>

#include "app/cli/DbCommands.h"
#include "app/cli/DemoDataCommand.h"
#include "frame/registration/ClassListing.h"
#include "frame/registration/ModulePackage.h"
#include "frame/registration/PackageUnits.h"
#include "platform/core/Errors.h"

namespace {

// Settings of the host (file and environment) with the database of the command line, when given.
pm::ConnectionSettings Settings(const std::string& database) {
    return pm::ConnectionSettings::Load(database.empty() ? std::nullopt : std::optional<std::string>(database));
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"PayModule: folha de pagamento"};
    app.require_subcommand(1);

    std::string database;
    CLI::App* db = app.add_subcommand("db", "Cria, atualiza e consulta bancos de dados");
    db->require_subcommand(1);
    const char* databaseHelp = "arquivo .fdb ou servidor[/porta]:/caminho/arquivo.fdb (padrão: o banco do usuário)";
    CLI::App* create = db->add_subcommand("create", "Cria um banco novo com todas as migrações");
    create->add_option("path", database, databaseHelp);
    bool withReferenceData = false;
    create->add_flag("--seed", withReferenceData, "Carrega as tabelas legais (INSS, IRRF, salário mínimo, salário-família)");
    CLI::App* upgrade = db->add_subcommand("upgrade", "Aplica as migrações que faltam ao banco");
    upgrade->add_option("path", database, databaseHelp);
    CLI::App* status = db->add_subcommand("status", "Mostra a versão do banco e as migrações aplicadas e pendentes");
    status->add_option("path", database, databaseHelp);
    CLI::App* demo = app.add_subcommand("demo", "Cria (ou atualiza) o banco de demonstração");
    demo->add_option("--db", database, databaseHelp);
    CLI::App* demoData = app.add_subcommand("demo-data", "Grava a empresa de demonstração com seus colaboradores");
    demoData->add_option("--db", database, databaseHelp);
    int employees = 40;
    demoData->add_option("--employees", employees, "Número de colaboradores (padrão: 40)");
    std::string competence;
    demoData->add_option("--competence", competence, "Competência MM/AAAA (padrão: o mês corrente)");
    CLI::App* classes = app.add_subcommand("classes", "Lista as classes que o pacote registra: tipo, classe e título");

    CLI11_PARSE(app, argc, argv);
    try {
        if (classes->parsed()) {
            pm::TClassRegistry registry;
            pm::TModulePackage package(pm::PackageUnits());
            package.Initialize(registry);
            pm::PrintRegisteredClasses(registry, std::cout);
            package.Finalize(registry);
            return 0;
        }
        pm::ConnectionSettings settings = Settings(database);
        if (create->parsed())
            pm::cli::DbCreate(settings, withReferenceData, std::cout);
        else if (upgrade->parsed())
            pm::cli::DbUpgrade(settings, std::cout);
        else if (status->parsed())
            pm::cli::DbStatus(settings, std::cout);
        else if (demo->parsed())
            pm::cli::Demo(settings, std::cout);
        else if (demoData->parsed())
            pm::cli::DemoData(settings, employees, competence, std::cout);
        return 0;
    } catch (const pm::Error& e) {
        std::cerr << "paymodule: " << e.what() << '\n';
    } catch (const std::exception& e) {
        std::cerr << "paymodule: erro inesperado: " << e.what() << '\n';
    }
    return 1;
}
