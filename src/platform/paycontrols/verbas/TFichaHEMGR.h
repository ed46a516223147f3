#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the overtime record sheet (KPXF_EMP_TFICHAHE): per verba and competence, what the
// employee's payrolls paid (origins 0, 1, 100, 101, 200) and the rows kept by hand (9999).
class TFichaHEMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_EMP_TFICHAHE";

    TFichaHEMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TFichaHEMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TFichaHEMGR>(db, owner, cad);
    }
};

}  // namespace pm
