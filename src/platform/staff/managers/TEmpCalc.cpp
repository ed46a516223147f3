/*
 * Reads one row per company with the rules and the city in force at a competence. The three tables
 * kept per reference are left joined, so a company without one of them still has its row, with
 * nulls there. The getters read the current row, so a selection comes first.
 */
#include "platform/staff/managers/TEmpCalc.h"

#include <string>

#include "platform/db/DbContext.h"
#include "platform/staff/contract/RowInForce.h"

namespace pm {

void TEmpCalc::SelectCalc(const std::vector<int>& empresas, int competencia) {
    const int ref = CompetenciaDeBusca(competencia);
    std::string sql =
        "select E.BDCODEMP, P.BDPAGEMP, P.BDPAGEMPCONTR, P.BDREFHOREMP, PR.BDDIASTRABADI, PR.BDPROPTOMEMP, "
        "R.BDCODCID, CID.BDCODUF from TEMPRESAS E "
        "left join KPXF_BASE_TEMPCALC P on P.BDCODEMP = E.BDCODEMP and " +
        RowInForce("KPXF_BASE_TEMPCALC", "P", {"BDCODEMP"}, "BDREFEMP") +
        " left join KPXF_BASE_TEMPPROP PR on PR.BDCODEMP = E.BDCODEMP and " +
        RowInForce("KPXF_BASE_TEMPPROP", "PR", {"BDCODEMP"}, "BDREFEMP") +
        " left join TEMPRESAS_REF R on R.BDCODEMP = E.BDCODEMP and " +
        RowInForce("TEMPRESAS_REF", "R", {"BDCODEMP"}, "BDREFEMP") +
        " left join TCIDADE CID on CID.BDCODCID = R.BDCODCID";
    // One ref for each RowInForce, in the order of the text; the chosen companies follow, as their
    // condition is appended last. For company 7 the list is ref, ref, ref, 7.
    DbParams params{ref, ref, ref};
    if (!empresas.empty()) {
        Filter::Sql chosen = Filter().WhereIn("BDCODEMP", {empresas.begin(), empresas.end()})
                                 .Render(Db().Schema().Table("TEMPRESAS"), "E");
        sql += " where " + chosen.text;
        params.insert(params.end(), chosen.params.begin(), chosen.params.end());
    }
    CommandText(sql + " order by E.BDCODEMP", CommandMode::Open, params);
}

bool TEmpCalc::Select_CadFichaIR(int empresa, int competencia) {
    SelectCalc({empresa}, competencia);
    return !IsEmpty();
}

}  // namespace pm
