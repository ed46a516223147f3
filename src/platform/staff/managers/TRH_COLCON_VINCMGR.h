#pragma once
#include <memory>
#include <string>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// The class link of employees per competence (KPX_EMP_TCOLCON_VINC) with its class and group.
class TRH_COLCON_VINCMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPX_EMP_TCOLCON_VINC";

    TRH_COLCON_VINCMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TRH_COLCON_VINCMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TRH_COLCON_VINCMGR>(db, owner, cad);
    }

    // The link in force at the competence (0: the latest) with BDDESCCLA and BDGRUPOCLA; false
    // when the employee has none.
    bool Select_CadFichaIR(int empresa, int colaborador, int competencia);

    int GetCODCLA() const { return FN("BDCODCLA").AsInteger(); }
    std::string GetDESCCLA() const { return FN("BDDESCCLA").AsString(); }
    // 2 = contributor, paid by the company's contributors' rule.
    int GetGRUPOCLA() const { return FN("BDGRUPOCLA").AsInteger(); }
};

}  // namespace pm
