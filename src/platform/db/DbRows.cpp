#include "platform/db/DbRows.h"

#include "platform/core/Error.h"
#include "platform/db/SqlIdentifier.h"

namespace pm {

int DbRows::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < columns.size(); ++i)
        if (SameIdentifier(columns[i].name, name)) return static_cast<int>(i);
    return -1;
}

const DbValue& DbRows::At(size_t row, std::string_view column) const {
    int index = IndexOf(column);
    if (index < 0) throw Error("a consulta não tem a coluna " + std::string(column));
    return rows.at(row).at(static_cast<size_t>(index));
}

}  // namespace pm
