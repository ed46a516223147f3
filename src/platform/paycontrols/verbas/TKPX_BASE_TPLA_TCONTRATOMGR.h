#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the worksheet of verbas of an intermittent call (KPX_BASE_TPLA_TCONTRATO): one entry
// per company, employee, call BDCODCONTTI and verba, with its reference and value.
class TKPX_BASE_TPLA_TCONTRATOMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPX_BASE_TPLA_TCONTRATO";

    TKPX_BASE_TPLA_TCONTRATOMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TKPX_BASE_TPLA_TCONTRATOMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TKPX_BASE_TPLA_TCONTRATOMGR>(db, owner, cad);
    }

    // Deletes the call's entry of the verba, committed at once; false when there was none.
    static bool DeleteLanc(DbContext& db, int codEmp, int codCol, int codContTi, int codVer);
};

}  // namespace pm
