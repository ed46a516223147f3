#pragma once
#include <memory>

#include "platform/paycontrols/verbas/TVerbasAssociadasMGR.h"

namespace pm {

// The employees' own standing verbas (KPXF_EMP_TVSCOL, KPXF_EMP_TVNCOL) for the associated-verbas listing.
class TVerbasSimColMGR : public TVerbasAssociadasMGR {
public:
    TVerbasSimColMGR(DbContext& db, TComponent* owner, bool cad)
        : TVerbasAssociadasMGR(db, owner, cad, TNivelVerbasAssociadas::Colaborador) {}
    static std::unique_ptr<TVerbasSimColMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TVerbasSimColMGR>(db, owner, cad);
    }

    // By companies, employee (all when none are given).
    void Select_RelacaoVerbasAssociadas(const std::vector<int>& primeiras,
                                        std::optional<int> segunda,
                                        TTipoVerbasAssociadas tipo, int competencia) {
        Seleciona(primeiras, segunda, tipo, competencia);
    }
};

}  // namespace pm
