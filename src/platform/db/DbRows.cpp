/*
 * Finds query cells by column name; an absent column throws Error, a row past the end
 * std::out_of_range from at().
 */
#include "platform/db/DbRows.h"

#include "platform/core/Error.h"

namespace pm {

int DbRows::IndexOf(std::string_view name) const { return IndexOfColumn(columns, name); }

const DbValue& DbRows::At(size_t row, std::string_view column) const {
    int index = IndexOf(column);
    if (index < 0) throw Error("a consulta não tem a coluna " + std::string(column));
    return rows.at(row).at(static_cast<size_t>(index));
}

}  // namespace pm
