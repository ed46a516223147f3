#include "platform/paycontrols/guias/CondicaoCodigos.h"

namespace pm {

std::string CondicaoCodigos(const std::string& coluna, const std::vector<int>& codigos, DbParams& params) {
    if (codigos.empty()) return {};
    std::string sql = " and " + coluna + " in (";
    for (size_t i = 0; i < codigos.size(); ++i) {
        sql += i ? ", ?" : "?";
        params.emplace_back(codigos[i]);
    }
    return sql + ")";
}

}  // namespace pm
