#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the verbas of the stored 13th salaries (KPXF_EMP_TVERBA13), each with its
// classification from the verbas' register (BDCLAVER).
class TVerba13SalMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_EMP_TVERBA13";

    TVerba13SalMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TVerba13SalMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TVerba13SalMGR>(db, owner, cad);
    }

    // The verbas of the employee's 13th salary of the year, by code.
    bool Select_Calculo(int codEmp, int codCol, int ano);
};

}  // namespace pm
