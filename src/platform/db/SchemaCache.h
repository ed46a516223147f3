#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pm {

class Attachment;

// What the system tables say of one table: its columns in order and its primary key.
struct TableInfo {
    std::string name;
    std::vector<std::string> columns;
    std::vector<std::string> computedColumns;  // read-only: COMPUTED BY
    std::vector<std::string> primaryKey;

    bool HasColumn(std::string_view column) const;
    bool IsComputed(std::string_view column) const;
    // The column as the table spells it; Error naming table and column when the table lacks it.
    const std::string& Column(std::string_view column) const;
};

// Table descriptions read once per connection from RDB$RELATION_FIELDS, RDB$RELATION_CONSTRAINTS
// and RDB$INDEX_SEGMENTS. Clear() after changing the schema.
class SchemaCache {
public:
    explicit SchemaCache(Attachment& attachment) : attachment_(&attachment) {}

    // Error naming the table when it does not exist.
    const TableInfo& Table(std::string_view name);
    // nullptr when there is no table (or view) of that name: a procedure, say.
    const TableInfo* FindTable(std::string_view name);
    void Clear() { tables_.clear(); }

private:
    Attachment* attachment_;
    std::map<std::string, TableInfo, std::less<>> tables_;
};

}  // namespace pm
