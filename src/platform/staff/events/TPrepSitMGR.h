#pragma once
#include <memory>
#include <vector>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the kinds of situation (KPX_BASE_TPREPSIT).
class TPrepSitMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPX_BASE_TPREPSIT";

    TPrepSitMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TPrepSitMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TPrepSitMGR>(db, owner, cad);
    }

    // 1 when the kind suspends the contract (suspension of the emergency programme), else 0.
    int GetSuspensaoSituacao(int situation);
    // The kind's group (BDGRUPOSIT); 0 for an unknown kind.
    int GetGrupoSituacao(int situation);
    // The chosen kinds, by code, with the eSocial reason and waiting days of their rules in force
    // on the date (BDCODMOTESSIT, BDCARENSIT).
    void GetRelMedias(const std::vector<int>& situations, const TDateTime_VEK& date);
};

}  // namespace pm
