#pragma once
#include <memory>

#include "platform/paycontrols/verbas/TPlanilhaLancMGR.h"

namespace pm {

// Manager of the month's verba entries of the loose payroll (KPXF_EMP_TPLANLANC_FA): one row per company, employee, verba,
// loose-payroll type and entry date.
class TKPXF_EMP_TPLANLANC_FAMGR : public TPlanilhaLancMGR {
public:
    static constexpr const char* kTable = "KPXF_EMP_TPLANLANC_FA";
    static constexpr TColunasPlanilhaLanc kColunas{kTable, "BDDATALANCFA", "BDCOMPFA", "BDREFVFA", "BDVALVFA", true, false};

    TKPXF_EMP_TPLANLANC_FAMGR(DbContext& db, TComponent* owner, bool cad) : TPlanilhaLancMGR(db, owner, cad, kColunas) {}
    static std::unique_ptr<TKPXF_EMP_TPLANLANC_FAMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TKPXF_EMP_TPLANLANC_FAMGR>(db, owner, cad);
    }
};

}  // namespace pm
