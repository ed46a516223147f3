#include "app/cli/UnattendedProcess.h"

#include <nlohmann/json.hpp>
#include <functional>
#include <ostream>

#include "app/cli/CliCommand.h"
#include "platform/core/Error.h"
#include "platform/db/Attachment.h"
#include "platform/db/DatabaseUpgrade.h"
#include "platform/db/DbContext.h"
#include "platform/db/EmbeddedMigrations.h"
#include "platform/ui/TApplication.h"
#include "platform/vekcontrols/TClassRegistry.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/vekcontrols/TModuloInstance.h"
#include "platform/vekcontrols/TUserRightsDatabase.h"
#include "platform/vekcontrols/UserPasswords.h"
#include "platform/vekmodule/TExecutorAutoThread.h"
#include "platform/vekmodule/TFilaAutoThread.h"
#include "platform/vekmodule/TUnattendedRun.h"
#include "platform/veklink/THostContext.h"

namespace pm::cli {

namespace {

// On whose behalf the run goes: the user the credential proves, active; an installation that keeps
// no users yet has one, whoever owns its database, who holds every right (as at the desktop).
TUsuario Executor(DbContext& db, const TUserRightsDatabase& rights, const std::optional<TCredencialExecucao>& credencial) {
    if (credencial) {
        const std::string codigo = std::to_string(credencial->usuario);
        const std::optional<TUsuario> user = rights.Usuario(credencial->usuario);
        const bool chave = credencial->prova == TCredencialExecucao::Prova::Chave;
        const TResultadoLogin resultado =
            !user ? TResultadoLogin::UsuarioInexistente
            : chave ? ConfereChaveExecucao(db, credencial->usuario, credencial->segredo.Reveal())
                    : ConfereLogin(db, credencial->usuario, credencial->segredo.Reveal());
        switch (resultado) {
            case TResultadoLogin::Aceito: return *user;
            case TResultadoLogin::UsuarioInexistente:
                throw Error("O usuário " + codigo + " não está cadastrado ou está inativo.");
            case TResultadoLogin::SemSenha:
                throw Error(chave ? "O usuário " + codigo + " não tem chave de execução: gere-a com \"paymodule user key " + codigo + "\"."
                                  : "O usuário " + codigo + " não tem senha definida: defina-a com \"paymodule user password " + codigo + "\".");
            case TResultadoLogin::SenhaIncorreta:
                throw Error(chave ? "A chave de execução do arquivo " + credencial->origem + " não é a do usuário " + codigo +
                                        ": o processo não foi executado."
                                  : "Senha incorreta para o usuário " + codigo + ": o processo não foi executado.");
        }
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

// The session the run goes in: the host's database, rights, user and classes, with the module's
// data modules alive, as at the desktop.
void InSession(const ConnectionSettings& settings, THostContext& host, const std::optional<TCredencialExecucao>& user,
               const std::function<void(TApplication&)>& use) {
    if (!DatabaseUpgrade(settings, EmbeddedMigrations(), {}).UpToDate())
        throw Error("o banco de dados " + settings.database + " precisa ser atualizado: use \"paymodule db upgrade\"");
    DbContext db(Attachment::Open(settings));
    TUserRightsDatabase rights(db);
    host.SetDb(&db);
    host.SetRights(&rights);
    host.SetServiceZorel(true);
    host.SetUsuario(Executor(db, rights, user));
    WithModuleClasses([&](TClassRegistry& registry) {
        host.SetClasses(&registry);
        TOwnedPtr<TApplication> app = CreateUnowned<TApplication>();
        AttachHost(*app, host);
        Create<TModuloInstance>(app.get());
        for (const TRegisteredClass* module : registry.Classes(TClassKind::DataModule))
            registry.CreateInstance(module->name, app.get());
        use(*app);
        app.reset();
        host.SetClasses(nullptr);
    });
    host.SetRights(nullptr);
    host.SetDb(nullptr);
}

}  // namespace

TUnattendedOutcome RunUnattended(const ConnectionSettings& settings, THostContext& host, const std::string& className,
                                 const nlohmann::ordered_json& parameters, const std::optional<TCredencialExecucao>& user) {
    TUnattendedOutcome outcome;
    InSession(settings, host, user, [&](TApplication& app) {
        const TRegisteredClass* entry = host.Servico<TClassRegistry>().GetClass(className);
        if (entry != nullptr && entry->kind == TClassKind::Task) {
            // an automated task: it tells what it did in the task log; its errors stop the run
            TExecutorAutoThread::Executa(app, entry->name, parameters);
            outcome.concluded = true;
            return;
        }
        TUnattendedRun run(app, parameters);
        outcome = run.Run(className);
    });
    return outcome;
}

int RunQueue(const ConnectionSettings& settings, THostContext& host, const std::optional<TCredencialExecucao>& user,
             const std::string& runner, std::chrono::seconds lockTimeout) {
    int ran = 0;
    InSession(settings, host, user, [&](TApplication& app) {
        TFilaAutoThread queue(host.Servico<DbContext>(), runner);
        ran = TExecutorAutoThread::ExecutaFila(app, queue, lockTimeout);
    });
    return ran;
}

std::vector<TUnattendedOutcome> RunUnattendedReport(const ConnectionSettings& settings, THostContext& host,
                                                    const std::string& className, const nlohmann::ordered_json& parameters,
                                                    const std::optional<TCredencialExecucao>& user,
                                                    const std::vector<std::string>& outputs) {
    std::vector<TUnattendedOutcome> outcomes;
    InSession(settings, host, user, [&](TApplication& app) {
        TUnattendedRun run(app, parameters);
        run.Open(className);
        run.Fill();
        for (const std::string& output : outputs) outcomes.push_back(run.Press(output));
    });
    return outcomes;
}

void PrintOccurrences(const TUnattendedOutcome& outcome, std::ostream& out) {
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

}  // namespace pm::cli
