/*
 * Keeps the rows of a query in memory and lets a caller move over them, edit, insert and delete,
 * writing each posted change to the database in a transaction that stays pending. Opening a query
 * ends in Hold, which resets the cursor and the undo list. Post and Delete write through Write and
 * note how to reverse the change in memory; CommitWork drops those notes, and RollBack applies
 * them. Aggregated managers share their master's transaction, so their writes are committed or
 * undone with the master's.
 */
#include "platform/dao/TDAOFactory.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <exception>

#include "platform/core/EConvertError.h"
#include "platform/core/Error.h"
#include "platform/dao/TClassNORDASocial.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/ERecordChanged.h"
#include "platform/db/EScriptError.h"
#include "platform/db/TableInfo.h"
#include "platform/db/SqlIdentifier.h"
#include "platform/db/ScriptStatement.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace pm {

namespace {

// CurrentValue returns a reference, so the null it gives when there are no rows must outlive the
// call.
const DbValue kNull;
constexpr const char* kScriptSavepoint = "PM_SCRIPT";

// Counts the bytes that do not continue a UTF-8 character (10xxxxxx), so "ação", six bytes long,
// counts as four characters.
size_t CountCharacters(std::string_view utf8) {
    return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string FirstLineOf(const std::string& sql) { return ScriptStatement{sql, 0}.FirstLine(); }

// The views of rows in force read the competence from the connection's W_ANOMES: a query of a
// plain executor runs with its competence there and leaves the variable as it found it.
DbRows QueryAtCompetence(Transaction& transaction, std::string_view sql, const DbParams& params, int competence) {
    // Without a competence the query runs as it is and the connection's variable is not touched.
    if (competence == 0) return transaction.Query(sql, params);
    const DbValue before =
        transaction.Query("select rdb$get_context('USER_SESSION', 'W_ANOMES') from rdb$database").rows.at(0).at(0);
    transaction.Query("select rdb$set_context('USER_SESSION', 'W_ANOMES', ?) from rdb$database",
                      {DbValue(std::to_string(competence))});
    // Runs after success and after failure alike, since the variable belongs to the connection and
    // would outlast this query. A variable that was not set before is read as null and is put back
    // as null.
    auto restore = [&] {
        transaction.Query("select rdb$set_context('USER_SESSION', 'W_ANOMES', cast(? as varchar(255))) from rdb$database",
                          {before});
    };
    DbRows rows;
    try {
        rows = transaction.Query(sql, params);
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return rows;
}

}  // namespace

// Runs a write in the pending transaction, opening one if needed. When the first write fails, the
// transaction it opened goes too, so none stays open with nothing in it. When earlier writes are
// pending they are kept, and the caller chooses between commit and rollback.
template <class Work> auto TDAOFactory::Write(Work work) {
    bool hadWrites = HasPendingWrites();
    try {
        return work(WriteTransaction());
    } catch (...) {
        if (!hadWrites) PendingTransaction().reset();  // an aggregate's first write opens its master's
        throw;
    }
}

// The name is joined into SQL text later, so it is checked here once. An empty name makes a plain
// executor, which has no table for Select and takes the one to write from its query.
TDAOFactory::TDAOFactory(DbContext& db, TComponent* owner, bool cad, std::string tableName)
    : db_(&db), owner_(owner), cad_(cad), tableName_(std::move(tableName)) {
    if (!tableName_.empty()) tableName_ = UpperIdentifier(CheckedIdentifier(tableName_));
}

// Both directions of the link are cut, so master and aggregates can be destroyed in either order
// without one keeping a pointer to the other.
TDAOFactory::~TDAOFactory() {
    if (master_ != nullptr) master_->RemoveAggregate(*this);
    for (TDAOFactory* aggregate : aggregates_) aggregate->master_ = nullptr;
}

// Linking the same pair again does nothing. Just one level is allowed, because HasPendingWrites
// looks at the master's own transaction and no further up.
void TDAOFactory::AddAggregate(TDAOFactory& aggregate) {
    if (&aggregate == this || aggregate.master_ == this) return;
    if (aggregate.master_ != nullptr || !aggregate.aggregates_.empty() || master_ != nullptr)
        throw Error("um gerenciador agregado pertence a um só mestre, sem agregados próprios");
    // Once linked, the aggregate works in the master's transaction. One it had opened before would
    // be left out of every commit, and an open unit was counted on the aggregate, not on the
    // master.
    if (aggregate.transaction_ || transaction_ || aggregate.openUnits_ > 0)
        throw Error("gerenciadores com gravações pendentes não podem ser agregados");
    aggregate.master_ = this;
    aggregates_.push_back(&aggregate);
}

void TDAOFactory::RemoveAggregate(TDAOFactory& aggregate) {
    auto found = std::find(aggregates_.begin(), aggregates_.end(), &aggregate);
    if (found == aggregates_.end()) return;
    aggregates_.erase(found);
    aggregate.master_ = nullptr;
}

void TDAOFactory::SetCompetenceColumn(std::string_view column, CompetenceMatch match) {
    competenceColumn_ = std::string(CheckedIdentifier(column));
    competenceMatch_ = match;
}

// An edit in progress is refused here, not posted as the moves do. A command that is not a query
// is committed at once with whatever was pending before it, unless a unit of work is open.
void TDAOFactory::CommandText(std::string_view sql, CommandMode mode, const DbParams& params) {
    if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert)
        throw Error("o registro em edição precisa ser confirmado ou cancelado antes de um novo comando");
    if (mode == CommandMode::Open) {
        Open(sql, params);
    } else {
        rowsAffected_ = Write([&](Transaction& transaction) { return transaction.Execute(sql, params); });
        CommitWork();
    }
}

// With writes pending, the query runs in their transaction and so sees them; otherwise it has a
// short read transaction. A manager with its own table passes 0 as competence, because Select puts
// the competence in the condition.
void TDAOFactory::Open(std::string_view sql, const DbParams& params) {
    DbRows result;
    const int viewsCompetence = tableName_.empty() ? competence_ : 0;
    if (auto& pending = PendingTransaction()) {
        result = QueryAtCompetence(*pending, sql, params, viewsCompetence);
    } else {
        Transaction reading(db_->Connection(), DbContext::ReadOptions());
        result = QueryAtCompetence(reading, sql, params, viewsCompetence);
        reading.Commit();
    }
    // Kept after the query has succeeded, so that a failing one leaves the earlier rows together
    // with the command that UndoRows would repeat for them.
    commandText_ = sql;
    commandParams_ = params;
    Hold(std::move(result), true);
}

// Finds which query columns can be written back. Those of another table, computed ones and
// expressions keep an empty name in tableColumns_, which the write methods take as read only.
void TDAOFactory::ResolveWritable() const {
    if (writableResolved_) return;
    writableResolved_ = true;
    tableColumns_.assign(columns_.size(), std::string());
    writtenColumns_.clear();
    writtenPosition_.assign(columns_.size(), 0);
    const TableInfo* table =
        !updateTable_.empty() && IsPlainIdentifier(updateTable_) ? db_->Schema().FindTable(updateTable_) : nullptr;
    if (!table) {
        updateTable_.clear();  // a procedure's rows, say: read only
        return;
    }
    for (size_t i = 0; i < columns_.size(); ++i) {
        const DbColumn& column = columns_[i];
        if (column.relation != table->name || !table->HasColumn(column.field) || table->IsComputed(column.field)) continue;
        tableColumns_[i] = column.field;
        // A column selected twice is returned once. For the columns X, Y, X the written list is X,
        // Y and the positions are 0, 1, 0, so both X fields take the same stored value.
        auto found = std::find(writtenColumns_.begin(), writtenColumns_.end(), column.field);
        writtenPosition_[i] = static_cast<size_t>(found - writtenColumns_.begin());
        if (found == writtenColumns_.end()) writtenColumns_.push_back(column.field);
    }
}

// Rows put together by the caller have no command to run again and no table to write, so Edit and
// Append refuse them, while AppendHeld and a Delete in memory still work.
void TDAOFactory::HoldComposedRows(DbRows rows) {
    if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert)
        throw Error("o registro em edição precisa ser confirmado ou cancelado antes de um novo comando");
    commandText_.clear();
    commandParams_.clear();
    Hold(std::move(rows), false);
}

