#include <CLI/CLI.hpp>
#include <iostream>

#include "app/cli/CliCommands.h"
#include "app/cli/DemoMonth.h"
#include "platform/veklink/THostContext.h"

namespace pm::cli {

namespace {

// `paymodule demo [--db PATH] [--competence MM/YYYY] [--slips FOLDER]`.
class DemoCommand : public CliCommand {
public:
    DemoCommand() : CliCommand("demo", "Cria (ou atualiza) o banco de demonstração, calcula a folha do mês e gera os recibos") {}

    void Declare(CLI::App& demo) override {
        demo.add_option("--db", database_, kDatabaseHelp);
        demo.add_option("--competence", competence_,
                        "Competência MM/AAAA (padrão: a da empresa de demonstração; um banco novo: o mês corrente)");
        demo.add_option("--slips", slips_, "Pasta dos recibos de pagamento em PDF (padrão: \"recibos\" ao lado do banco)");
    }

    int Run(const CLI::App&) override {
        THostContext host;
        DemoMonth(Settings(database_, &host), host, competence_, slips_, std::cout);
        return 0;
    }

private:
    std::string database_;
    std::string competence_;
    std::string slips_;
};

}  // namespace

std::unique_ptr<CliCommand> MakeDemoCommand() { return std::make_unique<DemoCommand>(); }

}  // namespace pm::cli
