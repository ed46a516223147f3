#pragma once
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace pm {

class DbContext;

// The queue of automated tasks (KQX_TFILA_AUTOTHREAD). A runner takes one waiting row at a time
// under its own name with a lock that lasts `tempoLimite`; no other runner takes that row while
// the lock holds. A row whose runner died (still running past its lock) is taken again; on the same
// machine, a runner named "máquina:processo" whose process is gone is known dead at once, and its
// row is taken again without waiting for its lock (the task log says so).
class TFilaAutoThread {
public:
    enum class Status { Aguardando = 0, Executando = 1, Concluida = 2, Falhou = 3 };

    struct TItem {
        int codFila = 0;
        std::string classe;
        nlohmann::ordered_json parametros;
        int tentativas = 0;
    };

    TFilaAutoThread(DbContext& db, std::string executor);

    // Adds a task; answers its queue code.
    int Enfileira(const std::string& classe, const nlohmann::ordered_json& parametros);
    // The oldest row waiting, running past its lock, or run by a runner of this machine that is gone,
    // now taken by this runner; none when
    // there is none or another runner took it first. A row whose values are no JSON is marked
    // failed with the reason and skipped.
    std::optional<TItem> Pega(std::chrono::seconds tempoLimite);
    // Ends this runner's row: finished or failed with the message. Answers false when the row is
    // no longer this runner's (its lock passed and another took it): nothing is changed then.
    bool Conclui(int codFila, bool sucesso, const std::string& mensagem);
    // Removes the finished and failed rows that ended at least `idade` ago; waiting and running
    // rows stay, however old.
    int LimpaConcluidas(std::chrono::seconds idade);

    static Status StatusDe(DbContext& db, int codFila);

private:
    DbContext& db_;
    std::string executor_;
};

}  // namespace pm
