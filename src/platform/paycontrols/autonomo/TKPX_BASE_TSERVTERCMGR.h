#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// The service entries of the contributors (KPX_BASE_TSERVTERC) as the entry screen and its
// consults hold them.
class TKPX_BASE_TSERVTERCMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPX_BASE_TSERVTERC";

    TKPX_BASE_TSERVTERCMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TKPX_BASE_TSERVTERCMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TKPX_BASE_TSERVTERCMGR>(db, owner, cad);
    }

    // The services of the company and contributor (0 or less: all), with the names of their centre,
    // city, municipal activity and service type; `competencia` > 0 keeps the services of that month.
    void getConsulta(int empresa, int terceiro, int competencia = 0);
};

}  // namespace pm
