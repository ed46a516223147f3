#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// The alimony beneficiaries of employees (KPX_EMP_TCOLCON_BENEF).
class TRH_COLCON_BENEFMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPX_EMP_TCOLCON_BENEF";

    TRH_COLCON_BENEFMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TRH_COLCON_BENEFMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TRH_COLCON_BENEFMGR>(db, owner, cad);
    }

    // Whether the employee has a beneficiary who receives alimony.
    bool TemBeneficiarioPensao(int empresa, int colaborador);
};

}  // namespace pm
