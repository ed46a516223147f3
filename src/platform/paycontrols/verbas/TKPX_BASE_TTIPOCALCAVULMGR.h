#pragma once
#include <memory>
#include <string>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the loose-payroll types (KPX_BASE_TTIPOCALCAVUL).
class TKPX_BASE_TTIPOCALCAVULMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPX_BASE_TTIPOCALCAVUL";

    TKPX_BASE_TTIPOCALCAVULMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TKPX_BASE_TTIPOCALCAVULMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TKPX_BASE_TTIPOCALCAVULMGR>(db, owner, cad);
    }

    // The type whose entries a worksheet takes; false when it is not registered.
    bool Select_ProcessoLancamentoFA(int tipo) {
        Select(Filter().Where("BDCODTCA", tipo));
        return !IsEmpty();
    }
    // Positions the type for a calculation; false when it is not registered.
    bool Select_CalculoInd(int tipo) { return Select_ProcessoLancamentoFA(tipo); }
    // The calculation kind the type is calculated as (7: profit sharing).
    int GetCODCTP() const { return IsEmpty() || FN("BDCODCTP").IsNull() ? 0 : FN("BDCODCTP").AsInteger(); }
    bool GetATIVO() const { return FN("BDATIVO").IsNull() || FN("BDATIVO").AsString() != "FALSE"; }
    std::string GetDESCTCA() const { return FN("BDDESCTCA").AsString(); }
    // The classification its entries come from; empty when the type names none.
    std::string GetCLAVER() const { return FN("BDCLAVER").AsString(); }
};

}  // namespace pm
