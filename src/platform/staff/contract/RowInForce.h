#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace pm {

// The competence to look a versioned row up at: the one asked, or the latest row when 0.
constexpr int CompetenciaDeBusca(int yyyymm) { return yyyymm > 0 ? yyyymm : 999912; }

// The condition that keeps, per key, the row in force of a versioned table: a row holds from its
// competence (BDREFCOL, BDREFEMP ...) or date of change (BDDATACOL) until the next row, so the
// row in force is the latest one not after the moment asked, else the earliest row of the key.
// `alias` names the table in the caller's select; the condition takes one "?" parameter, the
// competence YYYYMM or the date. Names come only from code.
std::string RowInForce(std::string_view table, std::string_view alias, std::initializer_list<std::string_view> keys,
                       std::string_view versionColumn);

}  // namespace pm
