#include <CLI/CLI.hpp>

#include <functional>
#include <iostream>
#include <optional>
#include <string>

#include "app/cli/CliPortuguese.h"
#include "app/cli/DbCommands.h"
#include "app/cli/DemoDataCommand.h"
#include "app/cli/TablesExportCommand.h"
#include "app/cli/UserCommands.h"
#include "app/cli/UserRightsCommands.h"
#include "frame/registration/ClassListing.h"
#include "module/TPayModulePackage.h"
#include "platform/core/Error.h"
#include "platform/db/SettingsFile.h"
#include "platform/veklink/TPermissoes.h"

namespace {

// Settings of the host (file and environment) with the database of the command line, when given.
// What the file holds that the program does not know is told, and the command goes on.
pm::ConnectionSettings Settings(const std::string& database) {
    const pm::ConnectionSettings::Environment environment = pm::ConnectionSettings::ProcessEnvironment();
    const pm::SettingsFile file = pm::SettingsFile::Read(environment);
    for (const std::string& warning : file.Warnings()) std::cerr << "paymodule: atenção: " << warning << '\n';
    return pm::ConnectionSettings::Load(file, environment,
                                        database.empty() ? std::nullopt : std::optional<std::string>(database));
}

// Runs `use` with the classes of the module's package, loaded for it.
void WithModuleClasses(const std::function<void(const pm::TClassRegistry&)>& use) {
    pm::TClassRegistry registry;
    pm::TPayModulePackage package;
    package.Initialize(registry);
    try {
        use(registry);
    } catch (...) {
        package.Finalize(registry);
        throw;
    }
    package.Finalize(registry);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"PayModule: folha de pagamento"};
    pm::cli::UsePortuguese(app);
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
    bool confirmed = false;
    upgrade->add_flag("--yes", confirmed, "Não pergunta pela cópia de segurança de um banco num servidor (já feita)");
    CLI::App* status = db->add_subcommand("status", "Mostra a versão do banco e as migrações aplicadas e pendentes");
    status->add_option("path", database, databaseHelp);
    CLI::App* demo = app.add_subcommand("demo", "Cria (ou atualiza) o banco de demonstração");
    demo->add_option("--db", database, databaseHelp);
    CLI::App* demoData = app.add_subcommand("demo-data", "Grava a empresa de demonstração com seus colaboradores");
    demoData->add_option("--db", database, databaseHelp);
    int employees = pm::cli::kColaboradoresDemo;
    demoData->add_option("--employees", employees, "Número de colaboradores (padrão: 40)");
    std::string competence;
    demoData->add_option("--competence", competence, "Competência MM/AAAA (padrão: o mês corrente)");
    CLI::App* user = app.add_subcommand("user", "Usuários da instalação e suas senhas (a senha é lida da entrada)");
    user->require_subcommand(1);
    int userCode = 0;
    std::string userName;
    bool administrator = false;
    CLI::App* userAdd = user->add_subcommand("add", "Cadastra um usuário e define sua senha");
    userAdd->add_option("code", userCode, "Código do usuário")->required();
    userAdd->add_option("name", userName, "Nome do usuário")->required();
    userAdd->add_flag("--admin", administrator, "O usuário tem todos os direitos");
    userAdd->add_option("--db", database, databaseHelp);
    CLI::App* userPassword = user->add_subcommand("password", "Define a senha de um usuário");
    userPassword->add_option("code", userCode, "Código do usuário")->required();
    userPassword->add_option("--db", database, databaseHelp);
    std::string rightsClass;
    std::string rightsText = "todos";
    int rightsCompany = 0;
    const std::string rightsHelp = std::string("Direitos: ") + pm::kSintaxePermissoes + " (padrão: todos)";
    CLI::App* userGrant = user->add_subcommand("grant", "Concede a um usuário direitos sobre uma classe registrada");
    userGrant->add_option("code", userCode, "Código do usuário")->required();
    userGrant->add_option("class", rightsClass, "Classe registrada (paymodule classes)")->required();
    userGrant->add_option("rights", rightsText, rightsHelp);
    userGrant->add_option("--company", rightsCompany, "Código da empresa (padrão: 0, todas as empresas)");
    userGrant->add_option("--db", database, databaseHelp);
    CLI::App* userRevoke = user->add_subcommand("revoke", "Retira os direitos de um usuário sobre uma classe");
    userRevoke->add_option("code", userCode, "Código do usuário")->required();
    userRevoke->add_option("class", rightsClass, "Classe")->required();
    userRevoke->add_option("--company", rightsCompany, "Código da empresa (padrão: 0, todas as empresas)");
    userRevoke->add_option("--db", database, databaseHelp);
    CLI::App* userList = user->add_subcommand("list", "Lista os usuários, se são administradores e ativos, e seus direitos");
    userList->add_option("--db", database, databaseHelp);
    CLI::App* classes = app.add_subcommand("classes", "Lista as classes que o pacote registra: tipo, classe e título");
    pm::cli::AddTablesExportCommand(app, Settings);

    CLI11_PARSE(app, argc, argv);
    try {
        if (classes->parsed()) {
            WithModuleClasses([](const pm::TClassRegistry& registry) { pm::PrintRegisteredClasses(registry, std::cout); });
            return 0;
        }
        pm::ConnectionSettings settings = Settings(database);
        if (create->parsed())
            pm::cli::DbCreate(settings, withReferenceData, std::cout);
        else if (upgrade->parsed())
            pm::cli::DbUpgrade(settings, confirmed, std::cin, std::cout);
        else if (status->parsed())
            pm::cli::DbStatus(settings, std::cout);
        else if (demo->parsed())
            pm::cli::Demo(settings, std::cout);
        else if (userAdd->parsed())
            pm::cli::UserAdd(settings, userCode, userName, administrator, std::cin, std::cout);
        else if (userPassword->parsed())
            pm::cli::UserPassword(settings, userCode, std::cin, std::cout);
        else if (userGrant->parsed())
            WithModuleClasses([&](const pm::TClassRegistry& registry) {
                pm::cli::UserGrant(settings, registry, userCode, rightsClass, rightsText, rightsCompany, std::cout);
            });
        else if (userRevoke->parsed())
            WithModuleClasses([&](const pm::TClassRegistry& registry) {
                pm::cli::UserRevoke(settings, registry, userCode, rightsClass, rightsCompany, std::cout);
            });
        else if (userList->parsed())
            WithModuleClasses([&](const pm::TClassRegistry& registry) { pm::cli::UserList(settings, registry, std::cout); });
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
