#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the branches of the banks (TBANCOS_AG).
class TBancosAgMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "TBANCOS_AG";

    TBancosAgMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TBancosAgMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TBancosAgMGR>(db, owner, cad);
    }

    // The branches of a bank by code, with the bank's name; every bank's for 0.
    void getConsultaAgencias(int banco);
};

}  // namespace pm
