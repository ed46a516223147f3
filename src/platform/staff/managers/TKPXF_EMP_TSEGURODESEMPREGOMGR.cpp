#include "platform/staff/managers/TKPXF_EMP_TSEGURODESEMPREGOMGR.h"

#include <string>

namespace pm {

void TKPXF_EMP_TSEGURODESEMPREGOMGR::Select_ReciboSalario(const SqlCommand& empresas, const SqlCommand& colaboradores,
                                                          int refIni, int refFim) {
    std::string sql = std::string("select BDCODEMP, BDCODCOL, BDREFSD, BDSALULT, BDSALPENULT, BDSALANTPEN from ") + kTable +
                      " where BDREFSD between ? and ?";
    DbParams params{refIni, refFim};
    for (const SqlCommand* condicao : {&empresas, &colaboradores}) {
        if (condicao->sql.empty()) continue;
        sql += " and " + condicao->sql;
        params.insert(params.end(), condicao->params.begin(), condicao->params.end());
    }
    sql += " order by BDCODEMP, BDCODCOL, BDREFSD desc";
    CommandText(sql, CommandMode::Open, params);
}

}  // namespace pm
