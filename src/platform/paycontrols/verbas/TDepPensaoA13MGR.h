#pragma once
#include <memory>

#include "platform/core/Currency.h"
#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the alimony paid to each dependant on the 13th-salary advances (KPXF_EMP_TA13PENSAO_DEP).
class TDepPensaoA13MGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_EMP_TA13PENSAO_DEP";

    TDepPensaoA13MGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TDepPensaoA13MGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TDepPensaoA13MGR>(db, owner, cad);
    }

    // What the employee's advances of the year's 13th salary paid as alimony (BDVALPEND), by
    // advance (BDREFA13) and dependant.
    bool Select_Calculo(int codEmp, int codCol, int ano);
    Currency GetVALPEND() const { return FN("BDVALPEND").IsNull() ? Currency() : FN("BDVALPEND").AsCurrency(); }
    int GetREFA13() const { return FN("BDREFA13").IsNull() ? 0 : FN("BDREFA13").AsInteger(); }
};

}  // namespace pm
