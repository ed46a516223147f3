/*
 * Reads dependants as of a competence through one shared query that ends in its where clause, to
 * which one select adds the dependant's code and the other an ordering.
 */
#include "platform/staff/employees/TDependenteCadMGR.h"

#include <string>

#include "platform/staff/employees/EmVigor.h"

namespace pm {

namespace {

const std::string& SqlDependentes() {
    // The competence is bound first, in P, then company and employee; a condition appended by a
    // caller takes its parameter after these three.
    static const std::string sql =
        "with P as (select cast(? as integer) as REF from RDB$DATABASE) "
        "select D.*, R.BDNOMEDPN, R.BDCPFDPN, R.BDDATANASCDPN, R.BDPARENESCODPN, R.BDDEPIRDPN, R.BDSALFAMDPN, R.BDINVALIDODPN "
        "from KPX_EMP_TDEP D cross join P" +
        EmVigor("KPX_EMP_TDEP_REF", "R", "BDCODDPN", "BDREFDPN", "D") + " where D.BDCODEMP = ? and D.BDCODCOL = ?";
    return sql;
}

}  // namespace

void TDependenteCadMGR::SelectCadastro(int empresa, int colaborador, int dependente, TReferencia_VEK referencia) {
    CommandText(SqlDependentes() + " and D.BDCODDPN = ?", CommandMode::Open, {referencia.GetAnoMesDB(), empresa, colaborador, dependente});
}

void TDependenteCadMGR::SelectDependentes(int empresa, int colaborador, TReferencia_VEK referencia) {
    CommandText(SqlDependentes() + " order by D.BDCODDPN", CommandMode::Open, {referencia.GetAnoMesDB(), empresa, colaborador});
}

}  // namespace pm
