#pragma once
#include <memory>

#include "platform/paycontrols/verbas/TVerbasAssociadasMGR.h"

namespace pm {

// The standing verbas of the companies (KPXF_EMP_TVSEMP, KPXF_EMP_TVNEMP) for the associated-verbas listing.
class TVerbasSimEmpMGR : public TVerbasAssociadasMGR {
public:
    TVerbasSimEmpMGR(DbContext& db, TComponent* owner, bool cad)
        : TVerbasAssociadasMGR(db, owner, cad, TNivelVerbasAssociadas::Empresa) {}
    static std::unique_ptr<TVerbasSimEmpMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TVerbasSimEmpMGR>(db, owner, cad);
    }

    // By companies (all when none are given).
    void Select_RelacaoVerbasAssociadas(const std::vector<int>& codigos,
                                        TTipoVerbasAssociadas tipo, int competencia) {
        Seleciona(codigos, std::nullopt, tipo, competencia);
    }
};

}  // namespace pm
