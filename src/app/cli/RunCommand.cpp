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
#include "platform/core/ExecutorLocal.h"
#include "platform/core/LeArquivoPrivado.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/vekcontrols/TClassRegistry.h"
#include "platform/vekmodule/TExecutorAutoThread.h"
#include "platform/vekmodule/TFilaAutoThread.h"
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
        // --help after a class tells that class's values; alone, the command's options
        run.set_help_flag();
        help_ = run.add_flag("-h,--help", helpFlag_, "Com uma classe: os valores nomeados que ela recebe; sem: esta ajuda");
        run.add_option("class", className_, "Classe do processo (paymodule classes)");
        run.add_option("--params", parameters_, "Arquivo JSON dos valores nomeados (- para a entrada padrão)");
        user_ = run.add_option("--user", userCode_,
                               "Código do usuário em nome de quem executa (obrigatório quando a instalação tem usuários): "
                               "sua senha na primeira linha da entrada, ou a chave de \"run.key_file\"");
        run.add_option("--db", database_, kDatabaseHelp);
    }

    int Run(const CLI::App& command) override {
        if (className_.empty()) {
            if (help_->count() > 0) {
                std::cout << command.help();
                return 0;
            }
            throw Error("informe a classe a executar (paymodule classes lista as que rodam sem tela)");
        }
        THostContext host;
        const ConnectionSettings settings = Settings(database_, &host);
        // The password comes first in the input, before the values it may also bring.
        std::optional<TCredencialExecucao> credencial;
        if (user_->count() > 0) credencial = Credencial(host, userCode_);
        // A mistake in the values is told before the database is opened.
        const nlohmann::ordered_json parameters = ReadParameters(parameters_);
        if (help_->count() > 0) {
            DescribeUnattended(settings, host, className_, parameters, credencial, std::cout);
            return 0;
        }
        const TUnattendedOutcome outcome = RunUnattended(settings, host, className_, parameters, credencial);
        PrintOccurrences(outcome, std::cout);
        // the closing sentence where the status says it: the output for an end, the errors for the rest
        (outcome.ExitStatus() == 0 ? std::cout : std::cerr) << (outcome.ExitStatus() == 0 ? "" : "paymodule: ")
                                                            << outcome.Resumo(className_) << '\n';
        return outcome.ExitStatus();
    }

private:
    std::string className_;
    std::string parameters_;
    CLI::Option* user_ = nullptr;
    CLI::Option* help_ = nullptr;
    bool helpFlag_ = false;
    int userCode_ = 0;
    std::string database_;
};

// `paymodule queue add CLASS [--params FILE|-]`, `queue run [--user CODE] [--runner NAME]
// [--lock-timeout S]`, `queue clean [--days N]`.
class QueueCommand : public CliCommand {
public:
    QueueCommand() : CliCommand("queue", "Fila de tarefas automáticas: inclui, executa e limpa") {}

    void Declare(CLI::App& queue) override {
        queue.require_subcommand(1);
        add_ = queue.add_subcommand("add", "Inclui na fila uma tarefa registrada com os valores nomeados de um arquivo JSON");
        add_->add_option("class", className_, "Classe da tarefa (paymodule classes)")->required();
        add_->add_option("--params", parameters_, "Arquivo JSON dos valores nomeados (- para a entrada padrão)");
        run_ = queue.add_subcommand("run", "Executa as tarefas que aguardam na fila, uma a uma");
        user_ = run_->add_option("--user", userCode_, "Código do usuário em nome de quem executa");
        run_->add_option("--runner", runner_, "Nome deste executor na fila (padrão: máquina e processo)");
        run_->add_option("--lock-timeout", lockSeconds_, "Segundos que uma tarefa fica reservada a este executor")
            ->check(CLI::Range(1, 7 * 24 * 3600));
        clean_ = queue.add_subcommand("clean", "Remove da fila as tarefas concluídas ou com falha");
        clean_->add_option("--days", days_, "Só as que terminaram há ao menos tantos dias")->check(CLI::Range(0, 3650));
        for (CLI::App* sub : {add_, run_, clean_}) sub->add_option("--db", database_, kDatabaseHelp);
    }

    int Run(const CLI::App&) override {
        THostContext host;
        const ConnectionSettings settings = Settings(database_, &host);
        if (run_->parsed()) {
            std::optional<TCredencialExecucao> credencial;
            if (user_->count() > 0) credencial = Credencial(host, userCode_);
            const int ran = RunQueue(settings, host, credencial, runner_.empty() ? DefaultRunner() : runner_,
                                     std::chrono::seconds(lockSeconds_));
            std::cout << Quantidade(ran, "tarefa executada", "tarefas executadas") << ".\n";
            return 0;
        }
        if (add_->parsed()) {
            const nlohmann::ordered_json parameters = ReadParameters(parameters_);
            std::string name;
            WithModuleClasses([&](TClassRegistry& registry) {
                const TRegisteredClass* entry = registry.GetClass(className_);
                if (entry == nullptr || entry->kind != TClassKind::Task)
                    throw Error("a classe " + className_ + " não é uma tarefa automática registrada (paymodule classes)");
                name = entry->name;
                // a row whose values the task would refuse is refused now, not at night
                TExecutorAutoThread::Declarados(registry, name).Valida(parameters, name);
            });
            DbContext db(settings);
            const int code = TFilaAutoThread(db, DefaultRunner()).Enfileira(name, parameters);
            std::cout << "Tarefa " << name << " incluída na fila com o código " << code << ".\n";
            return 0;
        }
        DbContext db(settings);
        const int removed = TFilaAutoThread(db, DefaultRunner()).LimpaConcluidas(std::chrono::hours(24) * days_);
        std::cout << Quantidade(removed, "tarefa removida", "tarefas removidas") << " da fila.\n";
        return 0;
    }

private:
    // "máquina:processo", by which the queue takes back at once the tasks of a runner gone.
    static std::string DefaultRunner() { return ExecutorLocal(); }

    CLI::App* add_ = nullptr;
    CLI::App* run_ = nullptr;
    CLI::App* clean_ = nullptr;
    CLI::Option* user_ = nullptr;
    std::string className_;
    std::string parameters_;
    std::string runner_;
    std::string database_;
    int userCode_ = 0;
    int lockSeconds_ = 600;
    int days_ = 0;
};

}  // namespace

std::unique_ptr<CliCommand> MakeQueueCommand() { return std::make_unique<QueueCommand>(); }

std::unique_ptr<CliCommand> MakeRunCommand() { return std::make_unique<RunCommand>(); }

}  // namespace pm::cli
