#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// The employee's allocation history (KPXF_EMP_TPREPFN).
class TPrepFNMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_EMP_TPREPFN";

    TPrepFNMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TPrepFNMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TPrepFNMGR>(db, owner, cad);
    }

    // The record with its centre's or taker's name (BDNOMCTA); false when it is not stored.
    bool SelectHistorico(int empresa, int colaborador, int ordem);
};

}  // namespace pm
