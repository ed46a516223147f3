#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// The verbas valid in a competence, as the reports that print entries look them up by code:
// BDCODVER, BDDESCVER, BDTIPOREFVER (1 hours, 2 days, 0 a plain number).
class TVerbasRefMGR : public TDAOFactory {
public:
    TVerbasRefMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, "KPX_BASE_TVERBAS") {}
    static std::unique_ptr<TVerbasRefMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TVerbasRefMGR>(db, owner, cad);
    }

    // The register keeps one version of each verba: every verba, by code.
    void Select_RelatorioPlanilhaLancamentos(int competencia);
    int GetTIPOREFVER() const { return FN("BDTIPOREFVER").AsInteger(); }
};

}  // namespace pm
