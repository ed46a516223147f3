/*
 * Stores no payroll itself: it finds, lists and deletes intermittent payrolls, gathers the bases
 * of an employee's other calls and runs the two notice report queries. The positioning and report
 * methods load the manager's own row set, each replacing the last, and the getters read from it.
 * ChamadosGravados uses a separate read transaction, and ExcluiCalc the caller's. Both report
 * queries come from MontaAviso, which builds the text and its bound values together; each caller
 * then adds its last conditions and the order.
 */
#include "platform/paycontrols/verbas/TKPXF_EMP_TFOLHAINTMGR.h"

#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/verbas/TFichaIRRFMGR.h"

namespace pm {

bool TKPXF_EMP_TFOLHAINTMGR::TemFolhaNoMes(int codEmp, int codCol, int codContTi, int referencia) {
    Select(Filter().Where("BDCODEMP", codEmp).Where("BDCODCOL", codCol).Where("BDCODCONTTI", codContTi).Where("BDREFFN",
                                                                                                             referencia));
    return !IsEmpty();
}

// Reads through its own transaction, so the row positioned in this manager stays as it was. Each
// pair is employee first, then call.
std::set<std::pair<int, int>> TKPXF_EMP_TFOLHAINTMGR::ChamadosGravados(int codEmp, int referencia) {
    std::set<std::pair<int, int>> chamados;
    Transaction t(Db().Connection(), DbContext::ReadOptions());
    for (const DbRow& l :
         t.Query("select BDCODCOL, BDCODCONTTI from KPXF_EMP_TFOLHAINT where BDCODEMP = ? and BDREFFN = ?", {codEmp, referencia}).rows)
        chamados.emplace(l[0].AsInt32(), l[1].AsInt32());
    return chamados;
}

// Leaves the cursor on the other calls: with calls 1, 2 and 3 stored and codContTi 2, it returns 1
// and 3. The payment date plays no part in the choice.
void TKPXF_EMP_TFOLHAINTMGR::Select_BasesCalculoIndividual(int codEmp, int codCol, int codContTi, int referencia,
                                                           const TDateTime_VEK& /*pagamento*/) {
    // The salário-família base is not read from the header but summed from the call's stored
    // verbas whose BDBASESFVER is set. Null amounts become 0. The aliases without the BD prefix
    // are the names the getters ask for, so renaming one breaks its getter.
    CommandText(std::string("select F.BDCODCONTTI, F.BDDATAPGTOFN, F.BDDATAPGTOFN as BDDATAPAGTI, coalesce(F.BDBINSSFN, 0) as BINSSFN, "
                            "coalesce(F.BDBINSSFEFOLFN, 0) as BINSSFEFOLFN, coalesce(F.BDINSSFN, 0) as INSSFN, "
                            "coalesce(F.BDINSSFEFOLFN, 0) as INSSFEFOLFN, coalesce(F.BDINSS13FN, 0) as INSS13FN, "
                            "coalesce(F.BDSALFAMFN, 0) as SALFAMFN, (select coalesce(sum(V.BDVALVFN), 0) from KPXF_EMP_TVERBAINT V "
                            "join KPX_BASE_TVERBAS R on R.BDCODVER = V.BDCODVER where V.BDCODEMP = F.BDCODEMP and "
                            "V.BDCODCOL = F.BDCODCOL and V.BDCODCONTTI = F.BDCODCONTTI and V.BDREFFN = F.BDREFFN and "
                            "coalesce(R.BDBASESFVER, 0) <> 0) as BSALFAMFN, "
                            "coalesce(F.BDBINSS13FN, 0) as BINSS13FN, coalesce(F.BDBIRRFFN, 0) as BIRRFFN, "
                            "coalesce(F.BDBIRRF13FN, 0) as BIRRF13FN from ") +
                    kTable + " F where F.BDCODEMP = ? and F.BDCODCOL = ? and F.BDREFFN = ? and F.BDCODCONTTI <> ?"
                             " order by F.BDCODCONTTI",
                CommandMode::Open, {codEmp, codCol, referencia, codContTi});
}

// The competence and the call identify these rows, so the date is left empty. Both the month and
// the 13th salary kinds are named, and a deletion by this key covers the two.
TChaveFichaIRRF TKPXF_EMP_TFOLHAINTMGR::ChaveFichaIR(int codEmp, int codCol, int codContTi, int referencia) {
    return {codEmp, codCol, {TFichaIRRFMGR::kFolhaNormal, TFichaIRRFMGR::kDecimoTerceiro}, referencia, {}, 0, {}, 0, codContTi};
}

bool TKPXF_EMP_TFOLHAINTMGR::ExcluiCalc(Transaction& transacao, int codEmp, int codCol, int codContTi, int referencia) {
    // The order matches the placeholders below, and the three deletes share it.
    const DbParams chave{codEmp, codCol, codContTi, referencia};
    const std::string onde = " where BDCODEMP = ? and BDCODCOL = ? and BDCODCONTTI = ? and BDREFFN = ?";
    // what hangs on the header first
    transacao.Execute("delete from KPXF_EMP_TVERBAINT_DET" + onde, chave);
    transacao.Execute("delete from KPXF_EMP_TVERBAINT" + onde, chave);
    for (const SqlCommand& c : TGravadorFichaIRRF::Exclusao(ChaveFichaIR(codEmp, codCol, codContTi, referencia)))
        transacao.Execute(c.sql, c.params);
    // True depends on the header row alone; the deletes above run whether or not it exists.
    return transacao.Execute(std::string("delete from ") + kTable + onde, chave) > 0;
}

}  // namespace pm

