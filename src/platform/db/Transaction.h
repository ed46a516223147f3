#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/DbValue.h"

namespace Firebird {
class ITransaction;
}

namespace pm {

class Attachment;
class Statement;
struct DbColumn;
struct DbRows;

struct TransactionOptions {
    enum class Isolation { ReadCommitted, Snapshot };
    Isolation isolation = Isolation::ReadCommitted;
    bool readOnly = false;
    // Seconds a statement waits for a row another transaction holds; 0 reports the conflict at once.
    int lockTimeoutSeconds = 10;
};

// A transaction of one attachment: read committed with record versions by default, waiting for a
// locked row only up to the lock timeout (then ERecordInUse). Commit makes the work durable; a
// transaction still open when destroyed (an exception left the scope) is rolled back.
class Transaction {
public:
    explicit Transaction(Attachment& attachment, const TransactionOptions& options = {});
    Transaction(Transaction&& other) noexcept;
    Transaction& operator=(Transaction&&) = delete;
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    void Commit();
    // Work that must land with this transaction but can only be decided once everything else in it
    // was done (what a deletion really removed): run in order, inside the transaction, just before
    // the commit; one that throws leaves the transaction uncommitted. A rollback forgets them.
    void AntesDoCommit(std::function<void(Transaction&)> passo) { antesDoCommit_.push_back(std::move(passo)); }
    // Commits and goes on in a new transaction with the same options.
    void CommitRetaining();
    void Rollback();
    bool IsActive() const { return handle_ != nullptr; }

    // Runs one statement with its positional "?" parameters; returns the rows it changed.
    uint64_t Execute(std::string_view sql, const DbParams& params = {});
    // Runs a select (or a statement with RETURNING) and returns all its rows.
    DbRows Query(std::string_view sql, const DbParams& params = {});
    // The attachment's prepared statement of `sql` (see StatementCache), set to run in this transaction.
    std::shared_ptr<Statement> Prepared(std::string_view sql);
    // A statement of this transaction is about to change the schema: the statements prepared before
    // are forgotten now and again when the transaction ends (committed or undone).
    void SchemaChanging();

    // Savepoints: the work after one can be undone without ending the transaction.
    void Savepoint(std::string_view name);
    void ReleaseSavepoint(std::string_view name);
    void RollbackToSavepoint(std::string_view name);

    Attachment& Connection() const { return *attachment_; }
    const TransactionOptions& Options() const { return options_; }
    Firebird::ITransaction* Handle() const;

private:
    void Start();
    void ForgetStatementsIfSchemaChanged();

    Attachment* attachment_;
    TransactionOptions options_;
    Firebird::ITransaction* handle_ = nullptr;
    std::vector<std::function<void(Transaction&)>> antesDoCommit_;
    bool schemaChanged_ = false;
};

}  // namespace pm
