#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the banks (TBANCOS), by clearing code.
class TBancosMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "TBANCOS";

    TBancosMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TBancosMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TBancosMGR>(db, owner, cad);
    }

    void getConsultaBancos();
};

}  // namespace pm
