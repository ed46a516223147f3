#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/DbColumn.h"
#include "platform/db/DbRows.h"
#include "platform/db/DbValue.h"

namespace pm {

class ResultSet;
class Transaction;

enum class StatementKind { Select, Insert, Update, Delete, Ddl, ExecProcedure, Savepoint, Other };

// A statement prepared in a transaction, run with positional "?" parameters bound by type: every
// value reaches the engine as a parameter, never as SQL text. Transaction control (COMMIT,
// ROLLBACK, SET TRANSACTION) is refused: transactions are the Transaction object's business.
// Prepared once and run many times, it lays out its input message once per pattern of parameter
// types (which are null, which are text ...) and reuses it.
class Statement {
public:
    Statement(Transaction& transaction, std::string_view sql);
    Statement(Statement&&) noexcept;
    Statement& operator=(Statement&&) noexcept;
    ~Statement();

    // Runs from now on in another transaction of the same attachment: the engine keeps a prepared
    // statement across the transactions of its attachment, so work done in many transactions
    // prepares once. Error for a transaction of another attachment.
    void Use(Transaction& transaction);

    StatementKind Kind() const;
    const std::string& Sql() const;
    size_t ParameterCount() const;
    // The result columns (of a select, a RETURNING clause or a procedure's output).
    const std::vector<DbColumn>& Columns() const;
    // The engine's plan of the statement ("PLAN (X INDEX (...))"): which indexes it reads by.
    std::string Plan() const;

    // Runs a statement that is not a select; returns the number of rows it changed.
    uint64_t Execute(const DbParams& params = {});
    // Execute without asking the engine how many rows changed: for rows written in bulk.
    void Run(const DbParams& params = {});
    // Runs an INSERT / UPDATE / DELETE ... RETURNING or EXECUTE PROCEDURE and gives its output
    // row; nullopt when the statement changed no row.
    std::optional<DbRow> ExecuteReturning(const DbParams& params = {});
    // Opens a select. The result set keeps the statement alive; it reads in this statement's
    // transaction, which must stay open while the rows are read.
    ResultSet Open(const DbParams& params = {});
    // All rows of a select (or the output row of ExecuteReturning).
    DbRows Query(const DbParams& params = {});

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace pm
