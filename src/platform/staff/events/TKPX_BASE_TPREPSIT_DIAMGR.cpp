#include "platform/staff/events/TKPX_BASE_TPREPSIT_DIAMGR.h"

#include "platform/core/Error.h"

namespace pm {

int TKPX_BASE_TPREPSIT_DIAMGR::GetMotivoESocial(int situation, const TDateTime_VEK& date) {
    if (date.IsEmpty()) throw Error("a data da situação não foi informada");
    CommandText("select coalesce(" + RuleInForce("BDCODMOTESSIT") +
                    ", P.BDCODMOTESSIT) as BDCODMOTESSIT from KPX_BASE_TPREPSIT P where P.BDCODSIT = ?",
                CommandMode::Open, {date, situation});
    return IsEmpty() ? 0 : FN("BDCODMOTESSIT").AsInteger();
}

std::string TKPX_BASE_TPREPSIT_DIAMGR::RuleInForce(const std::string& column) {
    return "(select first 1 D." + column +
           " from KPX_BASE_TPREPSIT_DIA D where D.BDCODSIT = P.BDCODSIT and D.BDDATASTD <= ?"
           " order by D.BDDATASTD desc)";
}

std::string TKPX_BASE_TPREPSIT_DIAMGR::RuleAtLeaveStart(const std::string& column, const std::string& leave) {
    return "(select first 1 D." + column + " from KPX_BASE_TPREPSIT_DIA D where D.BDCODSIT = " + leave +
           ".BDCODSIT and D.BDDATASTD <= " + leave + ".BDDATAINISEFIP order by D.BDDATASTD desc)";
}

}  // namespace pm
