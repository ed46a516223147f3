#include "platform/db/TableInfo.h"

#include <algorithm>

#include "platform/core/Error.h"
#include "platform/db/SqlIdentifier.h"

namespace pm {

namespace {

bool Contains(const std::vector<std::string>& names, std::string_view name) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return SameIdentifier(n, name); });
}

}  // namespace

bool TableInfo::HasColumn(std::string_view column) const { return Contains(columns, column); }

bool TableInfo::IsComputed(std::string_view column) const { return Contains(computedColumns, column); }

const std::string& TableInfo::Column(std::string_view column) const {
    for (const auto& name : columns)
        if (SameIdentifier(name, column)) return name;
    throw Error("a tabela " + name + " não tem a coluna " + std::string(column));
}

}  // namespace pm
