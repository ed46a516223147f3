/*
 * Looks up kinds of situation in the manager's own dataset, so each call replaces the rows an
 * earlier one selected there. The two getters select one kind and read a single field of it;
 * GetRelMedias leaves its list open for the caller to walk.
 */
#include "platform/staff/events/TPrepSitMGR.h"

#include "platform/core/Error.h"
#include "platform/staff/events/TKPX_BASE_TPREPSIT_DIAMGR.h"
#include "platform/db/DbContext.h"

namespace pm {

int TPrepSitMGR::GetSuspensaoSituacao(int situation) {
    Select(Filter().Where("BDCODSIT", situation));
    return !IsEmpty() && FN("BDSUSPMP").AsFlag() ? 1 : 0;
}

int TPrepSitMGR::GetGrupoSituacao(int situation) {
    Select(Filter().Where("BDCODSIT", situation));
    return IsEmpty() ? 0 : FN("BDGRUPOSIT").AsInteger();
}

void TPrepSitMGR::GetRelMedias(const std::vector<int>& situations, const TDateTime_VEK& date) {
    // Without a date no rule could be picked, so this fails before any query.
    if (date.IsEmpty()) throw Error("a data das situações não foi informada");
    Filter::Sql where = Filter()
                            .WhereIn("BDCODSIT", std::vector<DbValue>(situations.begin(), situations.end()))
                            .Render(Db().Schema().Table(kTable), "P");
    // The date goes in twice, ahead of the filter's values, because both RuleInForce expressions
    // stand in the select list, before the where.
    DbParams params{date, date};
    params.insert(params.end(), where.params.begin(), where.params.end());
    CommandText("select P.BDCODSIT, P.BDDESCSIT, P.BDGRUPOSIT, P.BDSUSPMP, coalesce(" + TKPX_BASE_TPREPSIT_DIAMGR::RuleInForce("BDCODMOTESSIT") +
                    ", P.BDCODMOTESSIT) as BDCODMOTESSIT, " + TKPX_BASE_TPREPSIT_DIAMGR::RuleInForce("BDCARENSIT") +
                    " as BDCARENSIT from KPX_BASE_TPREPSIT P where " + where.text + " order by P.BDCODSIT",
                CommandMode::Open, params);
}

}  // namespace pm
