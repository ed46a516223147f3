/*
 * Keeps tasks as database rows that move from waiting to running and then to finished or failed,
 * with several runners sharing the table. Enfileira adds a row, Pega claims one by writing the
 * runner's name and a lock end into it, and Conclui closes it only while that name is still there.
 * Ownership rests on the conditions inside the updates, not on what was read before, so those
 * conditions have to stay in step with each other. Each step commits its own short transaction,
 * and none stays open while a task runs.
 */
#include "platform/vekmodule/TFilaAutoThread.h"

#include <vector>

#include "platform/core/Error.h"
#include "platform/core/ExecutorLocal.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/NoWaitWriteOptions.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols/GravarLogTolve.h"

namespace pm {

namespace {

// Conclui cuts a longer message to this many bytes before storing it.
constexpr size_t kTamanhoMensagem = 4000;

}  // namespace

TFilaAutoThread::TFilaAutoThread(DbContext& db, std::string executor) : db_(db), executor_(std::move(executor)) {
    if (executor_.empty()) throw Error("a fila de tarefas precisa do nome do executor");
}

int TFilaAutoThread::Enfileira(const std::string& classe, const nlohmann::ordered_json& parametros) {
    if (!parametros.is_object()) throw Error("os parâmetros da tarefa " + classe + " não são um objeto JSON");
    Transaction t(db_.Connection(), db_.WriteOptions());
    // The code is drawn before the insert so that the same number can be written to the row and
    // returned to the caller.
    const int codigo = t.Query("select next value for GEN_KQX_TFILA_AUTOTHREAD from RDB$DATABASE").rows.at(0).at(0).AsInt32();
    t.Execute("insert into KQX_TFILA_AUTOTHREAD (BDCODFILA, BDCLASSE, BDPARAMETROS, BDSTATUS) values (?, ?, ?, 0)",
              {codigo, classe, parametros.dump()});
    t.Commit();
    return codigo;
}

std::optional<TFilaAutoThread::TItem> TFilaAutoThread::Pega(std::chrono::seconds tempoLimite) {
    // A lock of zero seconds would be past as soon as it was written, leaving the row open to
    // other runners while its task runs.
    if (tempoLimite.count() < 1) throw Error("o tempo limite da fila de tarefas deve ser de ao menos um segundo");
    // A row being run on this machine is taken again at once when its runner's process is gone (killed,
    // the machine restarted): its lock, long enough for the slowest task, would hold it for nothing.
    struct TCandidata {
        int codigo;
        std::string extinto;  // the runner gone, when the row is taken from it
    };
    // The colon added to this name in the query ends the prefix: machine "PC1" matches "PC1:40"
    // but not "PC10:40".
    const std::string maquina = Maquina();
    std::vector<TCandidata> candidatas;
    {
        Transaction t(db_.Connection(), DbContext::ReadOptions());
        // Only collects up to 20 candidates, oldest first, and claims nothing; another runner may
        // take one before the update below reaches it.
        const DbRows linhas = t.Query(
            "select first 20 BDCODFILA, BDSTATUS, BDEXECUTOR, case when BDLOCKATE < current_timestamp then 1 else 0 end"
            " from KQX_TFILA_AUTOTHREAD where BDSTATUS = 0 or (BDSTATUS = 1 and (BDLOCKATE < current_timestamp"
            " or BDEXECUTOR starting with ?)) order by BDCODFILA",
            {maquina + ":"});
        for (const DbRow& l : linhas.rows) {
            const std::string executor = l.at(2).IsNull() ? std::string() : l.at(2).AsString();
            // A waiting row or one with its lock past needs no look at its runner. The remaining
            // rows are locked ones of this machine, kept only if their runner's process is gone.
            if (l.at(1).AsInt32() == 0 || l.at(3).AsInt32() == 1)
                candidatas.push_back({l.at(0).AsInt32(), {}});
            else if (ExecutorExtinto(executor, maquina))
                candidatas.push_back({l.at(0).AsInt32(), executor});
        }
        t.Commit();
    }
    for (const TCandidata& candidata : candidatas) {
        const int codigo = candidata.codigo;
        // Each candidate has its own no-wait transaction, so a row held by another runner fails at
        // once and the loop moves to the next instead of blocking.
        Transaction t(db_.Connection(), NoWaitWriteOptions(db_));
        DbRows tomada;
        // The update repeats the conditions of the select because the row may have changed since.
        // For a candidate without a dead runner the last parameter is null, and an SQL comparison
        // with null is never true, so that branch cannot take a row whose lock still holds.
        try {
            // Taken from a runner gone only while it is still that runner's.
            tomada = t.Query(
                "update KQX_TFILA_AUTOTHREAD set BDSTATUS = 1, BDEXECUTOR = ?,"
                " BDLOCKATE = dateadd(? second to current_timestamp), BDINICIO = current_timestamp,"
                " BDTENTATIVAS = BDTENTATIVAS + 1, BDFIM = null, BDMENSAGEM = null"
                " where BDCODFILA = ? and (BDSTATUS = 0 or (BDSTATUS = 1 and (BDLOCKATE < current_timestamp or BDEXECUTOR = ?)))"
                " returning BDCLASSE, BDPARAMETROS, BDTENTATIVAS",
                {executor_, static_cast<int64_t>(tempoLimite.count()), codigo,
                 candidata.extinto.empty() ? DbValue() : DbValue(candidata.extinto)});
            t.Commit();
        } catch (const EDatabaseError&) {
            continue;  // another runner holds or just took it
        }
        // No row, or a row of nulls, means the update matched nothing: the row was no longer free.
        if (tomada.rows.empty() || tomada.rows.front().at(0).IsNull()) continue;
        if (!candidata.extinto.empty())
            GravarLogTolve(db_, codigo, tomada.rows.front().at(0).AsString(),
                           "A execução anterior desta tarefa pelo executor " + candidata.extinto +
                               " foi interrompida: seu processo não existe mais. A tarefa foi retomada pelo executor " +
                               executor_ + ".");
        TItem item;
        item.codFila = codigo;
        item.classe = tomada.rows.front().at(0).AsString();
        item.tentativas = tomada.rows.front().at(2).AsInt32();
        try {
            item.parametros = nlohmann::ordered_json::parse(tomada.rows.front().at(1).AsString());
            if (!item.parametros.is_object()) throw Error("não são um objeto JSON");
        } catch (const std::exception& e) {
            // The claim is already committed, so this runner owns the row and Conclui can mark it
            // failed; otherwise it would stay running until its lock passed and then be taken
            // again.
            Conclui(codigo, false, std::string("Parâmetros da tarefa inválidos: ") + e.what());
            continue;
        }
        return item;
    }
    return std::nullopt;
}

bool TFilaAutoThread::Conclui(int codFila, bool sucesso, const std::string& mensagem) {
    Transaction t(db_.Connection(), db_.WriteOptions());
    // Requiring status 1 also makes a second call for the same row answer false. The lock is
    // cleared because a closed row is no longer up for taking.
    const uint64_t mudou = t.Execute(
        "update KQX_TFILA_AUTOTHREAD set BDSTATUS = ?, BDFIM = current_timestamp, BDLOCKATE = null, BDMENSAGEM = ?"
        " where BDCODFILA = ? and BDSTATUS = 1 and BDEXECUTOR = ?",
        {static_cast<int>(sucesso ? Status::Concluida : Status::Falhou), mensagem.substr(0, kTamanhoMensagem), codFila,
         executor_});
    t.Commit();
    return mudou == 1;
}

int TFilaAutoThread::LimpaConcluidas(std::chrono::seconds idade) {
    Transaction t(db_.Connection(), db_.WriteOptions());
    // The age goes in negated: 3600 seconds becomes -3600, so rows that ended an hour ago or
    // earlier are removed.
    const uint64_t removidas = t.Execute(
        "delete from KQX_TFILA_AUTOTHREAD where BDSTATUS in (2, 3) and BDFIM <= dateadd(? second to current_timestamp)",
        {-static_cast<int64_t>(idade.count())});
    t.Commit();
    return static_cast<int>(removidas);
}

// Needs no runner name, so it can be asked without a queue object; a row already removed by
// LimpaConcluidas gives the error, not a status.
TFilaAutoThread::Status TFilaAutoThread::StatusDe(DbContext& db, int codFila) {
    Transaction t(db.Connection(), DbContext::ReadOptions());
    const DbRows linhas = t.Query("select BDSTATUS from KQX_TFILA_AUTOTHREAD where BDCODFILA = ?", {codFila});
    if (linhas.rows.empty()) throw Error("a tarefa " + std::to_string(codFila) + " não está na fila");
    return static_cast<Status>(linhas.rows.front().at(0).AsInt32());
}

}  // namespace pm
