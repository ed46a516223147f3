/*
 * Lists the company rows in force at a competence, optionally narrowed to chosen companies.
 */
#include "platform/staff/managers/TTEMPRESAS_REFMGR.h"

#include "platform/db/DbContext.h"
#include "platform/staff/contract/RowInForce.h"

namespace pm {

void TTEMPRESAS_REFMGR::Select_SituacaoEmpresa(const std::vector<int>& empresas, int competencia) {
    std::string sql = "select R.* from TEMPRESAS_REF R where " +
                      RowInForce("TEMPRESAS_REF", "R", {"BDCODEMP"}, "BDREFEMP");
    // Parameters are positional: the competence comes first because RowInForce's condition stands
    // before the company list in the text. The list's own parameters must be appended after it, in
    // step with the SQL.
    DbParams params{CompetenciaDeBusca(competencia)};
    if (!empresas.empty()) {
        Filter::Sql chosen = Filter().WhereIn("BDCODEMP", {empresas.begin(), empresas.end()})
                                 .RenderNamed("R");
        sql += " and " + chosen.text;
        params.insert(params.end(), chosen.params.begin(), chosen.params.end());
    }
    CommandText(sql + " order by R.BDCODEMP", CommandMode::Open, params);
}

}  // namespace pm
