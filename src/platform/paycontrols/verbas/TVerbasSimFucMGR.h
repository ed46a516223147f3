#pragma once
#include <memory>

#include "platform/paycontrols/verbas/TVerbasAssociadasMGR.h"

namespace pm {

// The standing verbas of the job functions (KPXF_FUNCOES_TVSFUC, KPXF_FUNCOES_TVNFUC)
// for the associated-verbas listing.
class TVerbasSimFucMGR : public TVerbasAssociadasMGR {
public:
    TVerbasSimFucMGR(DbContext& db, TComponent* owner, bool cad)
        : TVerbasAssociadasMGR(db, owner, cad, TNivelVerbasAssociadas::Funcao) {}
    static std::unique_ptr<TVerbasSimFucMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TVerbasSimFucMGR>(db, owner, cad);
    }

    // By function plans, function (all when none are given).
    void Select_RelacaoVerbasAssociadas(const std::vector<int>& primeiras,
                                        std::optional<int> segunda,
                                        TTipoVerbasAssociadas tipo, int competencia) {
        Seleciona(primeiras, segunda, tipo, competencia);
    }
};

}  // namespace pm
