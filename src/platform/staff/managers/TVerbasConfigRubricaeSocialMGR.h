#pragma once
#include <memory>

#include "platform/staff/managers/TConfigVerbasMGR.h"

namespace pm {

// How a change of an eSocial table item holds: from its own start (arAtual) or from the
// competence of the change on (arPosteriores, the version before is closed the month before).
enum class TCheckRefUpdate { arAtual, arPosteriores };

// The pay items of a rubrica configuration key (KPX_BASE_TRUBRICAESOCIAL_VER).
class TVerbasConfigRubricaeSocialMGR : public TConfigVerbasMGR {
public:
    static constexpr const char* kTable = "KPX_BASE_TRUBRICAESOCIAL_VER";

    TVerbasConfigRubricaeSocialMGR(DbContext& db, TComponent* owner, bool cad)
        : TConfigVerbasMGR(db, owner, cad, kTable, "BDCHAVE", "BDCODVER") {}
    static std::unique_ptr<TVerbasConfigRubricaeSocialMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TVerbasConfigRubricaeSocialMGR>(db, owner, cad);
    }

    TCheckRefUpdate FCheckRefUpdate = TCheckRefUpdate::arAtual;
};

}  // namespace pm
