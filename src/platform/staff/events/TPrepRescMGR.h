#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the termination reasons (KPX_BASE_TPREPRESC): the code typed in a termination, its
// description, the eSocial reason and the FGTS fine it owes.
class TPrepRescMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPX_BASE_TPREPRESC";

    TPrepRescMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TPrepRescMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TPrepRescMGR>(db, owner, cad);
    }

    // Every reason, by code.
    void SelectConsulta() { Select(Filter(), {"BDCODPRES"}); }
};

}  // namespace pm
