#include <CLI/CLI.hpp>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "app/cli/CliCommands.h"
#include "app/cli/UnattendedProcess.h"
#include "app/cli/UserCommands.h"
#include "platform/core/Error.h"
#include "platform/core/LeArquivoPrivado.h"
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

// The run key of the file the settings name: a file of the account that runs, readable by it alone.
std::string LeChaveExecucao(const std::string& arquivo) {
    const std::string onde = "o arquivo da chave de execução " + arquivo + " (\"run.key_file\")";
    const int fd = open(arquivo.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw Error("não foi possível ler " + onde + ": " + std::strerror(errno));
    // a key is one short line: what is past the first blocks is no key
    const std::string texto = LeArquivoPrivado(
        fd, onde, onde + " deve ser da conta que executa e legível só por ela (chmod 600): o processo não foi executado",
        4096);
    const std::string chave(Trim(texto));
    if (chave.empty()) throw Error(onde + " está vazio: gere a chave com \"paymodule user key CÓDIGO\"");
    return chave;
}

// What proves the user of `--user`: the run key of the settings' file (the scheduled runs), else his
// password, the first line of the input (typed without echo at a terminal).
TCredencialExecucao Credencial(const THostContext& host, int usuario) {
    TCredencialExecucao credencial;
    credencial.usuario = usuario;
    if (const std::string arquivo = host.Setting("run.key_file"); !arquivo.empty()) {
        credencial.prova = TCredencialExecucao::Prova::Chave;
        credencial.segredo = SecretText(LeChaveExecucao(arquivo));
        credencial.origem = arquivo;
        return credencial;
    }
    std::optional<std::string> senha =
        ReadRunPassword(std::cin, std::cerr, "Senha do usuário " + std::to_string(usuario) + ": ");
    if (!senha)
        throw Error("Informe a senha do usuário " + std::to_string(usuario) +
                    " na primeira linha da entrada (ou, numa execução agendada, o arquivo da sua chave de execução em "
                    "\"run.key_file\" no arquivo de configuração): o processo não foi executado.");
    credencial.segredo = SecretText(std::move(*senha));
    return credencial;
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
                               "Código do usuário em nome de quem executa (obrigatório quando a instalação tem usuários): "
                               "sua senha na primeira linha da entrada, ou a chave de \"run.key_file\"");
        run.add_option("--db", database_, kDatabaseHelp);
    }

    int Run(const CLI::App&) override {
        THostContext host;
        const ConnectionSettings settings = Settings(database_, &host);
        // The password comes first in the input, before the values it may also bring.
        std::optional<TCredencialExecucao> credencial;
        if (user_->count() > 0) credencial = Credencial(host, userCode_);
        // A mistake in the values is told before the database is opened.
        const nlohmann::ordered_json parameters = ReadParameters(parameters_);
        const TUnattendedOutcome outcome = RunUnattended(settings, host, className_, parameters, credencial);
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
