#pragma once
#include <memory>

#include "platform/core/TDateTime_VEK.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/paycontrols/model/TVerbasCalc.h"

namespace pm {

// Manager of the stored loose payroll's verbas (KPXF_EMP_TVERBAFA), with their register's
// description and classification.
class TKPXF_EMP_TVERBAFAMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_EMP_TVERBAFA";

    TKPXF_EMP_TVERBAFAMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TKPXF_EMP_TVERBAFAMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TKPXF_EMP_TVERBAFAMGR>(db, owner, cad);
    }

    // Positions the verbas of the loose payroll of the type on the date, in print order.
    void Select_CalculoIndividual(int codEmp, int codCol, int codTca, const TDateTime_VEK& data);
    // The verbas positioned, as the grid shows them.
    TVerbasCalc Verbas();
};

}  // namespace pm
