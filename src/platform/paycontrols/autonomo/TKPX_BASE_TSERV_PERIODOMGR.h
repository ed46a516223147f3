#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// The recurring services of the contributors (KPX_BASE_TSERV_PERIODO) as their entry screen and
// consult hold them.
class TKPX_BASE_TSERV_PERIODOMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPX_BASE_TSERV_PERIODO";

    TKPX_BASE_TSERV_PERIODOMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TKPX_BASE_TSERV_PERIODOMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TKPX_BASE_TSERV_PERIODOMGR>(db, owner, cad);
    }

    // The recurring services of the company and contributor (0 or less: all), with their centre's name.
    void getConsulta(int empresa, int terceiro);
};

}  // namespace pm
