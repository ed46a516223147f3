#pragma once
#include <memory>

#include "platform/staff/managers/TConfigVerbasMGR.h"

namespace pm {

// The pay items that feed each group of the termination receipt (KPX_BASE_MTE_TVERBASCONF); a pay
// item may feed more than one group.
class TVerbasConfigRescisaoMTEMGR : public TConfigVerbasMGR {
public:
    static constexpr const char* kTable = "KPX_BASE_MTE_TVERBASCONF";

    TVerbasConfigRescisaoMTEMGR(DbContext& db, TComponent* owner, bool cad)
        : TConfigVerbasMGR(db, owner, cad, kTable, "BDCHAVECONF", "BDCODVER") {}
    static std::unique_ptr<TVerbasConfigRescisaoMTEMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TVerbasConfigRescisaoMTEMGR>(db, owner, cad);
    }

    // The pay items of the group with BDCODVER and BDDESCVER: the consult's second grid.
    void SelectConsultaVerbas(int64_t chave) { SelectConfigVerbas(chave); }
};

}  // namespace pm
