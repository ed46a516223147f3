/*
 * Reads the unemployment-insurance rows of dismissed employees, either as an open result set over
 * a range of competences or as one figure for one employee.
 */
#include "platform/staff/managers/TKPXF_EMP_TSEGURODESEMPREGOMGR.h"

#include <algorithm>
#include <string>

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {

void TKPXF_EMP_TSEGURODESEMPREGOMGR::Select_ReciboSalario(const SqlCommand& empresas, const SqlCommand& colaboradores,
                                                          int refIni, int refFim) {
    std::string sql = std::string("select BDCODEMP, BDCODCOL, BDREFSD, BDSALULT, BDSALPENULT, BDSALANTPEN from ") + kTable +
                      " where BDREFSD between ? and ?";
    DbParams params{refIni, refFim};
    // Markers are filled by position, so each condition's parameters are appended together with
    // its text, after the two of the range. An empty condition adds neither.
    for (const SqlCommand* condicao : {&empresas, &colaboradores}) {
        if (condicao->sql.empty()) continue;
        sql += " and " + condicao->sql;
        params.insert(params.end(), condicao->params.begin(), condicao->params.end());
    }
    sql += " order by BDCODEMP, BDCODCOL, BDREFSD desc";
    CommandText(sql, CommandMode::Open, params);
}

// A `refFim` of zero or less becomes 999912, which lets the latest row of any competence through.
Currency TKPXF_EMP_TSEGURODESEMPREGOMGR::GetUltimoMaiorRemuneracao(DbContext& db, int empresa, int colaborador, int refFim) {
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    const DbRows linhas = leitura.Query(std::string("select first 1 BDSALULT, BDSALPENULT, BDSALANTPEN from ") + kTable +
                                            " where BDCODEMP = ? and BDCODCOL = ? and BDREFSD <= ? order by BDREFSD desc",
                                        {empresa, colaborador, refFim > 0 ? refFim : 999912});
    leitura.Commit();
    if (linhas.rows.empty()) return Currency();
    const DbRow& l = linhas.rows.front();
    // Only that latest row counts: salaries of 1800, 2100 and 1950 give 2100, even if an older row
    // holds more.
    return std::max({l[0].AsCurrency(), l[1].AsCurrency(), l[2].AsCurrency()});
}

}  // namespace pm
