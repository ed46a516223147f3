/*
 * Gathers the data of the detail report in three reads that share one "from ... where" text and
 * one parameter list, so that they keep to the same complements. The first leaves the employees in
 * this object's own cursor; the second and third use local managers and copy their rows into the
 * public row sets. Conditions and parameters are added in step, because the markers are
 * positional.
 */
#include "platform/paycontrols/verbas/TFolhaNormalDetalhadaMGR.h"

#include "platform/dao/TSQLMGR.h"

namespace pm {
namespace {

// The employee's row of a table kept per competence (BDREFCOL) in force in the competence.
std::string EmVigorDetalhada(std::string_view tabela, std::string_view alias) {
    // Picks the row with the latest BDREFCOL not after the complement's BDREFVINCFN or, when all
    // are later, the earliest one. With rows of 202301 and 202306, competence 202304 takes 202301,
    // and so does 202212. The text refers to FC, so the query around it must define that alias;
    // the left join keeps employees who have no row.
    const std::string t(tabela), a(alias);
    return " left join " + t + " " + a + " on " + a + ".BDCODEMP = FC.BDCODEMP and " + a + ".BDCODCOL = FC.BDCODCOL and " + a +
           ".BDREFCOL = coalesce((select max(X.BDREFCOL) from " + t +
           " X where X.BDCODEMP = FC.BDCODEMP and X.BDCODCOL = FC.BDCODCOL and X.BDREFCOL <= FC.BDREFVINCFN), (select "
           "min(X.BDREFCOL) from " + t + " X where X.BDCODEMP = FC.BDCODEMP and X.BDCODCOL = FC.BDCODCOL))";
}

// Appends to a text that already has its "where". An empty condition adds neither text nor
// parameters, and a filled one adds both at the end, which keeps values and markers in the same
// order.
void E(std::string& sql, DbParams& p, const SqlCommand& c) {
    if (c.sql.empty()) return;
    sql += " and " + c.sql;
    p.insert(p.end(), c.params.begin(), c.params.end());
}

}  // namespace

bool TFolhaNormalDetalhadaMGR::GetRelatorioDetalhadoFolhaComp(const SqlCommand& empresas, const SqlCommand& colaboradores,
                                                              int competencia, int ordem, TSituacaoFuncionario situacao,
                                                              const SqlCommand& centros, const SqlCommand& sindicatos,
                                                              const SqlCommand& classes, const SqlCommand& funcoes) {
    // Cleared before any return, so that a call that finds nothing doesn't leave the rows of the
    // previous report.
    FCDSDet = FCDSProv = FCDSDesc = {};
    if (competencia <= 0) {
        OpenEmpty();
        return false;
    }
    // The complements of the competence the filters keep: the key of each, in the employees' order.
    std::string de =
        " from KPXF_EMP_TFOLHACOMP FC join KPX_EMP_TCOLCON COL on COL.BDCODEMP = FC.BDCODEMP and COL.BDCODCOL = FC.BDCODCOL" +
        EmVigorDetalhada("KPX_EMP_TCOLCON_CAD", "COLCAD") + EmVigorDetalhada("KPX_EMP_TCOL_VINC", "COLVINC") +
        EmVigorDetalhada("KPX_EMP_TCOLCON_VINC", "COLCONVINC") +
        " left join KPX_EMP_TCOL_VINCDIA VD on VD.BDCODEMP = FC.BDCODEMP and VD.BDCODCOL = FC.BDCODCOL and VD.BDDATACOL = "
        "(select max(X.BDDATACOL) from KPX_EMP_TCOL_VINCDIA X where X.BDCODEMP = FC.BDCODEMP and X.BDCODCOL = FC.BDCODCOL)"
        " left join KPXF_EMP_TPREPFN CC on CC.BDCODEMP = FC.BDCODEMP and CC.BDCODCOL = FC.BDCODCOL and CC.BDORDEM = (select "
        "first 1 X.BDORDEM from KPXF_EMP_TPREPFN X where X.BDCODEMP = FC.BDCODEMP and X.BDCODCOL = FC.BDCODCOL order by "
        "X.BDDATAENTRADA desc, X.BDHORAENTRADA desc, X.BDORDEM desc)"
        " left join TEMPRESAS_REF EMPREF on EMPREF.BDCODEMP = FC.BDCODEMP and EMPREF.BDREFEMP = (select max(X.BDREFEMP) from "
        "TEMPRESAS_REF X where X.BDCODEMP = FC.BDCODEMP)"
        " where FC.BDREFVINCFN = ?";
    // Answers the marker of FC.BDREFVINCFN, the first in `de`; the values of the filters follow
    // it.
    DbParams p{competencia};
    E(de, p, empresas);
    E(de, p, colaboradores);
    E(de, p, CondicaoSituacao(situacao, "COL", competencia));
    for (const SqlCommand* c : {&centros, &sindicatos, &classes, &funcoes}) E(de, p, *c);
    // The code after the name settles the order of namesakes. Any value other than 1 orders by
    // code.
    const std::string ordemColaborador = ordem == 1 ? "upper(COLCAD.BDNOMCOL), FC.BDCODCOL" : "FC.BDCODCOL";
    // Grouping makes one row per employee, with the number of complements and the sum of their net
    // values. The competence is returned as BDREFFN, a constant for the whole report.
    CommandText("select FC.BDCODEMP, EMPREF.BDNOMEMP, FC.BDCODCOL, COLCAD.BDNOMCOL, COL.BDDATAADMCOL, cast(? as integer) BDREFFN, "
                "count(*) BDQTDFOLHAS, sum(FC.BDLIQUIDO) BDLIQUIDO" + de +
                    " group by FC.BDCODEMP, EMPREF.BDNOMEMP, FC.BDCODCOL, COLCAD.BDNOMCOL, COL.BDDATAADMCOL order by FC.BDCODEMP, " +
                    ordemColaborador,
                CommandMode::Open, [&] {
                    // The select list has a marker of its own before those of `de`, so the
                    // competence goes in twice: once for the column, once for the condition.
                    DbParams todos{competencia};
                    todos.insert(todos.end(), p.begin(), p.end());
                    return todos;
                }());
    if (IsEmpty()) return false;
    // A separate manager, because running this query on the object itself would replace the
    // employees' cursor.
    TSQLMGR q(Db());
    // No marker comes before `de` here, so `p` serves as it is.
    q.CommandText("select FC.BDCODEMP, FC.BDCODCOL, FC.BDREFFN, FC.BDREFFC, FC.BDCODTIPOFC, FC.BDDATAPAGFC, FC.BDLIQUIDO, "
                  "FC.BDBINSSFC, FC.BDINSSFC, FC.BDBIRRFFC, FC.BDIRRFFC, FC.BDFGTSFC" + de +
                      " order by FC.BDCODEMP, FC.BDCODCOL, FC.BDREFFN, FC.BDREFFC",
                  CommandMode::Open, p);
    FCDSDet = q.RowsHeld();
    // The verbas of those complements, earnings and deductions apart.
    for (auto [tipos, destino] : {std::pair("(0, 2)", &FCDSProv), std::pair("(1)", &FCDSDesc)}) {
        TSQLMGR v(Db());
        // `de` ends inside its where clause, so the key equalities can follow it and tie each
        // verba to its complement. With exists, the joins of `de` can't repeat a verba, as a plain
        // join could.
        v.CommandText("select V.BDCODEMP, V.BDCODCOL, V.BDREFFN, V.BDREFFC, V.BDCODVER, VER.BDDESCVER, VER.BDTIPOCODVER, "
                      "VER.BDORDEMVER, V.BDREFVFC, V.BDVALVFC from KPXF_EMP_TVERBAFC V join KPX_BASE_TVERBAS VER on VER.BDCODVER = "
                      "V.BDCODVER where VER.BDTIPOCODVER in " + std::string(tipos) +
                          " and exists (select 1" + de +
                          " and FC.BDCODEMP = V.BDCODEMP and FC.BDCODCOL = V.BDCODCOL and FC.BDREFFN = V.BDREFFN and FC.BDREFFC = "
                          "V.BDREFFC) order by V.BDCODEMP, V.BDCODCOL, V.BDREFFN, V.BDREFFC, VER.BDORDEMVER, V.BDCODVER",
                      CommandMode::Open, p);
        *destino = v.RowsHeld();
    }
    return true;
}

}  // namespace pm
