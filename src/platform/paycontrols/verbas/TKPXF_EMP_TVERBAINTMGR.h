#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"
#include "platform/paycontrols/calculo/TVerbasCalc.h"

namespace pm {

// Manager of the stored intermittent payroll's verbas (KPXF_EMP_TVERBAINT), per call, with their
// register's description and classification.
class TKPXF_EMP_TVERBAINTMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_EMP_TVERBAINT";

    TKPXF_EMP_TVERBAINTMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TKPXF_EMP_TVERBAINTMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TKPXF_EMP_TVERBAINTMGR>(db, owner, cad);
    }

    // Positions the verbas of the call's payroll in the competence, in print order.
    void Select_Verbas_CalcInd(int codEmp, int codCol, int codContTi, int referencia);
    // The verbas positioned, as the grid shows them.
    TVerbasCalc Verbas();
};

}  // namespace pm