// Each opening passes here: rows, fields, written table and undo list change together, because
// fields and undo notes point into the rows by position.
void TDAOFactory::Hold(DbRows result, bool writable) {
    columns_ = std::move(result.columns);
    rows_ = std::move(result.rows);
    fields_.clear();
    for (size_t i = 0; i < columns_.size(); ++i) fields_.push_back(TDAOField(this, i));

    // The table written is the manager's; a plain executor writes the one table its select reads.
    updateTable_ = writable ? tableName_ : std::string();
    if (writable && updateTable_.empty()) {
        for (const auto& column : columns_) {
            if (column.relation.empty()) continue;
            if (updateTable_.empty()) {
                updateTable_ = column.relation;
            } else if (updateTable_ != column.relation) {
                updateTable_.clear();
                // Without this stop, a query with columns of tables A, B and A would clear the
                // name at B and take A again at the third column, and so pass for a query of one
                // table.
                break;
            }
        }
    }
    // Which columns it writes is asked of the schema at the first write: most rows are only read.
    tableColumns_.clear();
    writtenColumns_.clear();
    writtenPosition_.clear();
    writableResolved_ = false;
    // The rows held now may already show writes not committed: undo can no longer replay them.
    if (!undo_.empty()) undoValid_ = false;
    undo_.clear();
    // The state comes before First, whose CheckBrowseMode would post an edit still marked as open
    // into the new rows.
    state_ = TDataSetState::dsBrowse;
    First();
}

