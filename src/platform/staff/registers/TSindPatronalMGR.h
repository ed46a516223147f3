#pragma once
#include <memory>
#include <string>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the patronal unions (KPXF_BASE_TSINDPAT): the employers' unions to which companies
// pay the patronal union contribution, named in the companies' GRCS settings.
class TSindPatronalMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_BASE_TSINDPAT";

    TSindPatronalMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TSindPatronalMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TSindPatronalMGR>(db, owner, cad);
    }

    // Every union by code, with the names of its city, bank and branch (BDNOMCID, BDNOMBAN,
    // BDNOMAG).
    void getConsultaSindPatronal();
};

}  // namespace pm
