#pragma once
#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace pm {

class TClassRegistry;
class TComponent;
class TFilaAutoThread;
class TParametrosExecucao;

// Runs automated tasks: a registered class of kind Task created by name under `owner` (the host's
// application), given its named values and executed; a task that asks to be synchronised
// (DeveSincronizarThread) runs on the calling thread, the main loop's, any other beside it while
// the main loop keeps running. The task is freed at the end, also after an error.
class TExecutorAutoThread {
public:
    // Error for an unknown class or one that is no task; what the task throws passes on.
    static void Executa(TComponent& owner, std::string_view classe, const nlohmann::ordered_json& parametros,
                        int codFila = 0);
    // The named values the registered task `classe` takes (a task made for the asking and freed);
    // none for a class that is no task.
    static TParametrosExecucao Declarados(const TClassRegistry& registry, std::string_view classe);
    // Takes the queue's rows one by one and runs them until none is left waiting: each row ends
    // finished, or failed with the error's text (also in the task log). Answers how many ran.
    static int ExecutaFila(TComponent& owner, TFilaAutoThread& fila, std::chrono::seconds tempoLimite);
};

}  // namespace pm