void TDAOFactory::Select(const Filter& filter, const std::vector<std::string>& orderBy) {
    if (tableName_.empty()) throw Error("este gerenciador não tem tabela própria");
    const TableInfo& table = db_->Schema().Table(tableName_);
    Filter::Sql where = filter.Render(table, "A");
    std::string sql = "select A.* from " + table.name + " A";
    // The competence goes after the filter in both the text and the parameters, so that each mark
    // meets its value. With a competence of 0 or no competence column, the rows of all periods are
    // read.
    if (competence_ != 0 && !competenceColumn_.empty()) {
        const std::string& column = table.Column(competenceColumn_);
        std::string condition;
        if (competenceMatch_ == CompetenceMatch::Exact) {
            condition = "A." + column + " = ?";
        } else {
            // Takes, for each key, the latest row not after the competence. With rows of 202401
            // and 202406 for the same key, competence 202405 gives the first; a key whose rows all
            // start later gives none.
            condition = "A." + column + " = (select max(B." + column + ") from " + table.name + " B where B." +
                        column + " <= ?";
            // The competence column is left out of the comparison, or each row would be compared
            // just with itself and every earlier period would come back too.
            for (const auto& key : table.primaryKey)
                if (key != column) condition += " and B." + key + " = A." + key;
            condition += ")";
        }
        where.text = where.text.empty() ? condition : where.text + " and " + condition;
        where.params.push_back(competence_);
    }
    if (!where.text.empty()) sql += " where " + where.text;
    for (size_t i = 0; i < orderBy.size(); ++i) sql += (i ? ", A." : " order by A.") + table.Column(orderBy[i]);
    CommandText(sql, CommandMode::Open, where.params);
}

// Brings the columns with their types and no rows, which is what Append needs to fill in a new
// record.
void TDAOFactory::OpenEmpty() {
    if (tableName_.empty()) throw Error("este gerenciador não tem tabela própria");
    CommandText("select first 0 * from " + tableName_, CommandMode::Open);
}

// An edit not yet posted is not in the copy, since it lives outside the rows until Post.
DbRows TDAOFactory::RowsHeld() const {
    DbRows copia;
    copia.columns = columns_;
    copia.rows = rows_;
    return copia;
}

// An open edit is dropped, not posted, and pending writes of this manager's own transaction are
// rolled back. Closing an aggregate leaves the master's transaction alone.
void TDAOFactory::Close() {
    if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) Cancel();
    const bool hadWrites = transaction_ != nullptr;
    transaction_.reset();  // rolls back what was not committed
    // The aggregates wrote in the transaction just dropped, so their rows must go back as well,
    // though their cursors stay open.
    if (hadWrites) {
        for (TDAOFactory* aggregate : aggregates_) aggregate->UndoRows();
    }
    undo_.clear();
    undoValid_ = true;
    commandText_.clear();
    commandParams_.clear();
    columns_.clear();
    fields_.clear();
    rows_.clear();
    updateTable_.clear();
    tableColumns_.clear();
    writtenColumns_.clear();
    writtenPosition_.clear();
    // With no columns there is nothing to work out, and GetPKColumns falls back on the manager's
    // own table.
    writableResolved_ = true;
    current_ = 0;
    eof_ = bof_ = true;
    state_ = TDataSetState::dsInactive;
}

