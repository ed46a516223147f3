#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the other-items record sheet (KPXF_EMP_TFICHAOUTRAS): per verba and competence, what the
// employee's payrolls paid (origins 0, 1, 100, 101, 200) and the rows kept by hand (9999).
class TFichaOTMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_EMP_TFICHAOUTRAS";

    TFichaOTMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TFichaOTMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TFichaOTMGR>(db, owner, cad);
    }
};

}  // namespace pm
