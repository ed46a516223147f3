/*
 * Finds the income tax table rows: for listing, for editing one row, and for choosing the row that
 * applies to a calculation.
 */
#include "platform/paycontrols/tables/TIrDadosMGR.h"

#include <string>

#include "platform/db/Filter.h"
#include "platform/staff/contract/TTipoCalculoRH.h"

namespace pm {

void TIrDadosMGR::GetConsultaIrDados(int codIR) {
    // The left join keeps the rows whose BDCODTCA has no match, with an empty description.
    std::string sql =
        "select D.*, T.BDDESCTCA from KPXF_TABELAS_TIRDADOS D "
        "left join KPX_BASE_TTIPOCALCAVUL T on T.BDCODTCA = D.BDCODTCA";
    DbParams params;
    if (codIR > 0) {
        sql += " where D.BDCODIR = ?";
        params.push_back(codIR);
    }
    sql += " order by D.BDCODIR, D.BDREFIR, D.BDTIPOCALCFIR, D.BDCODDIR";
    CommandText(sql, CommandMode::Open, params);
}

bool TIrDadosMGR::Select_CadFaixas(int codIR, int codDIR) {
    Select(Filter().Where("BDCODIR", codIR).Where("BDCODDIR", codDIR));
    return !IsEmpty();
}

bool TIrDadosMGR::Select_Calculo_Individual(int codIR, int codTCA, int referencia, int tipoCalculo) {
    std::string sql = "select first 1 D.* from KPXF_TABELAS_TIRDADOS D where D.BDCODIR = ? and D.BDREFIR <= ? and ";
    DbParams params{codIR, referencia};
    if (tipoCalculo == kTipoCalculoFolhaAvulsa) {
        // A row of kind 0 or null serves every calculation. A row of this specific kind must also
        // match codTCA, or have it 0 or null.
        sql += "(coalesce(D.BDTIPOCALCFIR, 0) = 0 or (D.BDTIPOCALCFIR = ? and coalesce(D.BDCODTCA, 0) in (0, ?)))";
        params.push_back(tipoCalculo);
        params.push_back(codTCA);
    } else {
        sql += "coalesce(D.BDTIPOCALCFIR, 0) in (0, ?)";
        params.push_back(tipoCalculo);
    }
    // The competence outranks the specific match: for 202503, a general row of 202501 wins over a
    // specific one of 202401. Within one competence the row with its own kind comes first, then
    // the one with its own BDCODTCA, then the highest BDCODDIR.
    sql += " order by D.BDREFIR desc, iif(coalesce(D.BDTIPOCALCFIR, 0) = 0, 1, 0), iif(coalesce(D.BDCODTCA, 0) = 0, 1, 0), "
           "D.BDCODDIR desc";
    CommandText(sql, CommandMode::Open, params);
    return !IsEmpty();
}

}  // namespace pm
