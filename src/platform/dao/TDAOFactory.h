#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/db/DbColumn.h"
#include "platform/db/DbValue.h"
#include "platform/db/Filter.h"
#include "platform/db/PendingWriter.h"
#include "platform/dao/TDAOField.h"

namespace pm {

class DbContext;
struct DbRows;
class TClassNORDASocial;
class TComponent;
class Transaction;

// One statement of a script: its text with "?" parameters and their values.
struct SqlCommand {
    std::string sql;
    DbParams params;
};

// What CommandText does with its statement.
enum class CommandMode {
    Open,     // a select: its rows are held, on the first one
    Execute,  // any other statement: run and committed at once
};

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

// How a manager's competence (SetCompentencia) narrows its selects.
enum class CompetenceMatch {
    Exact,    // rows of that competence
    InForce,  // per key, the row of the latest competence up to it (versioned tables)
};

// The cursor that table managers (T...MGR) derive from: it runs a select and holds its rows in
// memory, navigates them, gives their fields by name and writes changes back to the manager's
// table, generating INSERT / UPDATE / DELETE from the table's primary key.
//
// Writes (Post, Delete with the database) run at once in the manager's own transaction, so a row
// another workstation holds is reported there ("registro em uso por outro usuário", after the
// connection's lock timeout). They become durable on CommitRetanning (inside a UnitOfWork opened over
// the manager, on its Commit) and are undone, in the database and in the rows held, on RollBack or when the
// manager is destroyed first. An UPDATE also checks that the changed columns still hold what was
// read: a row another workstation changed in the meantime is refused (ERecordChanged) instead of
// overwritten.
class TDAOFactory : public PendingWriter {
public:
    virtual ~TDAOFactory();
    TDAOFactory(const TDAOFactory&) = delete;
    TDAOFactory& operator=(const TDAOFactory&) = delete;

    // Execute commits the statement with whatever this manager had written and not committed yet.
    void CommandText(std::string_view sql, CommandMode mode, const DbParams& params = {});
    const std::string& GetCommandText() const { return commandText_; }
    // Rows the last executed statement changed.
    uint64_t RowsAffected() const { return rowsAffected_; }
    // The rows of the manager's table that pass the filter, in the given column order; the
    // competence set with SetCompentencia narrows them when the manager has a competence column.
    void Select(const Filter& filter, const std::vector<std::string>& orderBy = {});
    // The table's columns and no row ("select first 0 * from" the table), ready to Append.
    void OpenEmpty();
    void Close();
    bool Active() const { return state_ != TDataSetState::dsInactive; }
    TDataSetState State() const { return state_; }

    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    int RecordCount() const { return static_cast<int>(rows_.size()); }
    bool IsEmpty() const { return rows_.empty(); }
    // Position of the current row from 1; 0 without rows.
    int RecNo() const { return rows_.empty() ? 0 : static_cast<int>(current_) + 1; }
    // Makes the first row whose columns equal the values current; false (position kept) when none does.
    bool SearchKey(const std::vector<std::string>& columns, const DbParams& values);
    // A copy of the rows held with their columns (a report's dataset of what was selected).
    DbRows RowsHeld() const;

    // The field of the current row by column name, case-insensitive; Error naming it when absent.
    TDAOField& FN(std::string_view column);
    const TDAOField& FN(std::string_view column) const;
    bool HasField(std::string_view column) const;
    // For reading a column over many rows: its position once (-1 when absent), then the current
    // row's field at it.
    int IndexOfField(std::string_view column) const;
    const TDAOField& FieldAt(int index) const { return fields_.at(static_cast<size_t>(index)); }
    int FieldCount() const { return static_cast<int>(columns_.size()); }
    const DbColumn& Column(int index) const { return columns_.at(static_cast<size_t>(index)); }

    // A new row at the end, its fields null (columns left null take the table's defaults and
    // triggers on Post).
    void Append();
    void Edit();
    // Writes the row being edited or appended and reads back what the table stored.
    void Post();
    void Cancel();
    // Removes the current row: from the database too when `applyToDatabase`, committing at once
    // when `commit`; Delete(false, ...) only drops it from the rows held.
    void Delete(bool applyToDatabase = true, bool commit = true);
    // A row added to the rows held only, never written (a list the screen stores itself, the
    // counterpart of Delete(false)): the columns named take the values, the others stay null; it
    // becomes the current row. Error for a column the cursor does not have.
    void AppendHeld(const std::vector<std::pair<std::string, DbValue>>& values);
    void CommitRetanning();
    void RollBack();
    bool HasPendingWrites() const;

    // The manager of a master record's detail rows writes in this manager's transaction: what
    // both write lands together on this one's CommitRetanning (or the detail's), or neither on a
    // RollBack. Each of the two forgets the other when it is destroyed.
    void AddAggregate(TDAOFactory& aggregate);
    void RemoveAggregate(TDAOFactory& aggregate);

