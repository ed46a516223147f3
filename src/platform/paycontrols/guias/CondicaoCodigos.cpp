#include "platform/paycontrols/guias/CondicaoCodigos.h"

namespace pm {

namespace {

template <typename Codigo>
std::string Condicao(const std::string& coluna, const std::vector<Codigo>& codigos, DbParams& params) {
    if (codigos.empty()) return {};
    std::string sql = " and " + coluna + " in (";
    for (size_t i = 0; i < codigos.size(); ++i) {
        sql += i ? ", ?" : "?";
        params.emplace_back(codigos[i]);
    }
    return sql + ")";
}

}  // namespace

std::string CondicaoCodigos(const std::string& coluna, const std::vector<int>& codigos, DbParams& params) {
    return Condicao(coluna, codigos, params);
}

std::string CondicaoCodigos(const std::string& coluna, const std::vector<int64_t>& codigos, DbParams& params) {
    return Condicao(coluna, codigos, params);
}

}  // namespace pm
