#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"
#include "platform/paycontrols/model/TVerbasCalc.h"

namespace pm {

// Manager of the stored complementary payroll's verbas (KPXF_EMP_TVERBAFC), each row with the
// header's bases repeated, joined to the register's description and classification.
class TVerbaFCompMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_EMP_TVERBAFC";

    TVerbaFCompMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TVerbaFCompMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TVerbaFCompMGR>(db, owner, cad);
    }

    // Positions the verbas of the complement of competence `refFN` paid on `refFC` (YYYYMMDD), in
    // print order, with the header's kind, agreement, link and GRRF date.
    void Select_CalculoIndividual(int codEmp, int codCol, int refFN, int refFC);
    // Positions the complements of the competence paid before `refFC`: one row per complement (its
    // first verba), its bases.
    void Select_CalculoIndividual_Comp(int codEmp, int codCol, int refFC, int refFN);
    TVerbasCalc Verbas();
};

}  // namespace pm
