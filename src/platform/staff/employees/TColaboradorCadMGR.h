#pragma once
#include <memory>

#include "platform/core/TReferencia_VEK.h"
#include "platform/dao/TDAOFactory.h"

namespace pm {

// Employees with the data in force at a competence: the row of KPX_EMP_TCOLCON (the one the
// manager writes) and, read only, the latest row of each satellite not after the competence
// (else the earliest) and the salary of the latest date not after its last day.
class TColaboradorCadMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPX_EMP_TCOLCON";

    TColaboradorCadMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TColaboradorCadMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TColaboradorCadMGR>(db, owner, cad);
    }

    // The one employee (no row when there is none; the columns come all the same).
    void SelectCadastro(int empresa, int colaborador, TReferencia_VEK referencia);
    // Every employee of the company, by code.
    void SelectConsulta(int empresa, TReferencia_VEK referencia);
};

}  // namespace pm
