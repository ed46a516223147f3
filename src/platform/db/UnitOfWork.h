#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/db/DbValue.h"
#include "platform/db/Transaction.h"

namespace pm {

class DbContext;
class PendingWriter;
struct DbRows;

// One piece of writing, landing on Commit, whole; a unit left without Commit (an exception, an
// early return) is rolled back, and its destructor never throws. Commit throws when the engine
// refuses it, and the work is then rolled back with the unit.
//
// Over the connection, the unit runs in a transaction of its own that waits for a row another
// workstation holds only up to the connection's lock timeout.
//
// Over a writer (a table manager), what the writer and the writers sharing its transaction (its
// master and aggregates) write while the unit is open lands on Commit, the row in edition posted
// first. The writer's own commits inside it (CommitRetanning, Executa_Script, an executed
// CommandText, Delete(true, true)) keep the work pending for the unit; a unit opened inside another
// lands with the outer one. Left without Commit, it rolls back all the writer's uncommitted work,
// in the database and in the rows it holds, including what it wrote before the unit opened. Lives
// shorter than the writer. Execute and Query run in the writer's transaction; a second Commit throws.
class UnitOfWork {
public:
    explicit UnitOfWork(DbContext& db);
    explicit UnitOfWork(PendingWriter& writer);
    UnitOfWork(const UnitOfWork&) = delete;
    UnitOfWork& operator=(const UnitOfWork&) = delete;
    ~UnitOfWork();

    uint64_t Execute(std::string_view sql, const DbParams& params = {});
    DbRows Query(std::string_view sql, const DbParams& params = {});
    void Commit();
    // The unit's transaction, for the readers and writers that take one (the engines' bases, a
    // re-posting): what they run there lands with the unit or is undone with it.
    Transaction& Transacao() { return Work(); }

    // The transaction the writes of `writer` are pending in (its master's for an aggregate), opened
    // when none is: what a screen writes there besides the rows (the eSocial requests of a save)
    // lands with the unit that commits them, or is undone with it.
    static Transaction& TransacaoPendente(PendingWriter& writer);

private:
    Transaction& Work();
    void Leave();

    std::optional<Transaction> transaction_;  // a unit over the connection
    PendingWriter* writer_ = nullptr;          // a unit over a writer
    PendingWriter* counter_ = nullptr;         // the writer that counts the unit open
    bool open_ = true;
    bool committed_ = false;
};

}  // namespace pm
