#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "app/cli/CliCommands.h"
#include "app/cli/UnattendedProcess.h"
#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/vekmodule/TUnattendedRun.h"
#include "platform/veklink/THostContext.h"

namespace pm::cli {

namespace {

// The named values of the run: the file, the standard input for "-", none when not given.
nlohmann::ordered_json ReadParameters(const std::string& source) {
    if (source.empty()) return nlohmann::ordered_json::object();
    std::string text;
    if (source == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        std::ifstream in(source, std::ios::binary);
        if (!in) throw Error("não foi possível ler o arquivo de parâmetros " + source);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return TUnattendedRun::ReadParameters(text, source == "-" ? "parâmetros da entrada padrão" : "arquivo de parâmetros " + source);
}

// `paymodule run CLASS [--params FILE|-] [--user CODE] [--db PATH]`.
class RunCommand : public CliCommand {
public:
    RunCommand()
        : CliCommand("run", "Executa um processo registrado sem tela, com os valores nomeados de um arquivo JSON") {}

    void Declare(CLI::App& run) override {
        run.add_option("class", className_, "Classe do processo (paymodule classes)")->required();
        run.add_option("--params", parameters_, "Arquivo JSON dos valores nomeados (- para a entrada padrão)");
        user_ = run.add_option("--user", userCode_,
                               "Código do usuário em nome de quem executa (obrigatório quando a instalação tem usuários)");
        run.add_option("--db", database_, kDatabaseHelp);
    }

    int Run(const CLI::App&) override {
        // A mistake in the values is told before the database is opened.
        const nlohmann::ordered_json parameters = ReadParameters(parameters_);
        THostContext host;
        const ConnectionSettings settings = Settings(database_, &host);
        const TUnattendedOutcome outcome = RunUnattended(
            settings, host, className_, parameters, user_->count() > 0 ? std::optional<int>(userCode_) : std::nullopt);
        PrintOccurrences(outcome, std::cout);
        if (outcome.Succeeded()) {
            std::cout << "Processo " << className_ << " concluído.\n";
            return 0;
        }
        const int errors = outcome.Count(TTipoInconsistencia::Erro);
        std::cerr << "paymodule: o processo " << className_
                  << (outcome.concluded ? " registrou " + Quantidade(errors, "erro", "erros") : std::string(" não foi concluído"))
                  << '\n';
        return 1;
    }

private:
    std::string className_;
    std::string parameters_;
    CLI::Option* user_ = nullptr;
    int userCode_ = 0;
    std::string database_;
};

}  // namespace

std::unique_ptr<CliCommand> MakeRunCommand() { return std::make_unique<RunCommand>(); }

}  // namespace pm::cli
