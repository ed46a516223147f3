/*
 * Builds the queries on companies and terminations from shared SQL fragments. A fragment may carry
 * its own "?" for the competence, so each use of it calls for one more parameter at the matching
 * place in the list. The fragments also count on the aliases E (TEMPRESAS) and R (the reference
 * row) of the statement around them.
 */
#include "obligations/monthly/TConsultaFGTSDigital.h"

#include <string>

#include "platform/db/DbContext.h"
#include "platform/db/ReadRows.h"

namespace pm {
namespace {

// The company's row of TEMPRESAS_REF in force at the competence bound.
std::string ReferenciaEfetivaFGTSDigital(const char* empresa) {
    // Holds a single "?", in the first of three attempts. With rows of 202305 and 202401, a bound
    // of 202312 gives 202305. A bound of 202201 finds nothing, so the first row with both
    // BDCODPLAPADRAO and BDCODHIST is taken, or failing that 202305, the first of all.
    const std::string e(empresa);
    return "coalesce((select max(X.BDREFEMP) from TEMPRESAS_REF X where X.BDCODEMP = " + e +
           " and X.BDREFEMP <= ?), (select min(X.BDREFEMP) from TEMPRESAS_REF X where X.BDCODEMP = " + e +
           " and X.BDCODPLAPADRAO is not null and X.BDCODHIST is not null), (select min(X.BDREFEMP) from TEMPRESAS_REF X "
           "where X.BDCODEMP = " + e + "))";
}

// The document of the company: its CNPJ, or the reference row's auxiliary document of 15 characters.
constexpr const char* kDocumentoFGTSDigital =
    "case when char_length(R.BDDOCAUXILIAR) = 15 then R.BDDOCAUXILIAR else E.BDCNPJEMP end";

// The same of the company's head office; one competence bound.
std::string DocumentoMatrizFGTSDigital() {
    // The reference row is looked up for the head office itself (M), not for the branch. A company
    // with a null BDCODMATRIZ matches no row here, so its column comes back null.
    return "(select case when char_length(RM.BDDOCAUXILIAR) = 15 then RM.BDDOCAUXILIAR else M.BDCNPJEMP end from TEMPRESAS M "
           "join TEMPRESAS_REF RM on RM.BDCODEMP = M.BDCODEMP and RM.BDREFEMP = " + ReferenciaEfetivaFGTSDigital("M.BDCODEMP") +
           " where M.BDCODEMP = E.BDCODMATRIZ)";
}


}  // namespace

std::optional<TDateTime_VEK> TConsultaFGTSDigital::DataRescisao(DbContext& db, int empresa, int colaborador) {
    const DbRows r = ReadRows(db, "select RES.BDDATARESCISAO from KPX_EMP_TRESCISAO RES where RES.BDCODEMP = ? and RES.BDCODCOL = ?",
                              {empresa, colaborador});
    // A missing termination and one with a null day give the same result.
    if (r.rows.empty() || r.rows.front()[0].IsNull()) return std::nullopt;
    return r.rows.front()[0].AsDate();
}

DbRows TConsultaFGTSDigital::EmpresasComNome(DbContext& db, int competencia, const TSelecaoCodigos& empresas) {
    const SqlCommand condicao = empresas.Condicao("E.BDCODEMP");
    // The competence comes first because its mark stands in the join, ahead of the selection in
    // the "where". The left join keeps a company that has no reference row, with a null name.
    DbParams params{competencia};
    params.insert(params.end(), condicao.params.begin(), condicao.params.end());
    return ReadRows(db,
                    "select E.BDCODEMP, R.BDNOMEMP from TEMPRESAS E left join TEMPRESAS_REF R on R.BDCODEMP = "
                    "E.BDCODEMP and R.BDREFEMP = " + ReferenciaEfetivaFGTSDigital("E.BDCODEMP") + " where " + condicao.sql +
                        " order by E.BDCODEMP",
                    params);
}

DbRows TConsultaFGTSDigital::EmpresasMensal(DbContext& db, const Filtro& f) {
    const SqlCommand condicao = f.empresas.Condicao("E.BDCODEMP");
    // The inner join drops a company without a reference row, which EmpresasComNome keeps.
    const std::string sql = std::string("select E.BDCODEMP, ") + kDocumentoFGTSDigital + " as BDCNPJEMP, R.BDNOMEMP, R.BDREFEMP, E.BDCODMATRIZ, " +
                            DocumentoMatrizFGTSDigital() +
                            " as BDCNPJMATRIZ from TEMPRESAS E join TEMPRESAS_REF R on R.BDCODEMP = E.BDCODEMP and R.BDREFEMP = " +
                            ReferenciaEfetivaFGTSDigital("E.BDCODEMP") + (condicao.sql.empty() ? "" : " where " + condicao.sql) +
                            " order by E.BDCODEMP";
    // The competence is bound twice: for the head office's document in the column list, then for
    // the company's own reference row in the join. The selection's values come after both.
    DbParams params{f.competencia, f.competencia};
    params.insert(params.end(), condicao.params.begin(), condicao.params.end());
    return ReadRows(db, sql, params);
}

DbRows TConsultaFGTSDigital::Rescisoes(DbContext& db, const Filtro& f) {
    const SqlCommand empresas = f.empresas.Condicao("RES.BDCODEMP");
    const SqlCommand colaboradores = f.colaboradores.Condicao("RES.BDCODCOL");
    // A termination needs its contract row in KPX_EMP_TCOLCON to appear, while a missing BDCODPRES
    // match or register row only leaves nulls. The employee's name comes from the latest register
    // row up to the competence, or from the first one when all are later.
    std::string sql = std::string("select RES.BDCODEMP, RES.BDREFRESCISAO, ") + kDocumentoFGTSDigital +
            " as BDCNPJEMP, R.BDNOMEMP, RES.BDCODCOL, CC.BDMATRICULA, CC.BDCPFCOL, P.BDCODMOTESRESC, RES.BDDATARESCISAO, "
            "P.BDGRRFPRES, CAD.BDNOMCOL, RES.BDCALCFGTSMESANT, E.BDCODMATRIZ, " + DocumentoMatrizFGTSDigital() +
            " as BDCNPJMATRIZ from KPX_EMP_TRESCISAO RES join TEMPRESAS E on E.BDCODEMP = RES.BDCODEMP join TEMPRESAS_REF R on "
            "R.BDCODEMP = E.BDCODEMP and R.BDREFEMP = " + ReferenciaEfetivaFGTSDigital("E.BDCODEMP") +
            " left join KPX_BASE_TPREPRESC P on P.BDCODPRES = RES.BDCODPRES join KPX_EMP_TCOLCON CC on CC.BDCODEMP = "
            "RES.BDCODEMP and CC.BDCODCOL = RES.BDCODCOL left join KPX_EMP_TCOLCON_CAD CAD on CAD.BDCODEMP = RES.BDCODEMP and "
            "CAD.BDCODCOL = RES.BDCODCOL and CAD.BDREFCOL = coalesce((select max(Y.BDREFCOL) from KPX_EMP_TCOLCON_CAD Y where "
            "Y.BDCODEMP = RES.BDCODEMP and Y.BDCODCOL = RES.BDCODCOL and Y.BDREFCOL <= ?), (select min(Y.BDREFCOL) from "
            "KPX_EMP_TCOLCON_CAD Y where Y.BDCODEMP = RES.BDCODEMP and Y.BDCODCOL = RES.BDCODCOL)) where RES.BDDATARESCISAO "
            "between ? and ?";
    // The three competences serve, in the order of the text, the head office's document, the
    // company's reference row and the employee's register row. The two days of the "between"
    // follow, both included.
    DbParams params{f.competencia, f.competencia, f.competencia, f.dataInicial, f.dataFinal};
    // Each selection adds its text and its values in the same pass, so the two stay aligned; an
    // empty one adds neither.
    for (const SqlCommand* condicao : {&empresas, &colaboradores}) {
        if (condicao->sql.empty()) continue;
        sql += " and " + condicao->sql;
        params.insert(params.end(), condicao->params.begin(), condicao->params.end());
    }
    sql += " order by RES.BDCODEMP, RES.BDCODCOL";
    return ReadRows(db, sql, params);
}

}  // namespace pm
