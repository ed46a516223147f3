/*
 * Lists IR reductions for a consult and finds the one in force at a competence. The left join
 * keeps reductions without a loose-payroll type.
 */
#include "platform/paycontrols/tables/TKPXF_TABELAS_TIRREDUCAOMGR.h"

#include <string>

namespace pm {

void TKPXF_TABELAS_TIRREDUCAOMGR::Select_Consulta(int codIR) {
    std::string sql =
        "select R.*, T.BDDESCTCA from KPXF_TABELAS_TIRREDUCAO R "
        "left join KPX_BASE_TTIPOCALCAVUL T on T.BDCODTCA = R.BDCODTCA";
    DbParams params;
    if (codIR > 0) {
        sql += " where R.BDCODIR = ?";
        params.push_back(codIR);
    }
    sql += " order by R.BDCODIR, R.BDREFIR, R.BDCODIRRED";
    CommandText(sql, CommandMode::Open, params);
}

// Descending order makes the first row the latest: with rows at 202401 and 202505, 202503 gives
// 202401. Two reductions of the same competence resolve to the higher BDCODIRRED.
bool TKPXF_TABELAS_TIRREDUCAOMGR::Select_Vigente(int codIR, int referencia) {
    CommandText(
        "select first 1 R.* from KPXF_TABELAS_TIRREDUCAO R where R.BDCODIR = ? and R.BDREFIR <= ? "
        "order by R.BDREFIR desc, R.BDCODIRRED desc",
        CommandMode::Open, {codIR, referencia});
    return !IsEmpty();
}

}  // namespace pm
