#pragma once
#include <string>
#include <string_view>

namespace pm {

// The "order by" that puts first, among a key's rows per competence, the row in force at a
// competence: the latest not after it, else the earliest. Takes the competence twice as parameters.
inline std::string InForceOrder(std::string_view competenceColumn) {
    const std::string column(competenceColumn);
    return " order by case when " + column + " <= ? then 0 else 1 end, case when " + column + " <= ? then -" +
           column + " else " + column + " end";
}

}  // namespace pm
