/*
 * Turns the words after `paymodule user` into a single call of the functions that manage users,
 * run keys and rights. Declare registers the subcommands with CLI11, and the parse then writes the
 * options straight into the members; Run has to come after that parse, because it asks which
 * subcommand was parsed to choose the call. Granting, revoking and listing run inside
 * WithModuleClasses, which hands them the class registry, while the others need the connection
 * settings alone.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "app/cli/CliCommands.h"
#include "app/cli/UserCommands.h"
#include "app/cli/UserRightsCommands.h"
#include "platform/vekcontrols/TClassRegistry.h"
#include "platform/veklink/THostContext.h"
#include "platform/veklink/TPermissoes.h"

namespace pm::cli {

namespace {

// `paymodule user add | password | key | grant | revoke | list`.
class UserCommand : public CliCommand {
public:
    UserCommand() : CliCommand("user", "Usuários da instalação e suas senhas (a senha é lida da entrada)") {}

    // Several subcommands write into the same members, such as `code_` and `database_`. They
    // cannot clash, since exactly one subcommand is required per run. CLI11 keeps references to
    // these members, so the command object must outlive the parse.
    void Declare(CLI::App& user) override {
        user.require_subcommand(1);
        add_ = user.add_subcommand("add", "Cadastra um usuário e define sua senha");
        add_->add_option("code", code_, "Código do usuário")->required();
        add_->add_option("name", name_, "Nome do usuário")->required();
        add_->add_flag("--admin", administrator_, "O usuário tem todos os direitos");
        add_->add_option("--db", database_, kDatabaseHelp);
        password_ = user.add_subcommand("password", "Define a senha de um usuário");
        password_->add_option("code", code_, "Código do usuário")->required();
        password_->add_option("--db", database_, kDatabaseHelp);
        key_ = user.add_subcommand("key", "Gera a chave de execução de um usuário para as execuções agendadas (paymodule run)");
        key_->add_option("code", code_, "Código do usuário")->required();
        key_->add_option("--file", keyFile_, "Arquivo da chave (padrão: \"run.key_file\" do arquivo de configuração)");
        key_->add_option("--db", database_, kDatabaseHelp);
        // Built from the same constant that UserGrant quotes when it refuses a text, so the help
        // and the error describe one syntax. The default it mentions is the initial value of
        // `rights_`.
        const std::string rightsHelp = std::string("Direitos: ") + kSintaxePermissoes + " (padrão: todos)";
        grant_ = user.add_subcommand("grant", "Concede a um usuário direitos sobre uma classe registrada");
        grant_->add_option("code", code_, "Código do usuário")->required();
        grant_->add_option("class", className_, "Classe registrada (paymodule classes)")->required();
        grant_->add_option("rights", rights_, rightsHelp);
        grant_->add_option("--company", company_, "Código da empresa (padrão: 0, todas as empresas)");
        grant_->add_option("--db", database_, kDatabaseHelp);
        revoke_ = user.add_subcommand("revoke", "Retira os direitos de um usuário sobre uma classe");
        revoke_->add_option("code", code_, "Código do usuário")->required();
        revoke_->add_option("class", className_, "Classe")->required();
        revoke_->add_option("--company", company_, "Código da empresa (padrão: 0, todas as empresas)");
        revoke_->add_option("--db", database_, kDatabaseHelp);
        list_ = user.add_subcommand("list", "Lista os usuários, se são administradores e ativos, e seus direitos");
        list_->add_option("--db", database_, kDatabaseHelp);
    }

    int Run(const CLI::App&) override {
        THostContext host;
        // `host` is passed in here and asked for "run.key_file" further down, so this call has to
        // come first.
        const ConnectionSettings settings = Settings(database_, &host);
        if (add_->parsed())
            UserAdd(settings, code_, name_, administrator_, std::cin, std::cout);
        else if (password_->parsed())
            UserPassword(settings, code_, std::cin, std::cout);
        else if (key_->parsed())
            UserKey(settings, code_, keyFile_.empty() ? host.Setting("run.key_file") : keyFile_, std::cout);
        else if (grant_->parsed())
            WithModuleClasses([&](const TClassRegistry& registry) {
                UserGrant(settings, registry, code_, className_, rights_, company_, std::cout);
            });
        else if (revoke_->parsed())
            WithModuleClasses([&](const TClassRegistry& registry) {
                UserRevoke(settings, registry, code_, className_, company_, std::cout);
            });
        else if (list_->parsed())
            WithModuleClasses([&](const TClassRegistry& registry) { UserList(settings, registry, std::cout); });
        // Reached only when the chosen call returned; a failure leaves as an exception, which main
        // turns into status 1.
        return 0;
    }

private:
    // The subcommands belong to the CLI::App. These pointers are null until Declare sets them, and
    // Run dereferences them without a test.
    CLI::App* add_ = nullptr;
    CLI::App* password_ = nullptr;
    CLI::App* key_ = nullptr;
    CLI::App* grant_ = nullptr;
    CLI::App* revoke_ = nullptr;
    CLI::App* list_ = nullptr;
    std::string database_;
    int code_ = 0;
    std::string name_;
    bool administrator_ = false;
    // Empty when --file was not given: Run then takes "run.key_file", and UserKey throws if that
    // is empty too.
    std::string keyFile_;
    std::string className_;
    // Stays as it is when RIGHTS is left out, and is parsed by UserGrant just like a typed text.
    std::string rights_ = "todos";
    int company_ = 0;
};

}  // namespace

std::unique_ptr<CliCommand> MakeUserCommand() { return std::make_unique<UserCommand>(); }

}  // namespace pm::cli
