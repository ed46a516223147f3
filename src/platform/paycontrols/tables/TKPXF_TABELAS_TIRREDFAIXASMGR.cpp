/*
 * Reads the bands of IR reductions, either of one reduction by key or, for a consult, joined to
 * the reduction for its competence.
 */
#include "platform/paycontrols/tables/TKPXF_TABELAS_TIRREDFAIXASMGR.h"

#include <string>

#include "platform/db/Filter.h"

namespace pm {

void TKPXF_TABELAS_TIRREDFAIXASMGR::SelectFaixasIr(int codIR, int codIRRED) {
    Select(Filter().Where("BDCODIR", codIR).Where("BDCODIRRED", codIRRED), {"BDCODFAIXA"});
}

void TKPXF_TABELAS_TIRREDFAIXASMGR::SelectConsultaFaixasIR(int codIR, int codIRRED) {
    std::string sql =
        "select F.*, R.BDREFIR from KPXF_TABELAS_TIRREDFAIXAS F "
        "join KPXF_TABELAS_TIRREDUCAO R on R.BDCODIR = F.BDCODIR and R.BDCODIRRED = F.BDCODIRRED";
    // Each filter adds its placeholder and its parameter together, in the same order. With codIR 0
    // and codIRRED 7 the text is " where F.BDCODIRRED = ?" with the single parameter 7.
    std::string where;
    DbParams params;
    if (codIR > 0) {
        where += " where F.BDCODIR = ?";
        params.push_back(codIR);
    }
    if (codIRRED > 0) {
        where += where.empty() ? " where " : " and ";
        where += "F.BDCODIRRED = ?";
        params.push_back(codIRRED);
    }
    CommandText(sql + where + " order by F.BDCODIR, R.BDREFIR, F.BDCODIRRED, F.BDCODFAIXA", CommandMode::Open, params);
}

}  // namespace pm
