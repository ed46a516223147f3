#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// The union link of employees per competence (KPX_EMP_TCOL_VINC).
class TRH_COL_VINCMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPX_EMP_TCOL_VINC";

    TRH_COL_VINCMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TRH_COL_VINCMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TRH_COL_VINCMGR>(db, owner, cad);
    }

    // The link in force at the competence (0: the latest); false when the employee has none.
    bool Select_CadFichaIR(int empresa, int colaborador, int competencia);

    // The union whose holidays the employee keeps; 0 when none.
    int GetCODSINTRAB() const { return FN("BDCODSINTRAB").AsInteger(); }
};

}  // namespace pm
