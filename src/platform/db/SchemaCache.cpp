/*
 * Describes tables from the engine's catalogue and remembers them by upper-case name. A lookup
 * checks the name, tries the cache, and otherwise reads columns and then primary key in one
 * transaction.
 */
#include "platform/db/SchemaCache.h"

#include "platform/core/Error.h"
#include "platform/db/DbRows.h"
#include "platform/db/SqlIdentifier.h"
#include "platform/db/Transaction.h"

namespace pm {

namespace {

// The catalogue's name columns are fixed-width CHAR and may arrive padded with blanks, which would
// break comparisons with plain names.
std::string TrimmedName(const DbValue& value) {
    std::string text = value.AsString();
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

const TableInfo& SchemaCache::Table(std::string_view name) {
    if (const TableInfo* table = FindTable(name)) return *table;
    throw Error("a tabela " + UpperIdentifier(name) + " não existe no banco de dados");
}

const TableInfo* SchemaCache::FindTable(std::string_view name) {
    // Catalogue names of unquoted tables are stored in upper case, so "pm_x" and "PM_X" must give
    // the same key.
    std::string key = UpperIdentifier(CheckedIdentifier(name));
    if (auto found = tables_.find(key); found != tables_.end()) return &found->second;

    Transaction transaction(*attachment_, {TransactionOptions::Isolation::ReadCommitted, true, 0});
    TableInfo info;
    info.name = key;
    DbRows columns = transaction.Query(
        "select rf.RDB$FIELD_NAME, f.RDB$COMPUTED_BLR is not null from RDB$RELATION_FIELDS rf "
        "join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
        "where rf.RDB$RELATION_NAME = ? order by rf.RDB$FIELD_POSITION",
        {key});
    // A missing name is not cached, so a table created later is found without Clear().
    if (columns.rows.empty()) return nullptr;
    for (const auto& row : columns.rows) {
        info.columns.push_back(TrimmedName(row[0]));
        if (row[1].AsFlag()) info.computedColumns.push_back(info.columns.back());
    }
    // The key's index named first: joined, the engine walks every index segment of the database
    // for each table described.
    DbRows keyColumns = transaction.Query(
        "select s.RDB$FIELD_NAME from RDB$INDEX_SEGMENTS s where s.RDB$INDEX_NAME = "
        "(select c.RDB$INDEX_NAME from RDB$RELATION_CONSTRAINTS c "
        "where c.RDB$RELATION_NAME = ? and c.RDB$CONSTRAINT_TYPE = ?) order by s.RDB$FIELD_POSITION",
        {key, "PRIMARY KEY"});
    // Order follows the position inside the key's index, not the table's column order; without a
    // primary key the list stays empty.
    for (const auto& row : keyColumns.rows) info.primaryKey.push_back(TrimmedName(row[0]));
    transaction.Commit();
    // Map nodes do not move, so the returned pointer survives later insertions, but Clear()
    // invalidates it.
    return &tables_.emplace(key, std::move(info)).first->second;
}

}  // namespace pm
