#include "platform/staff/employees/EmployeeManagers.h"

#include <string>

namespace pm {

namespace {

// The join of a per-competence satellite: its row at the latest competence not after P.REF, else
// its earliest one.
std::string EmVigor(const std::string& tabela, const std::string& alias, const std::string& chave,
                    const std::string& colunaRef, const std::string& de) {
    std::string igual;
    for (const char* coluna : {"BDCODEMP", "BDCODCOL"})
        igual += " and X." + std::string(coluna) + " = " + de + "." + coluna;
    if (!chave.empty()) igual += " and X." + chave + " = " + de + "." + chave;
    std::string on = alias + ".BDCODEMP = " + de + ".BDCODEMP and " + alias + ".BDCODCOL = " + de + ".BDCODCOL";
    if (!chave.empty()) on += " and " + alias + "." + chave + " = " + de + "." + chave;
    return " left join " + tabela + " " + alias + " on " + on + " and " + alias + "." + colunaRef + " = coalesce((select max(X." +
           colunaRef + ") from " + tabela + " X where X." + colunaRef + " <= P.REF" + igual + "), (select min(X." + colunaRef +
           ") from " + tabela + " X where 1 = 1" + igual + "))";
}

const std::string& SqlColaboradores() {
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

const std::string& SqlDependentes() {
    static const std::string sql =
        "with P as (select cast(? as integer) as REF from RDB$DATABASE) "
        "select D.*, R.BDNOMEDPN, R.BDCPFDPN, R.BDDATANASCDPN, R.BDPARENESCODPN, R.BDDEPIRDPN, R.BDSALFAMDPN, R.BDINVALIDODPN "
        "from KPX_EMP_TDEP D cross join P" +
        EmVigor("KPX_EMP_TDEP_REF", "R", "BDCODDPN", "BDREFDPN", "D") + " where D.BDCODEMP = ? and D.BDCODCOL = ?";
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

void TDependenteCadMGR::SelectCadastro(int empresa, int colaborador, int dependente, TReferencia_VEK referencia) {
    CommandText(SqlDependentes() + " and D.BDCODDPN = ?", CommandMode::Open, {referencia.GetAnoMesDB(), empresa, colaborador, dependente});
}

void TDependenteCadMGR::SelectDependentes(int empresa, int colaborador, TReferencia_VEK referencia) {
    CommandText(SqlDependentes() + " order by D.BDCODDPN", CommandMode::Open, {referencia.GetAnoMesDB(), empresa, colaborador});
}

}  // namespace pm