void TDAOFactory::First() {
    CheckBrowseMode();
    current_ = 0;
    bof_ = true;
    eof_ = rows_.empty();
}

// The end is marked by the step that finds no further row, and the last row stays current. With
// two rows, the first Next reaches the second and the next one sets eof_, so a loop until eof_
// visits both.
void TDAOFactory::Next() {
    CheckBrowseMode();
    if (current_ + 1 < rows_.size()) {
        ++current_;
        bof_ = false;
    } else {
        eof_ = true;
    }
}

void TDAOFactory::Prior() {
    CheckBrowseMode();
    if (current_ > 0 && !rows_.empty()) {
        --current_;
        eof_ = false;
    } else {
        bof_ = true;
    }
}

// Here eof_ is set on arrival at the last row, while Next sets it one step later; a loop until
// eof_ started after Last therefore does not run.
void TDAOFactory::Last() {
    CheckBrowseMode();
    current_ = rows_.empty() ? 0 : rows_.size() - 1;
    eof_ = true;
    bof_ = rows_.empty();
}

// Looks from the first row on and stops at the first match. Without one the cursor stays where it
// was, though an edit in progress has been posted by then. An unknown column throws before the
// rows are searched.
bool TDAOFactory::SearchKey(const std::vector<std::string>& columns, const DbParams& values) {
    if (columns.size() != values.size()) throw Error("SearchKey: colunas e valores em número diferente");
    CheckBrowseMode();
    std::vector<size_t> indexes;
    for (const auto& column : columns) indexes.push_back(FieldIndex(column));
    for (size_t row = 0; row < rows_.size(); ++row) {
        bool match = true;
        for (size_t i = 0; i < indexes.size() && match; ++i) match = rows_[row][indexes[i]].SameAs(values[i]);
        if (match) {
            current_ = row;
            eof_ = bof_ = false;
            return true;
        }
    }
    return false;
}

size_t TDAOFactory::FieldIndex(std::string_view column) const {
    if (const int index = IndexOfField(column); index >= 0) return static_cast<size_t>(index);
    // The table name may be cleared when the columns are worked out, so this comes before the
    // message that shows it.
    ResolveWritable();
    throw Error("campo " + std::string(column) + " não existe em " +
                (updateTable_.empty() ? std::string("na consulta") : updateTable_));
}

bool TDAOFactory::HasField(std::string_view column) const { return IndexOfField(column) >= 0; }

int TDAOFactory::IndexOfField(std::string_view column) const { return IndexOfColumn(columns_, column); }

// The reference holds until the next opening or Close, which rebuild or empty the list of fields.
TDAOField& TDAOFactory::FN(std::string_view column) { return fields_[FieldIndex(column)]; }

const TDAOField& TDAOFactory::FN(std::string_view column) const { return fields_[FieldIndex(column)]; }

// During an edit the values typed so far are read; the row held stays as it was until Post.
const DbValue& TDAOFactory::CurrentValue(size_t index) const {
    if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) return editRow_[index];
    if (rows_.empty()) return kNull;
    return rows_[current_][index];
}

// The value is converted to the column's type first, so the length test sees the text that would
// be stored. Either failure leaves the field as it was.
void TDAOFactory::SetCurrentValue(size_t index, const DbValue& value) {
    if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert)
        throw Error("o campo " + columns_[index].name + " só pode ser alterado com o registro em edição (Edit ou Append)");
    const DbColumn& column = columns_[index];
    DbValue converted = column.NaturalKind() == DbValue::Kind::Null ? value : value.ConvertedTo(column.NaturalKind());
    if (converted.GetKind() == DbValue::Kind::Text && column.MaxCharacters() > 0) {
        size_t characters = CountCharacters(converted.AsString());
        if (characters > column.MaxCharacters())
            throw EConvertError("o campo " + column.name + " aceita até " + std::to_string(column.MaxCharacters()) +
                                " caracteres; o texto tem " + std::to_string(characters));
    }
    editRow_[index] = std::move(converted);
    // Marks the field as assigned even when the value is the same; PostUpdate compares it with the
    // original before writing.
    changed_[index] = true;
}

// Moving away from a record in edition posts it, so each method that calls this may write to the
// database and throw.
void TDAOFactory::CheckBrowseMode() {
    if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) Post();
}

