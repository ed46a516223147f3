#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Payroll parameters of companies per competence (KPXF_BASE_TEMPPAR).
class TKPXF_EmpParMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_BASE_TEMPPAR";

    TKPXF_EmpParMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TKPXF_EmpParMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TKPXF_EmpParMGR>(db, owner, cad);
    }

    // The company's parameters in force at the competence; false when it has none.
    bool Select_Provisao(int empresa, int competencia);

    // True when the 13th complement is paid in the December normal payroll.
    bool GetCALCC13NAFNEMP() const { return FN("BDCALCC13NAFNEMP").AsFlag(); }
    // Above 0 when the company protects its PDF files with a password.
    int GetSENHAARQEMP() const { return FN("BDSENHAARQEMP").AsInteger(); }
};

}  // namespace pm
