/*
 * Selects employees' leaves by period, date or missing end, and gives their dates and waiting days
 * to the calculations. Most selections leave their rows open in the manager for the getters,
 * replacing the earlier result; the two that return a set of employees query in a read transaction
 * of their own instead. Period selections share kTouches and PeriodParams, whose placeholders and
 * values must keep the same order.
 */
#include "platform/staff/events/TSitColMGR.h"

#include "platform/core/Error.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/staff/events/TKPX_BASE_TPREPSIT_DIAMGR.h"

namespace pm {
namespace {

const std::string kSituationEmployee = "SIT.BDCODEMP = ? and SIT.BDCODCOL = ?";
const std::string kStartOrder = " order by SIT.BDCODEMP, SIT.BDCODCOL, SIT.BDDATAINISEFIP";

// Touches the period [?, ?]: takes first, last, first, last, first, last.
const std::string kTouches =
    "((SIT.BDDATAINISEFIP between ? and ?) or (SIT.BDDATAFIMSIT between ? and ?)"
    " or (SIT.BDDATAINISEFIP < ? and (SIT.BDDATAFIMSIT > ? or SIT.BDDATAFIMSIT is null)))";

// For March, a leave from 20/02 to 10/03 matches by its end, one from 25/03 by its start, and one
// open since 10/02 by the third test; 20/02 to 28/02 matches none. Equal dates are accepted as a
// one-day period, while a reversed one throws instead of leaving both "between" tests without a
// match.
DbParams PeriodParams(const TDateTime_VEK& first, const TDateTime_VEK& last) {
    if (first.IsEmpty() || last.IsEmpty()) throw Error("o período das situações precisa de data inicial e final");
    if (first > last)
        throw Error("o período das situações começa (" + first.ToString() + ") depois de terminar (" + last.ToString() + ")");
    return {first, last, first, last, first, last};
}

}  // namespace

// The four columns are read by position in Afastamento, so their order here and the offsets there
// must change together. The last is an expression without an alias.
std::string TSitColMGR::ColunasAfastamento(const std::string& alias) {
    return alias + ".BDDATAINISEFIP, " + alias + ".BDDATAINISIT, " + alias + ".BDDATAFIMSIT, " +
           TKPX_BASE_TPREPSIT_DIAMGR::WaitingDaysAtLeaveStart(alias);
}

// The row must hold four columns from `primeira` on: with 3, the dates are at 3, 4 and 5 and the
// waiting days at 6.
TAfastamento TSitColMGR::Afastamento(const DbRow& linha, size_t primeira) {
    return {linha[primeira].AsDate(), linha[primeira + 1].AsDate(), linha[primeira + 2].AsDate(),
            linha[primeira + 3].AsInt32()};
}

// Adds the waiting days as BDCARENSIT, which GetAfastamento reads; the selects of
// Select_RelAcompanhamento and getConsultaSituacoes do not add it, so GetAfastamento belongs after
// a selection made through here.
void TSitColMGR::SelectWhere(const std::string& condition, const DbParams& params, const std::string& order) {
    CommandText(
        "select SIT.*, PSIT.BDDESCSIT, PSIT.BDGRUPOSIT, PSIT.BDSUSPMP, " +
            TKPX_BASE_TPREPSIT_DIAMGR::WaitingDaysAtLeaveStart("SIT") +
            " BDCARENSIT from KPX_EMP_TSITCOL SIT left join KPX_BASE_TPREPSIT PSIT on PSIT.BDCODSIT = SIT.BDCODSIT where " +
            condition + order,
        CommandMode::Open, params);
}

// Appends its values to `params`, so the returned text must stand after the conditions whose
// values are already there and before those added later.
std::string TSitColMGR::PeopleCondition(const std::vector<int>& companies, const std::vector<int>& employees,
                                        DbParams& params) {
    Filter filter;
    filter.WhereIn("BDCODEMP", std::vector<DbValue>(companies.begin(), companies.end()));
    if (!employees.empty()) filter.WhereIn("BDCODCOL", std::vector<DbValue>(employees.begin(), employees.end()));
    Filter::Sql where = filter.RenderNamed("SIT");
    params.insert(params.end(), where.params.begin(), where.params.end());
    return where.text;
}

void TSitColMGR::SelectSitRef(const std::vector<int>& companies, const std::vector<int>& employees,
                              const TDateTime_VEK& first, const TDateTime_VEK& last) {
    DbParams params;
    std::string condition = PeopleCondition(companies, employees, params);
    DbParams period = PeriodParams(first, last);
    params.insert(params.end(), period.begin(), period.end());
    SelectWhere(condition + " and " + kTouches, params, kStartOrder);
}

std::set<int> TSitColMGR::ColaboradoresEmSituacaoOMesInteiro(int company, int competence) {
    const TReferencia_VEK mes(competence);
    std::set<int> colaboradores;
    Transaction t(Db().Connection(), DbContext::ReadOptions());
    // BDDATAINISIT is compared here, not the BDDATAINISEFIP used by the period selections. One
    // leave must cover the month alone: for 202402, 15/01 to 29/02 counts, but two leaves of 01 to
    // 14 and 15 to 29 do not.
    const DbRows linhas = t.Query(
        "select distinct BDCODCOL from KPX_EMP_TSITCOL where BDCODEMP = ? and BDDATAINISIT <= ? and "
        "(BDDATAFIMSIT is null or BDDATAFIMSIT >= ?)",
        {company, mes.GetPriDiaToDate(), mes.GetUltDiaToDate()});
    for (const DbRow& l : linhas.rows) colaboradores.insert(l[0].AsInt32());
    return colaboradores;
}

void TSitColMGR::Select_RelAcompanhamento(const std::vector<int>& empresas, int referenciaInicial, int referenciaFinal,
                                          bool puxaFiliais, bool agrupaFiliais) {
    DbParams params;
    // A condition that is true for each row, so the period test can follow "and" when no company
    // is given.
    std::string condicao = "1 = 1";
    if (!empresas.empty()) {
        std::string lista;
        for (int empresa : empresas) {
            lista += lista.empty() ? "?" : ", ?";
            params.push_back(empresa);
        }
        // The parentheses opened here and closed below keep the "or" of the branches from
        // bypassing the period test.
        condicao = "(SIT.BDCODEMP in (" + lista + ")";
        if (puxaFiliais) {
            condicao += " or EMP.BDCODMATRIZ in (" + lista + ")";
            // The list appears twice in the text, so its values are bound twice: companies 3 and 5
            // give 3, 5, 3, 5. The copy is needed because a vector cannot insert a range of its
            // own elements.
            const DbParams proprias = params;
            params.insert(params.end(), proprias.begin(), proprias.end());
        }
        condicao += ")";
    }
    const DbParams periodo = PeriodParams(TReferencia_VEK(referenciaInicial).GetPriDiaToDate(),
                                          TReferencia_VEK(referenciaFinal).GetUltDiaToDate());
    params.insert(params.end(), periodo.begin(), periodo.end());
    // Grouping has effect only together with `puxaFiliais`. A branch 5 whose head office is 1 is
    // listed under 1; a company without one keeps its own code.
    const std::string empresa = puxaFiliais && agrupaFiliais ? "coalesce(EMP.BDCODMATRIZ, SIT.BDCODEMP)" : "SIT.BDCODEMP";
    // "order by 1, 3" refers to the company shown and BDCODCOL by position, so inserting a column
    // before them changes the order.
    CommandText("select " + empresa +
                    " BDCODEMP, SIT.BDCODEMP BDCODEMPCOL, SIT.BDCODCOL, (select first 1 CAD.BDNOMCOL from KPX_EMP_TCOLCON_CAD CAD "
                    "where CAD.BDCODEMP = SIT.BDCODEMP and CAD.BDCODCOL = SIT.BDCODCOL order by CAD.BDREFCOL desc) BDNOMCOL, "
                    "SIT.BDCODSIT, PSIT.BDDESCSIT, SIT.BDDATAINISIT, SIT.BDDATAFIMSIT, SIT.BDDIASSIT from KPX_EMP_TSITCOL SIT "
                    "left join KPX_BASE_TPREPSIT PSIT on PSIT.BDCODSIT = SIT.BDCODSIT left join TEMPRESAS EMP on EMP.BDCODEMP = "
                    "SIT.BDCODEMP where " +
                    condicao + " and " + kTouches + " order by 1, 3, SIT.BDDATAINISEFIP",
                CommandMode::Open, params);
}

bool TSitColMGR::Select_RelMedias(int company, int employee, const TDateTime_VEK& first, const TDateTime_VEK& last) {
    DbParams params{company, employee};
    DbParams period = PeriodParams(first, last);
    params.insert(params.end(), period.begin(), period.end());
    SelectWhere(kSituationEmployee + " and " + kTouches, params, kStartOrder);
    return !IsEmpty();
}

bool TSitColMGR::Select_LastSit(int company, int employee, const TDateTime_VEK& date) {
    if (date.IsEmpty()) throw Error("a data da situação não foi informada");
    // Both limits are inclusive, so a leave ending on the date is still in force. The descending
    // order makes the latest started the current row.
    SelectWhere(kSituationEmployee + " and SIT.BDDATAINISEFIP <= ? and (SIT.BDDATAFIMSIT >= ? or SIT.BDDATAFIMSIT is null)",
                {company, employee, date, date}, " order by SIT.BDDATAINISEFIP desc");
    return !IsEmpty();
}

bool TSitColMGR::ExisteSituacaoData(int company, int employee, const TDateTime_VEK& date, const TDateTime_VEK& end) {
    // Without an end the period is the single day. An empty `date` throws in PeriodParams, and the
    // rows found replace the manager's current ones.
    return Select_RelMedias(company, employee, date, end.IsEmpty() ? date : end);
}

// True when an open situation exists, and those situations stay selected.
bool TSitColMGR::NaoTemDataFimSituacao(int company, int employee) {
    SelectWhere(kSituationEmployee + " and SIT.BDDATAFIMSIT is null", {company, employee}, kStartOrder);
    return !IsEmpty();
}

// Answers for the whole company in one query and leaves the manager's current row alone.
std::set<int> TSitColMGR::ColaboradoresSemDataFimSituacao(int company) {
    std::set<int> colaboradores;
    Transaction t(Db().Connection(), DbContext::ReadOptions());
    for (const DbRow& l :
         t.Query("select distinct BDCODCOL from KPX_EMP_TSITCOL where BDCODEMP = ? and BDDATAFIMSIT is null", {company}).rows)
        colaboradores.insert(l[0].AsInt32());
    return colaboradores;
}

void TSitColMGR::getConsultaSituacoes(const std::vector<int>& companies, const std::vector<int>& employees,
                                      int competence) {
    DbParams params;
    std::string condition = PeopleCondition(companies, employees, params);
    // Pushed after the people's values because its placeholder comes last. There is no lower
    // limit, so leaves that ended long before the competence are listed as well.
    params.push_back(TReferencia_VEK(competence).GetUltDiaToDate());
    CommandText(
        "select SIT.*, PSIT.BDDESCSIT, PSIT.BDGRUPOSIT, PSIT.BDSUSPMP, DOE.BDDESCDOE, MED.BDNOMMED, SIND.BDDESCSINTRAB"
        " from KPX_EMP_TSITCOL SIT"
        " left join KPX_BASE_TPREPSIT PSIT on PSIT.BDCODSIT = SIT.BDCODSIT"
        " left join KPX_BASE_TDOENCAS DOE on DOE.BDCODDOE = SIT.BDCODDOE"
        " left join KPX_BASE_TMEDICOS MED on MED.BDCODMED = SIT.BDCODMED"
        " left join KPX_BASE_TSINDTRAB SIND on SIND.BDCODSINTRAB = SIT.BDCODSINTRAB"
        " where " + condition + " and SIT.BDDATAINISEFIP <= ?"
        " order by SIT.BDCODEMP, SIT.BDCODCOL, SIT.BDDATAINISEFIP desc",
        CommandMode::Open, params);
}

}  // namespace pm
