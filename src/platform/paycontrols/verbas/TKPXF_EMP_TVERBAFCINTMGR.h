#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"
#include "platform/paycontrols/model/TVerbasCalc.h"

namespace pm {

// Manager of the stored complementary payroll's verbas of an intermittent call
// (KPXF_EMP_TVERBAFCINT), each row with the header's bases repeated, joined to the register's
// description and classification.
class TKPXF_EMP_TVERBAFCINTMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_EMP_TVERBAFCINT";

    TKPXF_EMP_TVERBAFCINTMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TKPXF_EMP_TVERBAFCINTMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TKPXF_EMP_TVERBAFCINTMGR>(db, owner, cad);
    }

    // Positions the verbas of the call's complement of competence `refFN` paid on `refFC`
    // (YYYYMMDD), in print order, with the header's kind, agreement and GRRF date.
    void Select_CalculoIndividual(int codEmp, int codCol, int codContTi, int refFN, int refFC);
    // Positions the call's complements of the competence paid before `refFC`: one row per
    // complement, its bases under its key (BDORDEM 1, BDREFFC, BDREFFN, BDCODCONTTI).
    void Select_CalculoIndividual_Comp(int codEmp, int codCol, int codContTi, int refFC, int refFN);
    TVerbasCalc Verbas();
};

}  // namespace pm
