/*
 * Creates a task by class name, checks its values, hands them over and runs it, on the calling
 * thread or on a second one while the caller keeps the application alive. Executa does this for
 * one task and lets its errors out; ExecutaFila repeats it for the rows Pega gives and turns an
 * error into a failed row. Declarados creates a task only to read what it declares.
 */
#include "platform/vekmodule/TExecutorAutoThread.h"

#include <exception>
#include <future>
#include <thread>

#include "platform/core/Error.h"
#include "platform/ui/TApplication.h"
#include "platform/vekcontrols/GravarLogTolve.h"
#include "platform/vekcontrols/TClassRegistry.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/vekmodule/TAutoThreadPadrao.h"
#include "platform/vekmodule/TParametrosExecucao.h"
#include "platform/vekmodule/TFilaAutoThread.h"
#include "platform/veklink/THostContext.h"

namespace pm {

void TExecutorAutoThread::Executa(TComponent& owner, std::string_view classe, const nlohmann::ordered_json& parametros,
                                  int codFila) {
    const THostContext& host = HostOf(owner);
    const TClassRegistry& registry = host.Servico<TClassRegistry>("executar a tarefa " + std::string(classe));
    const TRegisteredClass* entry = registry.GetClass(classe);
    if (entry == nullptr) throw Error("A classe \"" + std::string(classe) + "\" não está registrada no módulo");
    if (entry->kind != TClassKind::Task) throw Error("A classe " + entry->name + " não é uma tarefa automática");
    TComponent* made = registry.CreateInstance(entry->name, &owner);
    auto* tarefa = dynamic_cast<TAutoThreadPadrao*>(made);
    if (tarefa == nullptr) {
        // Destroyed by hand because libera, which frees the task on the later paths, does not
        // exist yet.
        if (made != nullptr) owner.DestroyComponent(made);
        throw Error("A classe " + entry->name + " não deriva da base das tarefas automáticas");
    }
    // Has to stay declared before the future below: locals are destroyed in reverse order and a
    // future from std::async waits in its destructor, so even if KeepAlive throws, the task is
    // freed only after Execute has ended.
    struct Libera {
        TComponent& owner;
        TComponent* tarefa;
        ~Libera() { owner.DestroyComponent(tarefa); }
    } libera{owner, tarefa};
    // the values checked before the task starts: a mistake named, nothing run
    tarefa->DeclaraParametros().Valida(parametros, entry->name);
    // the competence reaches the task as the period it is (AAAAMM), however it was written
    nlohmann::ordered_json valores = parametros;
    // Both "12/2026" and 202612 reach the task as 202612; a blank text gives no period and stays
    // as it is.
    if (const auto referencia = valores.find("referencia"); referencia != valores.end())
        if (const auto periodo = TParametrosExecucao::Competencia(*referencia, false)) *referencia = periodo->GetAnoMesDB();
    tarefa->SetParametros(std::move(valores), codFila);
    if (tarefa->DeveSincronizarThread()) {
        tarefa->Execute();
        // Runs what the task posted while the task still exists; libera frees it on return.
        if (TApplication* app = owner.Application()) app->ProcessMessages();
        return;
    }
    std::future<void> fim = std::async(std::launch::async, [tarefa] { tarefa->Execute(); });
    // the main loop keeps running while the task works beside it
    TApplication* app = owner.Application();
    while (fim.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        if (app != nullptr) app->KeepAlive();
    // Rethrows on the calling thread what Execute threw on the other one.
    fim.get();
}

TParametrosExecucao TExecutorAutoThread::Declarados(const TClassRegistry& registry, std::string_view classe) {
    // The task belongs to this temporary owner and goes with it; the list is returned by value and
    // outlives both.
    TOwnedPtr<TComponent> dono = CreateUnowned<TComponent>(nullptr);
    const auto* tarefa = dynamic_cast<const TAutoThreadPadrao*>(registry.CreateInstance(classe, dono.get()));
    return tarefa != nullptr ? tarefa->DeclaraParametros() : TParametrosExecucao();
}

int TExecutorAutoThread::ExecutaFila(TComponent& owner, TFilaAutoThread& fila, std::chrono::seconds tempoLimite) {
    DbContext& db = HostOf(owner).Servico<DbContext>("a fila de tarefas");
    int executadas = 0;
    while (std::optional<TFilaAutoThread::TItem> item = fila.Pega(tempoLimite)) {
        ++executadas;
        try {
            Executa(owner, item->classe, item->parametros, item->codFila);
            fila.Conclui(item->codFila, true, "Tarefa concluída.");
        } catch (const std::exception& e) {
            GravarLogTolve(db, item->codFila, item->classe, std::string("Erro: ") + e.what());
            fila.Conclui(item->codFila, false, e.what());
        }
    }
    return executadas;
}

}  // namespace pm
