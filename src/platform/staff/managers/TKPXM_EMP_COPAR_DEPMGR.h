#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// The co-participations of the health-plan beneficiaries (KPXM_EMP_COPAR_DEP), and the plan rows
// an employee's payroll of a competence is apportioned by.
class TKPXM_EMP_COPAR_DEPMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXM_EMP_COPAR_DEP";

    TKPXM_EMP_COPAR_DEPMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TKPXM_EMP_COPAR_DEPMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TKPXM_EMP_COPAR_DEPMGR>(db, owner, cad);
    }

    // Of the agreements whose fees are the payroll's verbas ("Mensalidade por fórmula"): one row
    // per beneficiary whose plan is in force in the competence (BDVALORCOPAR 0), then one per
    // co-participation of the competence, of one employee or (0) of all the company's. Columns
    // BDCODCOL, BDCODDPN (0 the holder), BDCODPLACONVSAU,
    // BDCODOPERADORA, BDCODCONVENIO, BDRAZAOSOCIAL, the four verbas BDCODVERTITMENS,
    // BDCODVERDEPMENS, BDCODVERTITCOP, BDCODVERDEPCOP, BDVALORCOPAR and the plan's value
    // BDVALORPLANO; by employee, agreement, beneficiary and kind.
    void Select_ProcessoPlanoSaude(int empresa, int colaborador, int competencia);
};

}  // namespace pm
