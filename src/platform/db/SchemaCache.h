#pragma once
#include <map>
#include <string>
#include <string_view>

#include "platform/db/TableInfo.h"

namespace pm {

class Attachment;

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
