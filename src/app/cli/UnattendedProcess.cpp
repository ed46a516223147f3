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
#include "frame/registration/ClassListing.h"
#include "platform/core/Texts.h"
#include "platform/vekmodule/TExecutorAutoThread.h"
#include "platform/vekmodule/TParametrosExecucao.h"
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

// Why a run that did not conclude stopped, when its occurrences do not say it with an error or a
// warning: its last message, or that it said nothing.
std::string MotivoDaRecusa(const TUnattendedOutcome& outcome) {
    for (auto it = outcome.occurrences.rbegin(); it != outcome.occurrences.rend(); ++it)
        if (it->tipo != TTipoInconsistencia::Informativo) return "veja as ocorrências acima";
    if (!outcome.occurrences.empty()) return outcome.occurrences.back().texto;
    return "a tela terminou sem concluir e sem dizer por quê";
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
            // an automated task: it tells what it did in the task log; its values are checked
            // before it starts (a mistake there is a refusal), what stops it afterwards a failure
            TExecutorAutoThread::Declarados(host.Servico<TClassRegistry>(), entry->name).Valida(parameters, entry->name);
            try {
                TExecutorAutoThread::Executa(app, entry->name, parameters);
                outcome.concluded = true;
            } catch (const Error& e) {
                // what the task names (a datum missing, a portal's answer) is its refusal
                outcome.motivo = e.what();
            } catch (const std::exception& e) {
                outcome.failed = true;
                outcome.motivo = e.what();
            }
            return;
        }
        // a screen a person works in (a register, a consult) has nothing to run
        if (entry != nullptr && !entry->Automatica() && entry->kind != TClassKind::DataModule)
            throw Error("A tela " + entry->name + " não é um processo: não há o que executar");
        TUnattendedRun run(app, parameters);
        // what the values, the rights or the screen refuse before the work starts is a refusal
        run.Open(className);
        run.Fill();
        try {
            outcome = run.Execute();
        } catch (const Error& e) {
            outcome.motivo = e.what();
        } catch (const std::exception& e) {
            // no message of the screen's: a fault of the program
            outcome.failed = true;
            outcome.motivo = e.what();
        }
    });
    if (!outcome.concluded && !outcome.failed && outcome.motivo.empty()) outcome.motivo = MotivoDaRecusa(outcome);
    return outcome;
}

void DescribeUnattended(const ConnectionSettings& settings, THostContext& host, const std::string& className,
                        const nlohmann::ordered_json& parameters, const std::optional<TCredencialExecucao>& user,
                        std::ostream& out) {
    InSession(settings, host, user, [&](TApplication& app) {
        const TClassRegistry& registry = host.Servico<TClassRegistry>();
        const TRegisteredClass* entry = registry.GetClass(className);
        if (entry == nullptr) throw Error("A classe \"" + className + "\" não está registrada no módulo (paymodule classes)");
        if (!entry->Automatica())
            throw Error("A classe " + entry->name + " (" + std::string(KindText(entry->kind)) +
                        ") não roda sem tela: é aberta por uma pessoa (paymodule classes mostra as que rodam)");
        out << entry->name << " (" << KindText(entry->kind) << "): " << RenderMessage(entry->caption, host.ProductName()) << "\n\n";
        out << "Valores nomeados, em JSON (--params ARQUIVO ou - para a entrada padrão), aplicados na ordem abaixo\n"
               "(a da tela), qualquer que seja a ordem em que forem escritos:\n";
        if (entry->kind == TClassKind::Task) {
            TExecutorAutoThread::Declarados(registry, entry->name).EscreveAjuda(out);
        } else {
            // the screen shows its defaults for the company and competence of the values given
            TUnattendedRun run(app, parameters);
            try {
                run.Open(entry->name);
            } catch (const Error& e) {
                throw Error(std::string(e.what()) + "\n(a tela precisa de uma empresa e uma competência para abrir: informe "
                            "{\"cod_empresa\": ..., \"referencia\": AAAAMM} em --params)");
            }
            run.Parametros().EscreveAjuda(out);
        }
        out << "\nSaída: 0 quando concluído (com ou sem inconsistências, listadas), 1 quando recusado, 2 quando falhou.\n";
    });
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
