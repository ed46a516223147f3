/*
 * Runs the two listings of the union contribution tables: the register itself and a grouped
 * summary of the competences that have bands.
 */
#include "platform/paycontrols/tables/TContrSindMGR.h"

#include "platform/db/Filter.h"

namespace pm {

void TContrSindMGR::getConsultaTabContrSind() { Select(Filter(), {"BDCODCONTRSIND"}); }

void TContrSindMGR::getConsultaTabContrSindFaixas(int codigo) {
    // The inner join starts from the bands, so a table without any is absent from the result
    // instead of showing a count of 0.
    std::string sql =
        "select F.BDCODCONTRSIND, T.BDDESCCONTRSIND, F.BDREFCONTRSIND, count(*) as BDCOUNT "
        "from KPXF_TABELAS_TCONTRSINDFAIX F join KPXF_TABELAS_TCONTRSIND T on T.BDCODCONTRSIND = F.BDCODCONTRSIND ";
    DbParams params;
    if (codigo > 0) {
        sql += "where F.BDCODCONTRSIND = ? ";
        params.push_back(codigo);
    }
    sql += "group by F.BDCODCONTRSIND, T.BDDESCCONTRSIND, F.BDREFCONTRSIND order by F.BDCODCONTRSIND, F.BDREFCONTRSIND desc";
    CommandText(sql, CommandMode::Open, params);
}

}  // namespace pm
