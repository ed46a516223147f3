#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/DbValue.h"

namespace pm {

// " and <coluna> in (?, ?)" over the companies of a run, their codes appended to the
// parameters; nothing for a run over every company.
inline std::string CondicaoEmpresas(std::string_view coluna, const std::vector<int>& empresas, DbParams& params) {
    if (empresas.empty()) return {};
    std::string sql = " and " + std::string(coluna) + " in (";
    for (size_t i = 0; i < empresas.size(); ++i) {
        sql += i == 0 ? "?" : ", ?";
        params.emplace_back(empresas[i]);
    }
    return sql + ")";
}

}  // namespace pm
