/*
 * Finds terminations by employee, month or projected notice and leaves the result open for the
 * getters of TRescisao. The selections differ in their condition and bound values; SelectWhere
 * supplies the common select, joins and order. Select_FGTSMesAnterior is the exception: it opens
 * payroll rows on the same cursor, so the termination getters do not apply to its result. Values
 * are bound by position, so a condition and its parameter list have to change together.
 */
#include "platform/staff/events/TRescisaoMGR.h"

#include <algorithm>

#include "platform/core/TReferencia_VEK.h"

#include "platform/staff/events/TerminationSql.h"

namespace pm {
namespace {

// These fragments are written for the alias RESC and bring no placeholder of their own: the
// parameter lists below count just the question marks written in this file.
const std::string kMonth = TerminationMonthSql("RESC");
const std::string kProjectedMonth = ProjectedNoticeMonthSql("RESC");
const std::string kEmployee = "RESC.BDCODEMP = ? and RESC.BDCODCOL = ?";

}  // namespace

// The condition may name RESC and PRES, but FASE and COL exist only when withFgtsDigital is set.
bool TRescisaoMGR::SelectWhere(const std::string& condition, DbParams params, bool withFgtsDigital) {
    std::string sql =
        "select RESC.*, PRES.BDDESCPRES, PRES.BDCODMOTESRESC, PRES.BDGRRFPRES, PRES.BDPERCMULTAFGTS,"
        " PRES.BDPERCMULTAFGTSCS, PRES.BDTIPOMOV";
    // The subquery takes the latest category row not after the termination month: with rows from
    // 202301 and 202306, a termination of 202305 gets that of 202301.
    if (withFgtsDigital)
        sql += ", FASE.BDDATAFGTSDIGITAL, COL.BDCONTRCOL, (select first 1 G.BDCATEGORIAESOCIAL from"
               " KPXF_EMP_TCOLCON_FGTSGPS G where G.BDCODEMP = RESC.BDCODEMP and G.BDCODCOL = RESC.BDCODCOL and"
               " G.BDREFCOL <= " + kMonth + " order by G.BDREFCOL desc) as BDCATEGORIAESOCIAL";
    // A left join, so a termination without a matching reason is still found.
    sql += " from KPX_EMP_TRESCISAO RESC left join KPX_BASE_TPREPRESC PRES on PRES.BDCODPRES = RESC.BDCODPRES";
    if (withFgtsDigital)
        sql += " left join KPX_ESOCIAL_TFASEAMENTO FASE on FASE.BDCODEMP = RESC.BDCODEMP"
               " left join KPX_EMP_TCOLCON COL on COL.BDCODEMP = RESC.BDCODEMP and COL.BDCODCOL = RESC.BDCODCOL";
    sql += " where " + condition + " order by RESC.BDCODEMP, RESC.BDCODCOL";
    CommandText(sql, CommandMode::Open, params);
    return !IsEmpty();
}

bool TRescisaoMGR::Select_DemitidosMes(const SqlCommand& empresas, const SqlCommand& colaboradores, int competence) {
    // A null BDTIPOMOV counts as 0, so a termination without a reason is included too.
    std::string condition = kMonth + " = ? and coalesce(PRES.BDTIPOMOV, 0) = 0";
    DbParams params{competence};
    // Text and values are appended in the same order, after the competence. A fragment holding an
    // "or" must bring its own parentheses, since it is joined with "and".
    for (const SqlCommand* c : {&empresas, &colaboradores}) {
        if (c->sql.empty()) continue;
        condition += " and " + c->sql;
        params.insert(params.end(), c->params.begin(), c->params.end());
    }
    return SelectWhere(condition, params);
}

bool TRescisaoMGR::Select_LancaRescisao(int company, int employee, int) {
    return SelectWhere(kEmployee + " and coalesce(PRES.BDTIPOMOV, 0) = 0", {company, employee});
}

bool TRescisaoMGR::Search_Calc(int company, int employee) { return SelectWhere(kEmployee, {company, employee}); }

bool TRescisaoMGR::Select_Rescisao_Calc_Ind(int company, int employee, int competence) {
    return SelectWhere(kEmployee + " and " + kMonth + " <= ?", {company, employee, competence});
}

bool TRescisaoMGR::Select_Rescisao_Calc_Ind2(int company, int employee, int competence, int paymentMonth) {
    // Months compare as YYYYMM numbers, so the default payment month 0 leaves the competence as
    // the limit; 202403 paid in 202404 also finds a termination of April.
    return SelectWhere(kEmployee + " and " + kMonth + " <= ?", {company, employee, std::max(competence, paymentMonth)});
}

bool TRescisaoMGR::Select_Rescisao_Calc_Ind3(int company, int employee, int competence, int paymentMonth) {
    return SelectWhere(kEmployee + " and " + kMonth + " <= ?", {company, employee, std::max(competence, paymentMonth)},
                       true);
}

bool TRescisaoMGR::Select_Rescisao_Calc_Intermitente(int company, int employee, int contract, int competence) {
    std::string condition = kEmployee + " and " + kMonth + " <= ?";
    DbParams params{company, employee, competence};
    if (contract > 0) {
        condition += " and " + TerminationCallSql("RESC") + " = ?";
        params.push_back(contract);
    }
    return SelectWhere(condition, params);
}

bool TRescisaoMGR::Select_FGTSMesAnterior(int company, int employee, int competence) {
    // Month arithmetic crosses the year: 202401 gives 202312.
    const int anterior = TReferencia_VEK(competence).AddMonths(-1).GetAnoMesDB();
    // The stored payroll's FGTS already holds that of the vacation paid in it.
    CommandText("select F.BDCODEMP, F.BDCODCOL, 0 as BDTIPO, coalesce(F.BDFGTSFN, 0) as BDFGTS,"
                " coalesce(F.BDFGTS13FN, 0) as BDFGTS13, cast(0 as numeric(18,4)) as BDFGTSFEFOL"
                " from KPXF_EMP_TFOLHANORMAL F where F.BDCODEMP = ? and F.BDCODCOL = ? and F.BDREFFN = ?"
                " union all"
                " select C.BDCODEMP, C.BDCODCOL, 1, coalesce(sum(C.BDFGTSFC), 0), coalesce(sum(C.BDFGTS13FC), 0),"
                " cast(0 as numeric(18,4)) from KPXF_EMP_TFOLHACOMP C where C.BDCODEMP = ? and C.BDCODCOL = ?"
                " and C.BDREFFN = ? group by C.BDCODEMP, C.BDCODCOL",
                CommandMode::Open, {company, employee, anterior, company, employee, anterior});
    // The "group by" makes the complementary half return no row when there is no such payroll; a
    // bare sum would return one row and make this answer true regardless.
    return !IsEmpty();
}

bool TRescisaoMGR::Search_Calc_Ind2_Comp(int company, int employee, int competence) {
    // Strictly before: for 202403 a termination of 202402 is found and one of 202403 is not.
    return SelectWhere(kEmployee + " and " + kMonth + " < ?", {company, employee, competence});
}

bool TRescisaoMGR::Select_CalculoComProjecao(int company, int employee, int competence) {
    // The competence is bound twice, once for each end of the span: a termination of 202403
    // projected to 202404 matches both months but not 202405.
    return SelectWhere(kEmployee + " and " + kMonth + " <= ? and " + kProjectedMonth + " >= ?",
                       {company, employee, competence, competence});
}

bool TRescisaoMGR::Search_Calc_ProjecaoAviso(int company, int employee, int competence) {
    return SelectWhere(kEmployee + " and RESC.BDPROJECAOAVISO is not null and " + kMonth + " <= ? and " +
                           kProjectedMonth + " >= ?",
                       {company, employee, competence, competence});
}

void TRescisaoMGR::getConsultaRescisoes(int company, int employee) {
    if (employee > 0)
        SelectWhere(kEmployee, {company, employee});
    else
        SelectWhere("RESC.BDCODEMP = ?", {company});
}

std::string TRescisaoMGR::GetDataRescisao_String() const {
    return IsEmpty() ? std::string() : GetDATARESCISAO().ToString();
}

}  // namespace pm
