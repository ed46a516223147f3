#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "app/cli/CliCommands.h"
#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/db/Attachment.h"
#include "platform/db/DatabaseUpgrade.h"
#include "platform/db/DbContext.h"
#include "platform/db/EmbeddedMigrations.h"
#include "platform/ui/TApplication.h"
#include "platform/vekcontrols/TClassRegistry.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/vekcontrols/TModuloInstance.h"
#include "platform/vekcontrols/TUserRightsDatabase.h"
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

// On whose behalf the run goes: the user given, active; an installation that keeps no users yet
// has one, whoever owns its database, who holds every right (as at the desktop).
TUsuario Executor(const TUserRightsDatabase& rights, const CLI::Option& option, int code) {
    if (option.count() > 0) {
        const std::optional<TUsuario> user = rights.Usuario(code);
        if (!user) throw Error("O usuário " + std::to_string(code) + " não está cadastrado ou está inativo.");
        return *user;
    }
    if (!rights.Usuarios().empty())
        throw Error("A instalação tem usuários: informe em nome de quem o processo é executado com --user CÓDIGO.");
    return TUsuario{0, "Administrador", true};
}

const char* Tipo(TTipoInconsistencia tipo) {
    switch (tipo) {
        case TTipoInconsistencia::Erro: return "Erro";
        case TTipoInconsistencia::Atencao: return "Atenção";
        case TTipoInconsistencia::Informativo: return "Informação";
    }
    return "Informação";
}

// One occurrence a line; the line breaks of a message indented under it.
void Print(const TUnattendedOutcome& outcome, std::ostream& out) {
    for (const auto& occurrence : outcome.occurrences) {
        out << Tipo(occurrence.tipo) << ": ";
        for (char c : occurrence.texto) {
            if (c == '\r') {
                out << "\n  ";
            } else {
                out << c;
            }
        }
        out << '\n';
    }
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
        if (!DatabaseUpgrade(settings, EmbeddedMigrations(), {}).UpToDate())
            throw Error("o banco de dados " + settings.database + " precisa ser atualizado: use \"paymodule db upgrade\"");
        DbContext db(Attachment::Open(settings));
        TUserRightsDatabase rights(db);
        host.SetDb(&db);
        host.SetRights(&rights);
        host.SetServiceZorel(true);
        host.SetUsuario(Executor(rights, *user_, userCode_));
        int code = 1;
        WithModuleClasses([&](TClassRegistry& registry) {
            host.SetClasses(&registry);
            TOwnedPtr<TApplication> app = CreateUnowned<TApplication>();
            AttachHost(*app, host);
            // The data modules live as long as the run, as they do in a session at the desktop.
            Create<TModuloInstance>(app.get());
            for (const TRegisteredClass* module : registry.Classes(TClassKind::DataModule))
                registry.CreateInstance(module->name, app.get());
            TUnattendedOutcome outcome;
            {
                TUnattendedRun run(*app, parameters);
                outcome = run.Run(className_);
            }
            Print(outcome, std::cout);
            if (outcome.Succeeded()) {
                std::cout << "Processo " << className_ << " concluído.\n";
                code = 0;
            } else {
                const int errors = outcome.Count(TTipoInconsistencia::Erro);
                std::cerr << "paymodule: o processo " << className_
                          << (outcome.concluded ? " registrou " + Quantidade(errors, "erro", "erros") : std::string(" não foi concluído"))
                          << '\n';
            }
            app.reset();
            host.SetClasses(nullptr);
        });
        return code;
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
