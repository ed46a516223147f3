#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the normal-hours record sheet (KPXF_EMP_TFICHAHN): per verba and competence, what the
// employee's payrolls paid (origins 0, 1, 100, 101, 200) and the rows kept by hand (9999).
class TFichaHNMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_EMP_TFICHAHN";

    TFichaHNMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TFichaHNMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TFichaHNMGR>(db, owner, cad);
    }
};

}  // namespace pm