// An insert needs a single table to write. A change or deletion also needs its primary key, with
// every key column in the query, because the key is what finds the row again.
void TDAOFactory::CheckWritable(bool needsKey) const {
    if (state_ == TDataSetState::dsInactive) throw Error("o cursor não está aberto");
    ResolveWritable();
    if (updateTable_.empty())
        throw Error("a consulta não é de uma tabela só; seus registros não podem ser gravados: " + FirstLineOf(commandText_));
    if (!needsKey) return;
    std::vector<std::string> key = GetPKColumns();
    if (key.empty()) throw Error("a tabela " + updateTable_ + " não tem chave primária; seus registros não podem ser alterados");
    // The search is in tableColumns_, so a column of the same name that comes from another table
    // does not count as the key.
    for (const auto& column : key)
        if (std::find(tableColumns_.begin(), tableColumns_.end(), column) == tableColumns_.end())
            throw Error("a consulta não traz a coluna " + column + " da chave de " + updateTable_);
}

std::vector<std::string> TDAOFactory::GetPKColumns() const {
    ResolveWritable();
    const std::string& table = updateTable_.empty() ? tableName_ : updateTable_;
    if (table.empty()) return {};
    return db_->Schema().Table(table).primaryKey;
}

// The transaction is opened by the first write, not by the opening of the cursor, so browsing
// holds none on the server.
Transaction& TDAOFactory::WriteTransaction() {
    auto& pending = PendingTransaction();
    if (!pending) pending = std::make_unique<Transaction>(db_->Connection(), db_->WriteOptions());
    return *pending;
}

// An aggregate hands the commit to its master, which holds the transaction of them all.
void TDAOFactory::CommitWork() {
    if (master_ != nullptr) {
        master_->CommitWork();
        return;
    }
    if (openUnits_ > 0) return;  // the unit of work commits, whole
    if (transaction_) {
        transaction_->Commit();
        transaction_.reset();
    }
    // After the commit the rows held match the stored ones and the old notes must go, or a later
    // rollback would reverse changes that are already permanent.
    for (TDAOFactory* manager : aggregates_) {
        manager->undo_.clear();
        manager->undoValid_ = true;
    }
    undo_.clear();
    undoValid_ = true;
}

bool TDAOFactory::HasPendingWrites() const {
    return master_ != nullptr ? master_->transaction_ != nullptr : transaction_ != nullptr;
}

// A closed manager with its own table is opened with no rows first. The new record stays in
// editRow_ until Post, so Cancel leaves no trace of it in the rows.
void TDAOFactory::Append() {
    CheckBrowseMode();
    if (state_ == TDataSetState::dsInactive && !tableName_.empty()) OpenEmpty();
    CheckWritable(false);
    editRow_.assign(columns_.size(), DbValue());
    changed_.assign(columns_.size(), false);
    state_ = TDataSetState::dsInsert;
}

// A second call during an edit returns at once, or it would reload the row and lose what was
// typed.
void TDAOFactory::Edit() {
    if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) return;
    CheckWritable(true);
    if (rows_.empty()) throw Error("não há registro para alterar");
    editRow_ = rows_[current_];
    // The values as read are kept apart, for PostUpdate to compare with and to look for in the
    // table.
    originalRow_ = editRow_;
    changed_.assign(columns_.size(), false);
    state_ = TDataSetState::dsEdit;
}

// The returned values come back in the order of this list, and TakeStored finds them by
// writtenPosition_, which counts in the same order.
std::string TDAOFactory::WrittenColumnList() const {
    ResolveWritable();
    std::string list;
    for (const auto& column : writtenColumns_) list += (list.empty() ? "" : ", ") + column;
    return list;
}

// What the table stored (defaults, codes given by triggers) replaces what was typed.
void TDAOFactory::TakeStored(const DbRow& stored) {
    ResolveWritable();
    for (size_t i = 0; i < columns_.size(); ++i)
        if (!tableColumns_[i].empty()) editRow_[i] = stored[writtenPosition_[i]];
}

// The marks added to the condition and the values returned follow the same key order.
// CheckWritable(true) must have passed before, since a key column missing from the query would
// give an index past the row's end.
DbParams TDAOFactory::KeyValues(const DbRow& row, std::string& condition) const {
    ResolveWritable();
    DbParams values;
    for (const auto& key : GetPKColumns()) {
        auto index = static_cast<size_t>(std::find(tableColumns_.begin(), tableColumns_.end(), key) - tableColumns_.begin());
        condition += (condition.empty() ? "" : " and ") + key + " = ?";
        values.push_back(row[index]);
    }
    return values;
}

