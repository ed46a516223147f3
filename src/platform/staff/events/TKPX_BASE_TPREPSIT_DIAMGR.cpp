#include "platform/staff/events/TKPX_BASE_TPREPSIT_DIAMGR.h"

#include "platform/core/Error.h"

namespace pm {
namespace {

// eSocial category of a domestic employee (eSocial table 01).
constexpr int kCategoriaESocialDomestico = 104;

}  // namespace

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

// The employer's fifteen days are those of the "segurado empregado" (Lei 8.213/1991 art. 60 caput
// and § 3); a domestic employee is a kind of insured of his own (art. 11 II), whose benefit is due
// from the first day away.
std::string TKPX_BASE_TPREPSIT_DIAMGR::WaitingDaysAtLeaveStart(const std::string& leave) {
    const std::string mes = "(extract(year from " + leave + ".BDDATAINISEFIP) * 100 + extract(month from " + leave +
                            ".BDDATAINISEFIP))";
    // the employee's category in force then: his latest row from a competence not after it, else his first
    const std::string categoria = "(select first 1 G.BDCATEGORIAESOCIAL from KPXF_EMP_TCOLCON_FGTSGPS G where G.BDCODEMP = " +
                                  leave + ".BDCODEMP and G.BDCODCOL = " + leave + ".BDCODCOL order by iif(G.BDREFCOL <= " +
                                  mes + ", 0, 1), iif(G.BDREFCOL <= " + mes + ", -G.BDREFCOL, G.BDREFCOL))";
    // the kind's rule in force on the first day away
    const std::string regra = "(select first 1 D.BDCARENSIT from KPX_BASE_TPREPSIT_DIA D where D.BDCODSIT = " + leave +
                              ".BDCODSIT and D.BDDATASTD <= " + leave + ".BDDATAINISEFIP order by D.BDDATASTD desc)";
    return "iif(coalesce(" + categoria + ", 0) = " + std::to_string(kCategoriaESocialDomestico) + ", 0, " + regra + ")";
}

}  // namespace pm
