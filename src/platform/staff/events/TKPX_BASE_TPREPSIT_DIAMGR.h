#pragma once
#include <memory>
#include <string>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the rules of the kinds of situation from a date on (KPX_BASE_TPREPSIT_DIA).
class TKPX_BASE_TPREPSIT_DIAMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPX_BASE_TPREPSIT_DIA";

    TKPX_BASE_TPREPSIT_DIAMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TKPX_BASE_TPREPSIT_DIAMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TKPX_BASE_TPREPSIT_DIAMGR>(db, owner, cad);
    }

    // The eSocial leave reason of the kind on the date: its rule in force then (the latest from a
    // date not after it), else the kind's own; 0 when neither names one.
    int GetMotivoESocial(int situation, const TDateTime_VEK& date);

    // A rule's column in force on a date, as a correlated select over the kind aliased P (the
    // selects of the kinds read it); takes the date as its parameter.
    static std::string RuleInForce(const std::string& column);
    // The waiting days of the leave (KPX_EMP_TSITCOL) aliased `leave` (its BDCODEMP, BDCODCOL,
    // BDCODSIT and BDDATAINISEFIP): its kind's rule in force on its first day away, none for a
    // domestic employee, whom the social security pays from that day; takes no parameter.
    static std::string WaitingDaysAtLeaveStart(const std::string& leave);
};

}  // namespace pm