void TDAOFactory::Post() {
    if (state_ == TDataSetState::dsInsert)
        PostInsert();
    else if (state_ == TDataSetState::dsEdit)
        PostUpdate();
    else
        return;
    // Runs also after an update that found nothing changed, as PostUpdate then ends normally
    // without writing.
    AfterPostRow();
    if (portal_) {
        // The record is taken out of the member before it is written, so it serves one post only,
        // even when its write fails.
        const std::unique_ptr<TClassNORDASocial> registro = std::move(portal_);
        Write([&](Transaction& transaction) { registro->GravaTabelaNORDASocial(transaction); });
    }
}

void TDAOFactory::WriteWithRow(const std::function<void(Transaction&)>& work) { Write(work); }

void TDAOFactory::SetClassNORDASocial(std::unique_ptr<TClassNORDASocial> registro) { portal_ = std::move(registro); }

// Names just the columns that were assigned, which lets the table's defaults fill the others:
// assigning B of A, B, C gives "insert into T (B) values (?) returning A, B, C". A failed insert
// leaves the record in edition with its values.
void TDAOFactory::PostInsert() {
    ResolveWritable();
    std::string names;
    std::string marks;
    DbParams values;
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (!changed_[i] || tableColumns_[i].empty()) continue;
        names += (names.empty() ? "" : ", ") + tableColumns_[i];
        marks += marks.empty() ? "?" : ", ?";
        values.push_back(editRow_[i]);
    }
    std::string sql = "insert into " + updateTable_ +
                      (names.empty() ? std::string(" default values") : " (" + names + ") values (" + marks + ")") +
                      " returning " + WrittenColumnList();
    std::optional<DbRow> stored =
        Write([&](Transaction& transaction) { return transaction.Prepared(sql)->ExecuteReturning(values); });
    if (stored) TakeStored(*stored);
    // The new row goes to the end of the rows held, whatever order the query had, and its position
    // is noted for the undo.
    rows_.push_back(editRow_);
    current_ = rows_.size() - 1;
    eof_ = bof_ = false;
    undo_.push_back({Undo::Kind::Inserted, current_, {}});
    state_ = TDataSetState::dsBrowse;
}

// Writes the changed columns alone and checks their old values on the way. Changing NAME from A to
// B in row 7 gives "set NAME = ? where ID = ? and NAME is not distinct from ?" with B, 7 and A.
void TDAOFactory::PostUpdate() {
    ResolveWritable();
    std::string assignments;
    std::string where;
    DbParams values;
    DbParams whereValues;
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (!changed_[i] || tableColumns_[i].empty() || editRow_[i] == originalRow_[i]) continue;
        assignments += (assignments.empty() ? "" : ", ") + tableColumns_[i] + " = ?";
        values.push_back(editRow_[i]);
        // The column must still hold what was read, or another workstation changed it meanwhile.
        if (columns_[i].type != DbType::Blob) {
            where += " and " + tableColumns_[i] + " is not distinct from ?";
            // The comparison used also matches null with null; a plain equality would never find a
            // row whose column was null when it was read.
            whereValues.push_back(originalRow_[i]);
        }
    }
    // Nothing differs from what was read, so no statement runs and no transaction is opened.
    if (assignments.empty()) {
        state_ = TDataSetState::dsBrowse;
        return;
    }
    std::string keyCondition;
    DbParams keyValues = KeyValues(originalRow_, keyCondition);
    // The values follow the order of the marks in the text: new values, then the key, then the old
    // values. The key is taken from the original row, so an edited key column still finds its row.
    values.insert(values.end(), keyValues.begin(), keyValues.end());
    values.insert(values.end(), whereValues.begin(), whereValues.end());
    std::string sql = "update " + updateTable_ + " set " + assignments + " where " + keyCondition + where +
                      " returning " + WrittenColumnList();
    std::optional<DbRow> stored =
        Write([&](Transaction& transaction) { return transaction.Prepared(sql)->ExecuteReturning(values); });
    // No row returned means that it is gone or that a changed column no longer holds the value
    // read. The edit stays open and the row held is untouched.
    if (!stored) throw ERecordChanged(sql);
    TakeStored(*stored);
    // The old row is saved before it is overwritten, for UndoRows to put back.
    undo_.push_back({Undo::Kind::Updated, current_, rows_[current_]});
    rows_[current_] = editRow_;
    state_ = TDataSetState::dsBrowse;
}

