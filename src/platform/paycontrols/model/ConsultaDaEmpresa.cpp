/*
 * Runs one SQL text for a whole company or a single employee by filling in its `{}` mark.
 */
#include "platform/paycontrols/model/ConsultaDaEmpresa.h"

#include "platform/core/Error.h"
#include "platform/db/Transaction.h"

namespace pm {

DbRows ConsultaDaEmpresa(Transaction& t, std::string sql, const char* coluna, int empresa, int colaborador,
                         DbParams params) {
    const size_t marca = sql.find("{}");
    if (marca == std::string::npos) throw Error("consulta da empresa sem o lugar do colaborador: " + sql);
    sql.replace(marca, 2, colaborador ? std::string(" and ") + coluna + " = ?" : std::string());
    params.insert(params.begin(), DbValue(empresa));
    // The employee is bound second, so `{}` must follow the company's `?` and precede those of
    // `params`.
    if (colaborador) params.insert(params.begin() + 1, DbValue(colaborador));
    return t.Query(sql, params);
}

}  // namespace pm
