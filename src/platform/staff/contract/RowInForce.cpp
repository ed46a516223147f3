/*
 * Builds the SQL text of a condition that pins the caller's alias to a single version per key.
 */
#include "platform/staff/contract/RowInForce.h"

namespace pm {

std::string RowInForce(std::string_view table, std::string_view alias, std::initializer_list<std::string_view> keys,
                       std::string_view versionColumn) {
    const std::string a(alias);
    const std::string v(versionColumn);
    std::string from = " from " + std::string(table) + " X where ";
    for (size_t i = 0; std::string_view key : keys)
        from += (i++ ? " and X." : "X.") + std::string(key) + " = " + a + "." + std::string(key);
    // The first subquery is null when every version is later than the parameter, and coalesce then
    // takes the earliest.
    return a + "." + v + " = coalesce((select max(X." + v + ")" + from + " and X." + v + " <= ?), (select min(X." + v +
           ")" + from + "))";
}

}  // namespace pm