namespace pm {
namespace {

// What both selections of the notice report share: the employee's contract in force at the
// competence, his intermittent category, the filters.
struct ConsultaAviso {
    // Placeholders are bound by position, so text and values must grow in the same order: whoever
    // appends a question mark to sql pushes its value before the next one is added.
    std::string sql;
    DbParams params;
    // An empty condition means no filter and adds nothing. Otherwise the condition is joined with
    // "and", which needs a where clause already in the text, and its values follow.
    void E(const SqlCommand& c) {
        if (c.sql.empty()) return;
        sql += " and " + c.sql;
        params.insert(params.end(), c.params.begin(), c.params.end());
    }
};

// Joins the one record of a dated table that applies at the competence: the latest not after it
// or, failing that, the earliest. With records from January and June, May reads January's, and so
// does the December before. The left join keeps an employee who has no record, with nulls. Each
// call adds one placeholder, for the competence.
std::string EmVigorIntermitente(std::string_view tabela, std::string_view alias) {
    const std::string t(tabela), a(alias);
    return " left join " + t + " " + a + " on " + a + ".BDCODEMP = F.BDCODEMP and " + a + ".BDCODCOL = F.BDCODCOL and " + a +
           ".BDREFCOL = coalesce((select max(X.BDREFCOL) from " + t +
           " X where X.BDCODEMP = F.BDCODEMP and X.BDCODCOL = F.BDCODCOL and X.BDREFCOL <= ?), (select min(X.BDREFCOL) from " + t +
           " X where X.BDCODEMP = F.BDCODEMP and X.BDCODCOL = F.BDCODCOL))";
}

// Builds the part common to both reports, up to the filters. `origem` must supply the alias F with
// BDCODEMP and BDCODCOL, since all the joins hang on it, and `colunas` must start with a comma
// when not empty. `origem` must hold no placeholder, because the first value bound is that of the
// first join.
ConsultaAviso MontaAviso(const std::string& colunas, const std::string& origem, const SqlCommand& empresas,
                         const SqlCommand& colaboradores, int competencia, TSituacaoFuncionario situacao,
                         const SqlCommand& centros, const SqlCommand& sindicatos, const SqlCommand& classes,
                         const SqlCommand& funcoes) {
    const TReferencia_VEK mes(competencia);
    ConsultaAviso c;
    // The contract counts as intermittent when the category in force is 111; a missing category
    // becomes 0 and gives 'FALSE'. The earliest termination date is taken by a subquery, so
    // several terminations do not repeat the row.
    c.sql = "select F.BDCODEMP, F.BDCODCOL, cast(case when coalesce(CAT.BDCATEGORIAESOCIAL, 0) = 111 then 'TRUE' else 'FALSE' "
            "end as varchar(5)) BDINTERMITENTE, upper(COLCAD.BDNOMCOL) BDNOMCOLUPPER, COLCAD.BDNOMCOL, COL.BDDATAADMCOL, "
            "(select min(R.BDDATARESCISAO) from KPX_EMP_TRESCISAO R where R.BDCODEMP = F.BDCODEMP and R.BDCODCOL = F.BDCODCOL) "
            "BDDATARESCISAO" + colunas + " from " + origem +
            " join KPX_EMP_TCOLCON COL on COL.BDCODEMP = F.BDCODEMP and COL.BDCODCOL = F.BDCODCOL";
    // These aliases are the ones the select list and the callers' filters use. Each join is
    // followed at once by its competence, which puts four values ahead of the dates below.
    for (auto [tabela, alias] : {std::pair("KPX_EMP_TCOLCON_CAD", "COLCAD"), std::pair("KPXF_EMP_TCOLCON_FGTSGPS", "CAT"),
                                 std::pair("KPX_EMP_TCOL_VINC", "COLVINC"), std::pair("KPX_EMP_TCOLCON_VINC", "COLCONVINC")}) {
        c.sql += EmVigorIntermitente(tabela, alias);
        c.params.push_back(competencia);
    }
    // Takes the latest daily record and the latest cost centre entry up to the month's end;
    // entries of the same day are settled by hour, then by order number. Unlike the joins above,
    // there is no fall back to a later record, so the columns may be null. "where 1 = 1" lets each
    // condition that follows start with "and".
    c.sql += " left join KPX_EMP_TCOL_VINCDIA VD on VD.BDCODEMP = F.BDCODEMP and VD.BDCODCOL = F.BDCODCOL and VD.BDDATACOL = "
             "(select max(X.BDDATACOL) from KPX_EMP_TCOL_VINCDIA X where X.BDCODEMP = F.BDCODEMP and X.BDCODCOL = F.BDCODCOL and "
             "X.BDDATACOL <= ?)"
             " left join KPXF_EMP_TPREPFN CC on CC.BDCODEMP = F.BDCODEMP and CC.BDCODCOL = F.BDCODCOL and CC.BDORDEM = (select "
             "first 1 X.BDORDEM from KPXF_EMP_TPREPFN X where X.BDCODEMP = F.BDCODEMP and X.BDCODCOL = F.BDCODCOL and "
             "X.BDDATAENTRADA <= ? order by X.BDDATAENTRADA desc, X.BDHORAENTRADA desc, X.BDORDEM desc)"
             " where 1 = 1";
    // One value for each of the two joins above: both are cut at the last day of the month, not at
    // the competence number.
    c.params.push_back(mes.GetUltDiaToDate());
    c.params.push_back(mes.GetUltDiaToDate());
    c.E(empresas);
    c.E(colaboradores);
    // The situation is tested on the contract row, alias COL, between the employee filter and the
    // remaining ones; its values take the same place in the list.
    c.E(CondicaoSituacao(situacao, "COL", competencia));
    for (const SqlCommand* f : {&centros, &sindicatos, &classes, &funcoes}) c.E(*f);
    return c;
}

}  // namespace

bool TKPXF_EMP_TFOLHAINTMGR::Select_RelatorioAvisoPrevio(const SqlCommand& empresas, const SqlCommand& colaboradores,
                                                         int competencia, TSituacaoFuncionario situacao,
                                                         const SqlCommand& centros, const SqlCommand& sindicatos,
                                                         const SqlCommand& classes, const SqlCommand& funcoes) {
    // F is the payroll header here, so the result has a row per stored verba and an employee
    // without stored payrolls does not appear.
    ConsultaAviso c = MontaAviso(", V.BDREFFN, V.BDCODVER, VER.BDDESCVER, VER.BDTIPOCODVER, V.BDVALVFN, VER.BDORDEMVER",
                                 "KPXF_EMP_TVERBAINT V join KPXF_EMP_TFOLHAINT F on F.BDCODEMP = V.BDCODEMP and F.BDCODCOL = "
                                 "V.BDCODCOL and F.BDCODCONTTI = V.BDCODCONTTI and F.BDREFFN = V.BDREFFN join KPX_BASE_TVERBAS VER "
                                 "on VER.BDCODVER = V.BDCODVER",
                                 empresas, colaboradores, competencia, situacao, centros, sindicatos, classes, funcoes);
    // The competence itself is left out by the strict comparison. This placeholder is the last in
    // the text, so its value is pushed after everything MontaAviso bound.
    c.sql += " and V.BDREFFN < ? and VER.BDTIPOCODVER in (0, 1) order by F.BDCODEMP, F.BDCODCOL, V.BDREFFN desc, V.BDCODVER";
    c.params.push_back(competencia);
    CommandText(c.sql, CommandMode::Open, c.params);
    return !IsEmpty();
}

bool TKPXF_EMP_TFOLHAINTMGR::Select_RelatorioAvisoPrevioMes(const SqlCommand& empresas, const SqlCommand& colaboradores,
                                                            int competencia, TSituacaoFuncionario situacao,
                                                            const SqlCommand& centros, const SqlCommand& sindicatos,
                                                            const SqlCommand& classes, const SqlCommand& funcoes) {
    const TReferencia_VEK mes(competencia);
    // F is the contract table here, so the employee appears even when no payroll is stored for the
    // month.
    ConsultaAviso c = MontaAviso("", "KPX_EMP_TCOLCON F", empresas, colaboradores, competencia, situacao, centros, sindicatos,
                                 classes, funcoes);
    // Two periods overlap when each starts before the other ends: for April, a call from 28 March
    // to 2 April counts, and one starting on 1 May does not. A call without an end date is still
    // open and counts. Using exists keeps one row for an employee with several calls.
    c.sql += " and exists (select 1 from KPX_EMP_TINTERMITENTE I where I.BDCODEMP = F.BDCODEMP and I.BDCODCOL = F.BDCODCOL and "
             "I.BDDATAINISERVTI <= ? and (I.BDDATAFIMSERVTI >= ? or I.BDDATAFIMSERVTI is null)) order by F.BDCODEMP, F.BDCODCOL";
    // The last day goes first because the start of the service is tested first; swapped, the test
    // would demand a call covering the whole month.
    c.params.push_back(mes.GetUltDiaToDate());
    c.params.push_back(mes.GetPriDiaToDate());
    CommandText(c.sql, CommandMode::Open, c.params);
    return !IsEmpty();
}

}  // namespace pm
