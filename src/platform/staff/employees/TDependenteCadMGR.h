#pragma once
#include <memory>

#include "platform/core/TReferencia_VEK.h"
#include "platform/dao/TDAOFactory.h"

namespace pm {

// Dependants of an employee: the row of KPX_EMP_TDEP and, read only, its row of KPX_EMP_TDEP_REF
// in force at the competence.
class TDependenteCadMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPX_EMP_TDEP";

    TDependenteCadMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TDependenteCadMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TDependenteCadMGR>(db, owner, cad);
    }

    void SelectCadastro(int empresa, int colaborador, int dependente, TReferencia_VEK referencia);
    // The employee's dependants, by code.
    void SelectDependentes(int empresa, int colaborador, TReferencia_VEK referencia);
};

}  // namespace pm