void TDAOFactory::Cancel() {
    if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) state_ = TDataSetState::dsBrowse;
    editRow_.clear();
    originalRow_.clear();
}

// With applyToDatabase false the row just leaves memory, with no statement and no undo note. With
// commit false the deletion stays pending until a later commit or rollback.
void TDAOFactory::Delete(bool applyToDatabase, bool commit) {
    Cancel();
    if (rows_.empty()) throw Error("não há registro para excluir");
    if (applyToDatabase) {
        CheckWritable(true);
        std::string keyCondition;
        DbParams keyValues = KeyValues(rows_[current_], keyCondition);
        // A row another workstation already removed is gone either way: nothing to report.
        Write([&](Transaction& transaction) {
            return transaction.Execute("delete from " + updateTable_ + " where " + keyCondition, keyValues);
        });
        // Before the row leaves the rows held: a failure here is undone by the rollback alone.
        AfterDeleteRow();
        if (portal_) {
            const std::unique_ptr<TClassNORDASocial> registro = std::move(portal_);
            Write([&](Transaction& transaction) { registro->ExcluiTabelaNORDASocial(transaction); });
        }
        undo_.push_back({Undo::Kind::Deleted, current_, rows_[current_]});
    }
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(current_));
    // The position stays and now shows the row that followed. With three rows, deleting the second
    // leaves the old third current; deleting the third steps back to the second.
    if (current_ >= rows_.size() && current_ > 0) --current_;
    eof_ = rows_.empty();
    bof_ = rows_.empty() || current_ == 0;
    if (applyToDatabase && commit) CommitRetanning();
}

// Adds a row in memory alone: nothing is written, no undo note is made, and columns not given are
// null. An unknown column or a value that cannot be converted throws before the row is added.
void TDAOFactory::AppendHeld(const std::vector<std::pair<std::string, DbValue>>& values) {
    CheckBrowseMode();
    if (state_ == TDataSetState::dsInactive) throw Error("o cursor não está aberto");
    DbRow row(columns_.size(), DbValue());
    for (const auto& [column, value] : values) {
        const size_t index = FieldIndex(column);
        row[index] = columns_[index].NaturalKind() == DbValue::Kind::Null ? value
                                                                          : value.ConvertedTo(columns_[index].NaturalKind());
    }
    rows_.push_back(std::move(row));
    current_ = rows_.size() - 1;
    eof_ = bof_ = false;
}

void TDAOFactory::CommitRetanning() {
    // An edit in progress is posted first and so goes into this commit.
    CheckBrowseMode();
    // The rows live in memory: a full commit keeps the cursor open and positioned as a retaining
    // commit would, and leaves no long transaction behind on the server.
    CommitWork();
}

// Called on an aggregate, it undoes the work of the master and of all its aggregates, because they
// share one transaction.
void TDAOFactory::RollBack() {
    if (master_ != nullptr) {
        Cancel();
        master_->RollBack();
        return;
    }
    Cancel();
    // Noted before the transaction goes. It is dropped before the rows are restored, since
    // UndoRows may read again and would otherwise still see the writes being undone.
    bool hadWrites = transaction_ != nullptr;
    transaction_.reset();
    if (!hadWrites) return;
    UndoRows();
    for (TDAOFactory* aggregate : aggregates_) {
        aggregate->Cancel();
        aggregate->UndoRows();
    }
}

// The count is kept on the manager that owns the transaction, so a unit entered through an
// aggregate also holds back the master's commits. Units can nest, each entry adding one.
PendingWriter& TDAOFactory::EnterUnit() {
    TDAOFactory& owner = TransactionOwner();
    ++owner.openUnits_;
    return owner;
}

// Must come before CommitPending, as CommitWork does nothing while the count is above zero.
void TDAOFactory::LeaveUnit() { --openUnits_; }

void TDAOFactory::CommitPending() { CommitRetanning(); }

// Nothing may leave a noexcept method, or the program would end, so a failure to restore the rows
// is logged and goes no further.
void TDAOFactory::UndoPending() noexcept {
    try {
        RollBack();
    } catch (const std::exception& e) {
        // The database undid the work with the transaction; only the rows held may be stale.
        spdlog::error("Gravação desfeita em {}, mas os registros em memória não foram restaurados: {}", tableName_,
                      e.what());
    } catch (...) {
        spdlog::error("Gravação desfeita em {}, mas os registros em memória não foram restaurados", tableName_);
    }
}

