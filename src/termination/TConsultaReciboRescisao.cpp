/*
 * Builds and runs the selects behind the termination receipt and its related reports. Each query
 * method takes its terminations from Rescisoes under the alias RESC, adds its joins, lets Filtra
 * append the conditions and hands text and parameters to Consulta; SelectVerbasConfiguradas, which
 * has no filter, goes straight to Consulta. Parameters are bound by position, so they must be
 * pushed in the order in which their markers stand in the final text. Helpers that push parameters
 * therefore have to be called in the order of their text.
 */
#include "termination/TConsultaReciboRescisao.h"

#include <string>

#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "platform/staff/contract/RowInForce.h"

namespace pm {

namespace {

// The codes chosen on a column, bound; nothing when none was.
void Restringe(std::string& sql, DbParams& params, const char* coluna, const TSelecaoCodigos& codigos) {
    // Needs a where clause already open in `sql`, since the condition is joined with "and".
    const SqlCommand condicao = codigos.Condicao(coluna);
    if (condicao.sql.empty()) return;
    sql += " and " + condicao.sql;
    params.insert(params.end(), condicao.params.begin(), condicao.params.end());
}

// The employee's row in force of a versioned table of his link holds one of the codes.
void Vinculo(std::string& sql, DbParams& params, const char* tabela, const char* versao, const char* coluna,
             const TSelecaoCodigos& codigos, int competencia) {
    // Without codes there is no condition at all, so employees who lack a row in the table stay in
    // the result.
    if (codigos.Vazia()) return;
    sql += std::string(" and exists (select 1 from ") + tabela + " X where X.BDCODEMP = RESC.BDCODEMP and "
           "X.BDCODCOL = RESC.BDCODCOL and " + RowInForce(tabela, "X", {"BDCODEMP", "BDCODCOL"}, versao);
    // The marker of RowInForce stands before the codes in the text, so the competence is pushed
    // first.
    params.push_back(competencia);
    Restringe(sql, params, (std::string("X.") + coluna).c_str(), codigos);
    sql += ")";
}

// Where the terminations are: the real ones, or the preview terminations under the real columns
// names, so that every selection reads both alike.
std::string Rescisoes(const TFiltrosReciboRescisao& f) {
    // Neither form holds a marker, so this text can be placed anywhere without touching the
    // parameters. A new RESC column used by a query also has to be listed in the preview select
    // below, or the preview form of that query fails.
    if (!f.previa) return "KPX_EMP_TRESCISAO";
    return "(select BDCODEMP, BDCODCOL, BDCODPRES, BDDATARESCISAOPREV as BDDATARESCISAO, BDREFRESCISAOPREV as "
           "BDREFRESCISAO, BDDATAPAGRESCISAO, BDDATAAVPREVIO, BDTIPOAVPREV, BDDIASINDENIZADOS, BDCALCFGTSMESANT, "
           "BDDATANOTIF from KPX_EMP_TRESCISAO_PREVIA)";
}

// The terminations of the filter: companies, employees, union, class, function and competences.
void Filtra(std::string& sql, DbParams& params, const TFiltrosReciboRescisao& f) {
    // Expects the alias RESC and an open where clause. The conditions use exists rather than
    // joins, so several matching rows do not repeat a termination.
    Restringe(sql, params, "RESC.BDCODEMP", f.empresas);
    Restringe(sql, params, "RESC.BDCODCOL", f.colaboradores);
    Vinculo(sql, params, "KPX_EMP_TCOL_VINC", "BDREFCOL", "BDCODSINTRAB", f.sindicatos, f.refFim);
    Vinculo(sql, params, "KPX_EMP_TCOLCON_VINC", "BDREFCOL", "BDCODCLA", f.classes, f.refFim);
    if (!f.funcoes.Vazia()) {
        // The function of the last day of the competence.
        sql += " and exists (select 1 from KPX_EMP_TCOL_VINCDIA X where X.BDCODEMP = RESC.BDCODEMP and "
               "X.BDCODCOL = RESC.BDCODCOL and " +
               RowInForce("KPX_EMP_TCOL_VINCDIA", "X", {"BDCODEMP", "BDCODCOL"}, "BDDATACOL");
        // The version column of this table is a date, so the last day of the competence is bound
        // instead of the competence number used by Vinculo.
        params.push_back(TReferencia_VEK(f.refFim).GetUltDiaToDate());
        Restringe(sql, params, "X.BDCODTFUC", f.funcoes);
        sql += ")";
    }
    // The row taken is the last one entered up to the termination: with entries on days 1, 10 and
    // 20 and a termination on day 15, it is that of day 10. The date comes from RESC, so no
    // parameter is needed for it.
    if (!f.centros.Vazia()) {
        // The centre the employee was allocated to on the day of the termination.
        sql += " and exists (select 1 from KPXF_EMP_TPREPFN R where R.BDCODEMP = RESC.BDCODEMP and "
               "R.BDCODCOL = RESC.BDCODCOL and R.BDDATAENTRADA <= RESC.BDDATARESCISAO and not exists (select 1 from "
               "KPXF_EMP_TPREPFN Q where Q.BDCODEMP = R.BDCODEMP and Q.BDCODCOL = R.BDCODCOL and "
               "Q.BDDATAENTRADA > R.BDDATAENTRADA and Q.BDDATAENTRADA <= RESC.BDDATARESCISAO)";
        Restringe(sql, params, "R.BDCODTPCC", f.centros);
        sql += ")";
    }
    if (f.Complementar()) {
        // A complementary receipt is one of a termination whose month was complemented in the period.
        sql += " and exists (select 1 from KPXF_EMP_TFOLHACOMP FC where FC.BDCODEMP = RESC.BDCODEMP and "
               "FC.BDCODCOL = RESC.BDCODCOL and FC.BDREFFN = RESC.BDREFRESCISAO and FC.BDDATAPAGFC between ? and ?)";
        params.push_back(f.pagamentoIni);
        params.push_back(f.pagamentoFim);
    }
    // An empty first date switches this range off, and the second date is then not looked at.
    if (f.previa && !f.pagamentoPrevia.first.IsEmpty()) {
        sql += " and RESC.BDDATAPAGRESCISAO between ? and ?";
        params.push_back(f.pagamentoPrevia.first);
        params.push_back(f.pagamentoPrevia.second);
    }
    // The range of competences applies to each query that calls Filtra, with both ends included.
    sql += " and RESC.BDREFRESCISAO between ? and ?";
    params.push_back(f.refIni);
    params.push_back(f.refFim);
}

// The pay items a receipt reads, as a table with the normal payroll's columns: the normal payroll of
// the termination's month, or the complementary payrolls of that month paid in the period.
std::string Verbas(DbParams& params, const TFiltrosReciboRescisao& f) {
    // The preview is tested first and so takes precedence over a complementary period. These two
    // plain table names need no parameters.
    if (f.previa) return "KPXF_EMP_TVERBAFN_PREV_RESC";
    if (!f.Complementar()) return "KPXF_EMP_TVERBAFN";
    // Pushed on the call itself, so the caller must place the returned text before any marker
    // whose parameter it pushes later.
    params.push_back(f.pagamentoIni);
    params.push_back(f.pagamentoFim);
    // The columns of the complementary items are renamed to those of the normal payroll, so the
    // callers join either source with the same text. Values are not summed: an item paid in two
    // complementary payrolls of the period comes as two rows.
    return "(select X.BDCODEMP, X.BDCODCOL, X.BDREFFN, X.BDCODVER, X.BDVALVFC as BDVALVFN, X.BDREFVFC as BDREFVFN, "
           "X.BDREFAUXVFC as BDREFAUXVFN from KPXF_EMP_TVERBAFC X join KPXF_EMP_TFOLHACOMP FC on "
           "FC.BDCODEMP = X.BDCODEMP and FC.BDCODCOL = X.BDCODCOL and FC.BDREFFN = X.BDREFFN and "
           "FC.BDREFFC = X.BDREFFC where FC.BDDATAPAGFC between ? and ?)";
}

// The company's and the employee's names in force at the last competence of the receipt.
std::string Nomes(DbParams& params, int competencia) {
    // One competence for each RowInForce below, first the company's and then the employee's. The
    // joins are left joins, so a missing name gives null and does not drop the termination.
    params.push_back(competencia);
    params.push_back(competencia);
    return " left join TEMPRESAS E on E.BDCODEMP = RESC.BDCODEMP"
           " left join TEMPRESAS_REF ER on ER.BDCODEMP = RESC.BDCODEMP and " +
           RowInForce("TEMPRESAS_REF", "ER", {"BDCODEMP"}, "BDREFEMP") +
           " left join KPX_EMP_TCOLCON_CAD CD on CD.BDCODEMP = RESC.BDCODEMP and CD.BDCODCOL = RESC.BDCODCOL and " +
           RowInForce("KPX_EMP_TCOLCON_CAD", "CD", {"BDCODEMP", "BDCODCOL"}, "BDREFCOL");
}

}  // namespace

// Runs each query in a read transaction of its own and copies the rows out before the commit. Two
// calls are thus two separate reads.
DbRows TConsultaReciboRescisao::Consulta(const std::string& sql, const DbParams& params) const {
    Transaction t(db_.Connection(), DbContext::ReadOptions());
    DbRows linhas = t.Query(sql, params);
    t.Commit();
    return linhas;
}

// Gives the heading data of each receipt. The contract in KPX_EMP_TCOLCON is an inner join, so a
// termination without it is left out, while reason, names, union and kind of link may be null.
DbRows TConsultaReciboRescisao::GetSQlRelReciboRescisao(const TFiltrosReciboRescisao& f) const {
    DbParams params;
    std::string sql =
        "select RESC.BDCODEMP, ER.BDNOMEMP, E.BDCNPJEMP, RESC.BDCODCOL, CD.BDNOMCOL, C.BDDATAADMCOL, RESC.BDREFRESCISAO, "
        "RESC.BDDATARESCISAO, RESC.BDDATAPAGRESCISAO, RESC.BDCODPRES, P.BDDESCPRES, RESC.BDDATAAVPREVIO, "
        "RESC.BDTIPOAVPREV, RESC.BDDIASINDENIZADOS, ST.BDCODCEDENTETRAB, ST.BDCNPJSINTRAB, ST.BDDESCSINTRAB, "
        "AR.BDVINCEMPCOL from " + Rescisoes(f) + " RESC "
        "join KPX_EMP_TCOLCON C on C.BDCODEMP = RESC.BDCODEMP and C.BDCODCOL = RESC.BDCODCOL "
        "left join KPX_BASE_TPREPRESC P on P.BDCODPRES = RESC.BDCODPRES";
    // Brings the first two parameters, ahead of those for the union and the link.
    sql += Nomes(params, f.refFim);
    // The union that represents the employee and the kind of his link, at the last competence.
    sql += " left join KPX_EMP_TCOL_VINC SV on SV.BDCODEMP = RESC.BDCODEMP and SV.BDCODCOL = RESC.BDCODCOL and " +
           RowInForce("KPX_EMP_TCOL_VINC", "SV", {"BDCODEMP", "BDCODCOL"}, "BDREFCOL") +
           " left join KPX_BASE_TSINDTRAB ST on ST.BDCODSINTRAB = SV.BDCODSINTRAB"
           " left join KPX_EMP_TCOL_ADMREF AR on AR.BDCODEMP = RESC.BDCODEMP and AR.BDCODCOL = RESC.BDCODCOL and " +
           RowInForce("KPX_EMP_TCOL_ADMREF", "AR", {"BDCODEMP", "BDCODCOL"}, "BDREFCOL");
    // One for the SV row and one for the AR row, pushed after the names and before the filter, as
    // their markers stand.
    params.push_back(f.refFim);
    params.push_back(f.refFim);
    // A condition that is true for each row opens the where clause, because whatever Filtra
    // appends starts with "and".
    sql += " where 1 = 1";
    Filtra(sql, params, f);
    // The company comes first in both orders. In the alphabetical one the employee code separates
    // people with the same name.
    sql += f.ordemAlfabetica ? " order by RESC.BDCODEMP, CD.BDNOMCOL, RESC.BDCODCOL" : " order by RESC.BDCODEMP, RESC.BDCODCOL";
    return Consulta(sql, params);
}

// Spreads each value over four amount columns by the item's kind: an informative item of -50 gives
// 50 in BDDESCONTOOUTROS and 0 in the other three. The items are a left join, so a termination
// without any still gives one row, with null item columns and zero amounts.
DbRows TConsultaReciboRescisao::ItensRecibo(const TFiltrosReciboRescisao& f) const {
    DbParams params;
    // The informative items (kind 2) are the receipt's "outros" amounts, kept apart.
    std::string sql =
        "select RESC.BDCODEMP, RESC.BDCODCOL, V.BDCODVER, B.BDDESCVER, B.BDCLAVER, B.BDTIPOCODVER, "
        "cast(iif(B.BDTIPOCODVER = 0, V.BDVALVFN, 0) as numeric(18,4)) as BDPROVENTO, "
        "cast(iif(B.BDTIPOCODVER = 1, V.BDVALVFN, 0) as numeric(18,4)) as BDDESCONTO, "
        "cast(iif(B.BDTIPOCODVER = 2 and V.BDVALVFN > 0, V.BDVALVFN, 0) as numeric(18,4)) as BDPROVENTOOUTROS, "
        "cast(iif(B.BDTIPOCODVER = 2 and V.BDVALVFN < 0, -V.BDVALVFN, 0) as numeric(18,4)) as BDDESCONTOOUTROS, "
        "V.BDREFVFN as BDREFV, V.BDREFAUXVFN as BDREFAUXV, B.BDTIPOREFVER, B.BDHEVER, RESC.BDDATARESCISAO, "
        "RESC.BDREFRESCISAO, CD.BDNOMCOL, ER.BDNOMEMP, CC.BDTIPOCOL, CC.BDHORASDIARIASCOL, TC.BDREFHOREMP "
        "from " + Rescisoes(f) + " RESC "
        "left join " + Verbas(params, f) + " V on V.BDCODEMP = RESC.BDCODEMP and V.BDCODCOL = RESC.BDCODCOL "
        "and V.BDREFFN = RESC.BDREFRESCISAO "
        "left join KPX_BASE_TVERBAS B on B.BDCODVER = V.BDCODVER";
    // Verbas has already pushed its parameters while the text above was built, so those of the
    // names follow them.
    sql += Nomes(params, f.refFim);
    // The kind of salary and the daily hours of the employee, and whether the company writes hours
    // in clock notation: what the complement texts turn hours into days with.
    sql += " left join KPXF_EMP_TCOL_CALC CC on CC.BDCODEMP = RESC.BDCODEMP and CC.BDCODCOL = RESC.BDCODCOL and " +
           RowInForce("KPXF_EMP_TCOL_CALC", "CC", {"BDCODEMP", "BDCODCOL"}, "BDREFCOL") +
           " left join KPXF_BASE_TEMPCALC TC on TC.BDCODEMP = RESC.BDCODEMP and " +
           RowInForce("KPXF_BASE_TEMPCALC", "TC", {"BDCODEMP"}, "BDREFEMP");
    // For the CC and TC rows, whose markers come after the names and before the filter.
    params.push_back(f.refFim);
    params.push_back(f.refFim);
    sql += " where 1 = 1";
    Filtra(sql, params, f);
    // The class BDCLAVER orders the items within an employee, and the item code settles equal
    // classes.
    sql += " order by RESC.BDCODEMP, RESC.BDCODCOL, B.BDCLAVER, V.BDCODVER";
    return Consulta(sql, params);
}

// Gives the detail texts of the pay items, from the preview or the normal detail table. An inner
// join leaves out terminations without details.
DbRows TConsultaReciboRescisao::DetalhesItens(const TFiltrosReciboRescisao& f) const {
    DbParams params;
    std::string sql =
        "select D.BDCODEMP, D.BDCODCOL, D.BDCODVER, D.BDDETALHEFND, D.BDREFVFND from " + Rescisoes(f) + " RESC "
        "join " + std::string(f.previa ? "KPXF_EMP_TVERBAFN_PREV_RESC_DET" : "KPXF_EMP_TVERBAFN_DET") + " D on D.BDCODEMP = RESC.BDCODEMP and D.BDCODCOL = RESC.BDCODCOL "
        "and D.BDREFFN = RESC.BDREFRESCISAO where 1 = 1";
    Filtra(sql, params, f);
    // The last two columns keep the lines of one item in their stored order.
    sql += " order by D.BDCODEMP, D.BDCODCOL, D.BDCODVER, D.BDORDEMDETALHE, D.BDITEMFND";
    return Consulta(sql, params);
}

// Unlike ItensRecibo, the items are an inner join, so a termination without pay items gives no
// row. The percentage BDPERCFGTSCOL may be null, as its table is a left join.
DbRows TConsultaReciboRescisao::Select_RelatorioGRRF(const TFiltrosReciboRescisao& f) const {
    DbParams params;
    std::string sql =
        "select RESC.BDCODEMP, RESC.BDCODCOL, B.BDCLAVER, V.BDVALVFN, FG.BDPERCFGTSCOL from " + Rescisoes(f) + " RESC "
        "join " + Verbas(params, f) + " V on V.BDCODEMP = RESC.BDCODEMP and V.BDCODCOL = RESC.BDCODCOL "
        "and V.BDREFFN = RESC.BDREFRESCISAO "
        "join KPX_BASE_TVERBAS B on B.BDCODVER = V.BDCODVER "
        "left join KPXF_EMP_TCOLCON_FGTSGPS FG on FG.BDCODEMP = RESC.BDCODEMP and FG.BDCODCOL = RESC.BDCODCOL and " +
        RowInForce("KPXF_EMP_TCOLCON_FGTSGPS", "FG", {"BDCODEMP", "BDCODCOL"}, "BDREFCOL") + " where 1 = 1";
    // Bound to the FG row; it comes after the parameters that Verbas pushed during the building of
    // the text.
    params.push_back(f.refFim);
    Filtra(sql, params, f);
    sql += " order by RESC.BDCODEMP, RESC.BDCODCOL, V.BDCODVER";
    return Consulta(sql, params);
}

DbRows TConsultaReciboRescisao::Select_RelatorioGRRFRescisoes(const TFiltrosReciboRescisao& f) const {
    DbParams params;
    // The FGTS bases of the month's payroll: the normal (or preview) one, or the complementary ones of the period.
    std::string bases;
    // Each branch yields the same column names, so the select below reads the bases without
    // knowing their source.
    if (f.previa || !f.Complementar()) {
        bases = std::string("(select BDCODEMP, BDCODCOL, BDREFFN, BDBFGTSFN, BDBFGTS13FN from ") +
                (f.previa ? "KPXF_EMP_TFOLHANORMAL_PREV_RESC" : "KPXF_EMP_TFOLHANORMAL") + ")";
    } else {
        // Sums the complementary payrolls of one month into one row: bases of 300 and 200 give
        // 500. Without the grouping each payroll would repeat the termination.
        bases = "(select BDCODEMP, BDCODCOL, BDREFFN, sum(BDBFGTSFC) as BDBFGTSFN, sum(BDBFGTS13FC) as BDBFGTS13FN "
                "from KPXF_EMP_TFOLHACOMP where BDDATAPAGFC between ? and ? group by BDCODEMP, BDCODCOL, BDREFFN)";
        // The bases are joined ahead of the names, so these two dates must be pushed before the
        // call of Nomes.
        params.push_back(f.pagamentoIni);
        params.push_back(f.pagamentoFim);
    }
    // A termination without a payroll keeps its row and gets 0 for both bases through coalesce.
    std::string sql =
        "select RESC.BDCODEMP, ER.BDNOMEMP, RESC.BDCODCOL, CD.BDNOMCOL, RESC.BDDATARESCISAO, RESC.BDREFRESCISAO, "
        "RESC.BDTIPOAVPREV as BDAVPREPRES, RESC.BDDATAAVPREVIO, RESC.BDCALCFGTSMESANT, "
        "cast(coalesce(FN.BDBFGTSFN, 0) as numeric(18,4)) as BDBFGTSMESFN, "
        "cast(coalesce(FN.BDBFGTS13FN, 0) as numeric(18,4)) as BDBFGTSMES13 from " + Rescisoes(f) + " RESC "
        "left join " + bases + " FN on FN.BDCODEMP = RESC.BDCODEMP and FN.BDCODCOL = RESC.BDCODCOL and "
        "FN.BDREFFN = RESC.BDREFRESCISAO";
    sql += Nomes(params, f.refFim);
    sql += " where 1 = 1";
    Filtra(sql, params, f);
    sql += f.ordemAlfabetica ? " order by RESC.BDCODEMP, CD.BDNOMCOL, RESC.BDCODCOL" : " order by RESC.BDCODEMP, RESC.BDCODCOL";
    return Consulta(sql, params);
}

// Lists the absences of kind 1 of the selected employees, whatever their date: the filter limits
// the terminations, not F.BDDATAFAL. The condition on the kind opens the where clause here.
DbRows TConsultaReciboRescisao::FaltasItens(const TFiltrosReciboRescisao& f) const {
    DbParams params;
    std::string sql =
        "select F.BDCODEMP, F.BDCODCOL, F.BDDATAFAL from " + Rescisoes(f) + " RESC "
        "join KPX_EMP_TFALTAS_ITENS F on F.BDCODEMP = RESC.BDCODEMP and F.BDCODCOL = RESC.BDCODCOL "
        "where F.BDTIPOFAL = 1";
    Filtra(sql, params, f);
    sql += " order by F.BDCODEMP, F.BDCODCOL, F.BDDATAFAL";
    return Consulta(sql, params);
}

// Gives one side of the receipt, the earnings or the deductions. The chosen side's amount is in
// BDPROVENTO in both cases, so a deduction of 80 also comes there as 80.
DbRows TConsultaReciboRescisao::ItensLista(const TFiltrosReciboRescisao& f, bool descontos, bool informativas) const {
    DbParams params;
    // One of two fixed digits, written into the text as it is; it takes no marker and leaves the
    // parameter order alone.
    const char* tipo = descontos ? "1" : "0";
    std::string sql = std::string(
        "select RESC.BDCODEMP, RESC.BDCODCOL, CD.BDNOMCOL, B.BDCLAVER, B.BDORDEMVER, V.BDCODVER, V.BDREFVFN as BDREFV, "
        "V.BDREFAUXVFN as BDREFAUXV, B.BDDESCVER, B.BDDESCREDVER, "
        "cast(iif(B.BDTIPOCODVER = ") + tipo + ", V.BDVALVFN, 0) as numeric(18,4)) as BDPROVENTO, "
        "cast(iif(B.BDTIPOCODVER = 2, abs(V.BDVALVFN), 0) as numeric(18,4)) as BDPROVENTOOUTROS "
        "from " + Rescisoes(f) + " RESC "
        "join " + Verbas(params, f) + " V on V.BDCODEMP = RESC.BDCODEMP and V.BDCODCOL = RESC.BDCODCOL "
        "and V.BDREFFN = RESC.BDREFRESCISAO "
        "join KPX_BASE_TVERBAS B on B.BDCODVER = V.BDCODVER";
    sql += Nomes(params, f.refFim);
    // The parenthesis holds the kinds together. Without it the conditions of Filtra would bind to
    // the last "or" alone, and items of other terminations would come through.
    sql += std::string(" where (B.BDTIPOCODVER = ") + tipo;
    // Informative amounts stand on the side of their sign.
    if (informativas) sql += descontos ? " or (B.BDTIPOCODVER = 2 and V.BDVALVFN < 0)" : " or (B.BDTIPOCODVER = 2 and V.BDVALVFN > 0)";
    sql += ")";
    Filtra(sql, params, f);
    sql += f.ordemAlfabetica ? " order by RESC.BDCODEMP, CD.BDNOMCOL, RESC.BDCODCOL" : " order by RESC.BDCODEMP, RESC.BDCODCOL";
    sql += ", B.BDORDEMVER, V.BDCODVER";
    return Consulta(sql, params);
}

// Sums what is left of each instalment plan after the termination's competence. With ten
// instalments of 100, six of them up to that competence, BDPARCELASRESTANTES is 4 and BDSALDOPAR
// is 400. A plan with nothing left has no row, because the instalments are an inner join.
DbRows TConsultaReciboRescisao::Select_ParcelamentosRescisao_CT(const TFiltrosReciboRescisao& f,
                                                                bool soCreditoTrabalhador) const {
    DbParams params;
    std::string sql =
        "select P.BDCODEMP, P.BDCODCOL, P.BDCODPARC, P.BDCONTRATOPAR, P.BDNOMBAN, P.BDTOTALPAR, P.BDVALORPAR, "
        "count(I.BDPARCELAPI) as BDPARCELASRESTANTES, cast(sum(I.BDVALORPI) as numeric(18,4)) as BDSALDOPAR "
        "from " + Rescisoes(f) + " RESC "
        "join KPX_EMP_TPARCELAMENTOS P on P.BDCODEMP = RESC.BDCODEMP and P.BDCODCOL = RESC.BDCODCOL "
        "join KPX_EMP_TPARCELAMENTOS_ITENS I on I.BDCODEMP = P.BDCODEMP and I.BDCODCOL = P.BDCODCOL "
        "and I.BDCODPARC = P.BDCODPARC and I.BDREFPI > RESC.BDREFRESCISAO where 1 = 1";
    if (soCreditoTrabalhador) sql += " and upper(P.BDECONSIGNADO) = 'TRUE'";
    Filtra(sql, params, f);
    // Follows the filter because grouping comes after the where clause. A plain column added to
    // the select has to be added here too.
    sql += " group by P.BDCODEMP, P.BDCODCOL, P.BDCODPARC, P.BDCONTRATOPAR, P.BDNOMBAN, P.BDTOTALPAR, P.BDVALORPAR "
           "order by P.BDCODEMP, P.BDCODCOL, P.BDCODPARC";
    return Consulta(sql, params);
}

// The join to CONF has no condition on RESC, so each termination is paired with each configured
// line: 3 terminations and 40 lines give 120 rows. Lines without a key or with a blank
// classification are left out, and the complement may be null.
DbRows TConsultaReciboRescisao::LinhasSemeadas(const TFiltrosReciboRescisao& f, bool soImprimeZerado) const {
    DbParams params;
    std::string sql =
        "select RESC.BDCODEMP, RESC.BDCODCOL, CONF.BDCHAVECONF, CONF.BDCLASSIFICACAO, CONF.BDDESCRICAO, "
        "CONF.BDIMPZERADO, CH.BDCOMPLEMENTO from " + Rescisoes(f) + " RESC "
        "join KPX_BASE_MTE_TCONFRESC CONF on CONF.BDCHAVECONF is not null and CONF.BDCLASSIFICACAO is not null "
        "and trim(CONF.BDCLASSIFICACAO) <> '' "
        "left join TCOMPLEMENTO_HIST CH on CH.BDCODCOMPHIST = CONF.BDCODCOMPHIST where 1 = 1";
    // Narrows the pairs to the lines marked to be printed with a zero amount.
    if (soImprimeZerado) sql += " and upper(CONF.BDIMPZERADO) = 'TRUE'";
    Filtra(sql, params, f);
    sql += " order by RESC.BDCODEMP, RESC.BDCODCOL, CONF.BDCHAVECONF";
    return Consulta(sql, params);
}

// Maps pay items to receipt lines for all companies, without filter or parameters. An item
// configured under two lines comes twice, and the order by class and then by key keeps the rows of
// one class together.
DbRows TConsultaReciboRescisao::SelectVerbasConfiguradas() const {
    return Consulta("select B.BDCLAVER, VC.BDCODVER, CONF.BDCHAVECONF, CONF.BDCLASSIFICACAO, CONF.BDDESCRICAO, "
                    "CH.BDCOMPLEMENTO from KPX_BASE_MTE_TVERBASCONF VC "
                    "join KPX_BASE_TVERBAS B on B.BDCODVER = VC.BDCODVER "
                    "join KPX_BASE_MTE_TCONFRESC CONF on CONF.BDCHAVECONF = VC.BDCHAVECONF "
                    "left join TCOMPLEMENTO_HIST CH on CH.BDCODCOMPHIST = CONF.BDCODCOMPHIST "
                    "order by B.BDCLAVER, CONF.BDCHAVECONF",
                    {});
}

}  // namespace pm
