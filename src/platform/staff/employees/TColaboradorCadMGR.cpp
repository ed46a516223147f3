/*
 * Reads employees as of a competence by handing CommandText one shared query and a parameter list.
 * Both selects start from the same text, which ends inside its where clause, so one appends a
 * further condition and the other an ordering. An employee without a salary row still comes, with
 * a null salary.
 */
#include "platform/staff/employees/TColaboradorCadMGR.h"

#include <string>

#include "platform/staff/employees/EmVigor.h"

namespace pm {

namespace {

const std::string& SqlColaboradores() {
    // Parameters bind in text order: competence, its last day, company, then whatever a caller
    // appends. With salaries dated 10 January and 1 March, February takes January's; the December
    // before has none yet, so min() gives January's too.
    static const std::string sql =
        "with P as (select cast(? as integer) as REF, cast(? as date) as DIA from RDB$DATABASE) "
        "select C.*, CAD.BDNOMCOL, CAD.BDSEXOCOL, CALC.BDTIPOCOL, CALC.BDHORASMENSAISCOL, CALC.BDHORASSEMANAISCOL, "
        "CALC.BDHORASDIARIASCOL, FG.BDCATEGORIACOL, FG.BDCATEGORIAESOCIAL, FG.BDDATAOPCAOFGTSCOL, SAL.BDSALBASECOL "
        "from KPX_EMP_TCOLCON C cross join P" +
        EmVigor("KPX_EMP_TCOLCON_CAD", "CAD", "", "BDREFCOL", "C") + EmVigor("KPXF_EMP_TCOL_CALC", "CALC", "", "BDREFCOL", "C") +
        EmVigor("KPXF_EMP_TCOLCON_FGTSGPS", "FG", "", "BDREFCOL", "C") +
        " left join KPX_EMP_TCOLCON_CALCDIA SAL on SAL.BDCODEMP = C.BDCODEMP and SAL.BDCODCOL = C.BDCODCOL and "
        "SAL.BDDATACOL = coalesce((select max(X.BDDATACOL) from KPX_EMP_TCOLCON_CALCDIA X where X.BDCODEMP = C.BDCODEMP and "
        "X.BDCODCOL = C.BDCODCOL and X.BDDATACOL <= P.DIA), (select min(X.BDDATACOL) from KPX_EMP_TCOLCON_CALCDIA X where "
        "X.BDCODEMP = C.BDCODEMP and X.BDCODCOL = C.BDCODCOL)) where C.BDCODEMP = ?";
    return sql;
}

}  // namespace

void TColaboradorCadMGR::SelectCadastro(int empresa, int colaborador, TReferencia_VEK referencia) {
    CommandText(SqlColaboradores() + " and C.BDCODCOL = ?", CommandMode::Open,
                {referencia.GetAnoMesDB(), referencia.GetUltDiaToDate(), empresa, colaborador});
}

void TColaboradorCadMGR::SelectConsulta(int empresa, TReferencia_VEK referencia) {
    CommandText(SqlColaboradores() + " order by C.BDCODCOL", CommandMode::Open, {referencia.GetAnoMesDB(), referencia.GetUltDiaToDate(), empresa});
}

}  // namespace pm