// The rows held as they were before the writes that were just rolled back.
void TDAOFactory::UndoRows() {
    if (undoValid_) {
        // Newest first, because each position was noted against the rows of that moment. With
        // three rows, insert at 3 and then delete 0: going back, the row returns at 0 and the new
        // one is at 3 again, ready to be erased.
        for (auto undo = undo_.rbegin(); undo != undo_.rend(); ++undo) {
            switch (undo->kind) {
                case Undo::Kind::Inserted: rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(undo->index)); break;
                case Undo::Kind::Updated: rows_[undo->index] = undo->row; break;
                case Undo::Kind::Deleted:
                    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(undo->index), undo->row);
                    break;
            }
        }
        undo_.clear();
        // The cursor keeps its position where it can and moves to the last row when the undo left
        // fewer rows.
        if (current_ >= rows_.size()) current_ = rows_.empty() ? 0 : rows_.size() - 1;
        eof_ = rows_.empty();
        bof_ = rows_.empty() || current_ == 0;
    } else if (!commandText_.empty()) {
        undoValid_ = true;
        // Copies are passed because Open assigns these same members. Rows without a command, such
        // as composed ones, do not get here and stay as they are.
        Open(std::string(commandText_), DbParams(commandParams_));
    }
}

// Runs all the statements or leaves none of them. With earlier writes pending, a savepoint marks
// where to go back to; otherwise the whole transaction is dropped. On success the earlier writes
// are committed with the script, unless a unit of work is open.
void TDAOFactory::Executa_Script(const std::vector<SqlCommand>& statements) {
    if (statements.empty()) return;
    bool hadWrites = HasPendingWrites();
    Transaction& transaction = WriteTransaction();
    if (hadWrites) transaction.Savepoint(kScriptSavepoint);
    for (size_t i = 0; i < statements.size(); ++i) {
        try {
            transaction.Execute(statements[i].sql, statements[i].params);
        } catch (const Error& e) {
            // Nothing of the script stays; writes posted before it are kept for their own commit.
            if (hadWrites)
                transaction.RollbackToSavepoint(kScriptSavepoint);
            else
                PendingTransaction().reset();
            // The engine's codes are passed on when the failure came from the database; other
            // errors give an empty list. Statements are counted from 1 in the message.
            const auto* engine = dynamic_cast<const EDatabaseError*>(&e);
            throw EScriptError("comando " + std::to_string(i + 1) + ": " + FirstLineOf(statements[i].sql) + ": " + e.what(),
                               engine != nullptr ? engine->EngineCodes() : std::vector<intptr_t>{}, statements[i].sql);
        }
    }
    if (hadWrites) transaction.ReleaseSavepoint(kScriptSavepoint);  // a unit of work may keep the transaction going
    CommitWork();
}

// Builds one command per row held, without running them. Each has the same text, such as "update
// or insert into T (A, B) values (?, ?) matching (A)", and carries all written columns, changed or
// not. An edit not yet posted is not included.
std::vector<SqlCommand> TDAOFactory::GetInsertListaScript(const std::vector<std::string>& keyColumns) const {
    CheckWritable(false);
    const TableInfo& table = db_->Schema().Table(updateTable_);
    std::string keys;
    for (const auto& key : keyColumns) keys += (keys.empty() ? "" : ", ") + table.Column(key);
    if (keys.empty()) throw Error("GetInsertListaScript: informe as colunas da chave");
    std::string marks;
    std::vector<size_t> indexes;  // the first cursor column of each table column
    // Goes in the order of writtenColumns_, which is also the order of the names in the statement,
    // so each value lands under its own column.
    for (size_t written = 0; written < writtenColumns_.size(); ++written) {
        marks += marks.empty() ? "?" : ", ?";
        for (size_t i = 0; i < columns_.size(); ++i) {
            if (!tableColumns_[i].empty() && writtenPosition_[i] == written) {
                indexes.push_back(i);
                break;
            }
        }
    }
    std::string sql = "update or insert into " + updateTable_ + " (" + WrittenColumnList() + ") values (" + marks +
                      ") matching (" + keys + ")";
    std::vector<SqlCommand> script;
    for (const auto& row : rows_) {
        SqlCommand command{sql, {}};
        for (size_t index : indexes) command.params.push_back(row[index]);
        script.push_back(std::move(command));
    }
    return script;
}

}  // namespace pm
