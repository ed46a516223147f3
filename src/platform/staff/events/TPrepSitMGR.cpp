#include "platform/staff/events/TPrepSitMGR.h"

#include "platform/core/Errors.h"
#include "platform/db/DbContext.h"

namespace pm {
namespace {

// The kind's rule in force on a date, as a correlated select over the kind P; takes the date.
std::string RuleInForce(const std::string& column) {
    return "(select first 1 D." + column +
           " from KPX_BASE_TPREPSIT_DIA D where D.BDCODSIT = P.BDCODSIT and D.BDDATASTD <= ?"
           " order by D.BDDATASTD desc)";
}

}  // namespace

int TPrepSitMGR::GetSuspensaoSituacao(int situation) {
    Select(Filter().Where("BDCODSIT", situation));
    return !IsEmpty() && FN("BDSUSPMP").AsFlag() ? 1 : 0;
}

int TPrepSitMGR::GetGrupoSituacao(int situation) {
    Select(Filter().Where("BDCODSIT", situation));
    return IsEmpty() ? 0 : FN("BDGRUPOSIT").AsInteger();
}

void TPrepSitMGR::GetRelMedias(const std::vector<int>& situations, const TDateTime_VEK& date) {
    if (date.IsEmpty()) throw Error("a data das situações não foi informada");
    Filter::Sql where = Filter()
                            .WhereIn("BDCODSIT", std::vector<DbValue>(situations.begin(), situations.end()))
                            .Render(Db().Schema().Table(kTable), "P");
    DbParams params{date, date};
    params.insert(params.end(), where.params.begin(), where.params.end());
    CommandText("select P.BDCODSIT, P.BDDESCSIT, P.BDGRUPOSIT, P.BDSUSPMP, coalesce(" + RuleInForce("BDCODMOTESSIT") +
                    ", P.BDCODMOTESSIT) as BDCODMOTESSIT, " + RuleInForce("BDCARENSIT") +
                    " as BDCARENSIT from KPX_BASE_TPREPSIT P where " + where.text + " order by P.BDCODSIT",
                CommandMode::Open, params);
}

int TKPX_BASE_TPREPSIT_DIAMGR::GetMotivoESocial(int situation, const TDateTime_VEK& date) {
    if (date.IsEmpty()) throw Error("a data da situação não foi informada");
    CommandText("select coalesce(" + RuleInForce("BDCODMOTESSIT") +
                    ", P.BDCODMOTESSIT) as BDCODMOTESSIT from KPX_BASE_TPREPSIT P where P.BDCODSIT = ?",
                CommandMode::Open, {date, situation});
    return IsEmpty() ? 0 : FN("BDCODMOTESSIT").AsInteger();
}

}  // namespace pm
