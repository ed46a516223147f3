#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of how the employee is paid, per competence (KPXF_EMP_TCOLCON_CALC): his contract and
// form of payment (monthly, fortnightly, daily, weekly), the row of a competence in force until
// the next.
class TColConCalcMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_EMP_TCOLCON_CALC";

    TColConCalcMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {
        SetCompetenceColumn("BDREFCOL", CompetenceMatch::InForce);
    }
    static std::unique_ptr<TColConCalcMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TColConCalcMGR>(db, owner, cad);
    }

    // The row in force in the month `referencia` (YYYYMM).
    bool Select_CalculoIndividual(int codEmp, int codCol, int referencia);
};

}  // namespace pm
