#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace pm {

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

}  // namespace pm
