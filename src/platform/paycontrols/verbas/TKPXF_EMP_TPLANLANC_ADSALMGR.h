#pragma once
#include <memory>

#include "platform/paycontrols/verbas/TPlanilhaLancMGR.h"

namespace pm {

// Manager of the month's verba entries of the salary advance (KPXF_EMP_TPLANLANC_ADSAL): one row per company, employee, verba
// and entry date.
class TKPXF_EMP_TPLANLANC_ADSALMGR : public TPlanilhaLancMGR {
public:
    static constexpr const char* kTable = "KPXF_EMP_TPLANLANC_ADSAL";
    static constexpr TColunasPlanilhaLanc kColunas{kTable, "BDDATALANC", "BDCOMPLANC", "BDREFLANC", "BDVALLANC", false, true};

    TKPXF_EMP_TPLANLANC_ADSALMGR(DbContext& db, TComponent* owner, bool cad) : TPlanilhaLancMGR(db, owner, cad, kColunas) {}
    static std::unique_ptr<TKPXF_EMP_TPLANLANC_ADSALMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TKPXF_EMP_TPLANLANC_ADSALMGR>(db, owner, cad);
    }
};

}  // namespace pm
