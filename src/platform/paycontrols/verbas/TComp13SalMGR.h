#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"
#include "platform/paycontrols/verbas/CalculoNaCompetencia.h"

namespace pm {

// Manager of the stored complements of the 13th salary (KPXF_EMP_TC13SAL).
class TComp13SalMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_EMP_TC13SAL";

    TComp13SalMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TComp13SalMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TComp13SalMGR>(db, owner, cad);
    }

    // A complement paid in the competence.
    bool SearchCalculo(int codEmp, int codCol, int competencia) {
        return ExisteCalculoNaCompetencia(Db(), TCalculoArmazenado::Complemento13, codEmp, codCol, competencia);
    }
};

}  // namespace pm
