#pragma once
#include <memory>

#include "platform/paycontrols/verbas/TVerbasAssociadasMGR.h"

namespace pm {

// The standing verbas of the workers' unions (KPXF_BASE_TVSSIND, KPXF_BASE_TVNSIND)
// for the associated-verbas listing.
class TVerbasSimSindMGR : public TVerbasAssociadasMGR {
public:
    TVerbasSimSindMGR(DbContext& db, TComponent* owner, bool cad)
        : TVerbasAssociadasMGR(db, owner, cad, TNivelVerbasAssociadas::Sindicato) {}
    static std::unique_ptr<TVerbasSimSindMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TVerbasSimSindMGR>(db, owner, cad);
    }

    // By unions (all when none are given).
    void Select_RelacaoVerbasAssociadas(const std::vector<int>& codigos,
                                        TTipoVerbasAssociadas tipo, int competencia) {
        Seleciona(codigos, std::nullopt, tipo, competencia);
    }
};

}  // namespace pm
