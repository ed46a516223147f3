#pragma once
#include <string_view>
#include <vector>

#include "platform/db/DbValue.h"
#include "platform/db/DbColumn.h"

namespace pm {

// All rows of a query with their columns.
struct DbRows {
    std::vector<DbColumn> columns;
    std::vector<DbRow> rows;

    // Index of a column by name (case-insensitive); -1 when absent.
    int IndexOf(std::string_view name) const;
    // The value of a column of one row; Error naming the column when absent.
    const DbValue& At(size_t row, std::string_view column) const;
};

}  // namespace pm