    // Runs the statements in order in the manager's transaction and commits them with what it had
    // written (inside a unit of work, the unit does): all land, or none of them and EScriptError
    // "comando N: <first line>: <message>", the writes posted before kept for their own commit.
    void Executa_Script(const std::vector<SqlCommand>& statements);
    // One "update or insert ... matching (keys)" statement per row held, for Executa_Script.
    std::vector<SqlCommand> GetInsertListaScript(const std::vector<std::string>& keyColumns) const;

    // The web HR portal's record of the row: the next Post writes it after the row, the next Delete
    // from the database removes it, in that write's transaction (a failure undoes both); it is then
    // dropped, as a screen builds it again for every save and delete.
    void SetClassNORDASocial(std::unique_ptr<TClassNORDASocial> registro);

    void SetCompentencia(int yyyymm) { competence_ = yyyymm; }
    int GetCompentencia() const { return competence_; }

    const std::string& TableName() const { return tableName_; }
    std::vector<std::string> GetPKColumns() const;
    DbContext& Db() const { return *db_; }
    TComponent* Owner() const { return owner_; }
    // Created for a register screen.
    bool IsCad() const { return cad_; }

protected:
    TDAOFactory(DbContext& db, TComponent* owner, bool cad, std::string tableName = {});
    void SetCompetenceColumn(std::string_view column, CompetenceMatch match);
    // Rows the manager composed itself from several reads, held as a select's rows: read only.
    void HoldComposedRows(DbRows rows);

    // Rows other tables keep for the row (its accounting entries), written through WriteWithRow so
    // that they land with it or not at all: after the row was posted (the current row is what the
    // table stored), and after it was deleted (the current row is still the one deleted). A throw
    // undoes the row's write with the rest of the transaction.
    virtual void AfterPostRow() {}
    virtual void AfterDeleteRow() {}
    // Runs `work` in the transaction of the manager's pending writes.
    void WriteWithRow(const std::function<void(Transaction&)>& work);

private:
    friend class TDAOField;

    // What a UnitOfWork opened over the manager asks of it; the count of units is kept by the
    // manager that holds the shared transaction.
    PendingWriter& EnterUnit() override;
    void LeaveUnit() override;
    void CommitPending() override;
    void UndoPending() noexcept override;
    Transaction& WorkTransaction() override { return WriteTransaction(); }

    void Open(std::string_view sql, const DbParams& params);
    void Hold(DbRows result, bool writable);
    void CheckBrowseMode();
    void CheckWritable(bool needsKey) const;
    // Reads from the schema which columns of the rows held write the table (once per rows held).
    void ResolveWritable() const;
    Transaction& WriteTransaction();
    // Runs one write in the manager's transaction; a first write that fails leaves no transaction open.
    template <class Work> auto Write(Work work);
    // The manager whose transaction holds this one's uncommitted writes: its master, or itself.
    TDAOFactory& TransactionOwner() { return master_ != nullptr ? *master_ : *this; }
    std::unique_ptr<Transaction>& PendingTransaction() { return TransactionOwner().transaction_; }
    void CommitWork();
    void UndoRows();
    size_t FieldIndex(std::string_view column) const;
    const DbValue& CurrentValue(size_t index) const;
    void SetCurrentValue(size_t index, const DbValue& value);
    std::string WrittenColumnList() const;
    void TakeStored(const DbRow& stored);
    DbParams KeyValues(const DbRow& row, std::string& condition) const;
    void PostInsert();
    void PostUpdate();

    struct Undo {
        enum class Kind { Inserted, Updated, Deleted } kind;
        size_t index;
        DbRow row;
    };

    DbContext* db_;
    TComponent* owner_;
    bool cad_;
    std::string tableName_;
    std::string competenceColumn_;
    CompetenceMatch competenceMatch_ = CompetenceMatch::Exact;
    int competence_ = 0;

    std::unique_ptr<TClassNORDASocial> portal_;
    std::string commandText_;
    DbParams commandParams_;
    uint64_t rowsAffected_ = 0;
    std::vector<DbColumn> columns_;
    std::vector<TDAOField> fields_;
    // Set by ResolveWritable, at the first write after the rows were held.
    mutable std::string updateTable_;                // the table Post and Delete write; empty: read-only
    mutable std::vector<std::string> tableColumns_;  // per cursor column, the table column it writes; empty: none
    mutable std::vector<std::string> writtenColumns_;  // the distinct table columns of the cursor, in order
    mutable std::vector<size_t> writtenPosition_;      // per cursor column, its place in writtenColumns_
    mutable bool writableResolved_ = true;
    std::vector<DbRow> rows_;
    size_t current_ = 0;
    bool eof_ = true;
    bool bof_ = true;
    TDataSetState state_ = TDataSetState::dsInactive;
    DbRow editRow_;
    DbRow originalRow_;
    std::vector<bool> changed_;

    std::unique_ptr<Transaction> transaction_;
    std::vector<Undo> undo_;
    bool undoValid_ = true;
    TDAOFactory* master_ = nullptr;
    std::vector<TDAOFactory*> aggregates_;
    int openUnits_ = 0;  // units of work open over this transaction: they commit it, not the writes
};

}  // namespace pm
