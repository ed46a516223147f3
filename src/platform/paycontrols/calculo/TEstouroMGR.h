#pragma once
#include <memory>

#include "platform/paycontrols/calculo/TValoresTransportadosMGR.h"

namespace pm {

// The overflows the normal payrolls stored: per competence (BDREFEST) the deductions above the
// earnings (BDVALEST), deducted in the next competence, and the kind of calculation they came
// from (BDTIPO: 0 normal payroll, 1 and 8 complementary payroll, 2 salary advance, 3 13th-salary
// advance, 4 13th salary, 5 13th-salary complement, 6 vacation).
class TEstouroMGR : public TValoresTransportadosMGR {
public:
    TEstouroMGR(DbContext& db, TComponent* owner, bool cad)
        : TValoresTransportadosMGR(db, owner, cad, "BDREFFN BDREFEST, BDVALEST, BDTIPOEST BDTIPO", "BDVALEST") {}
    static std::unique_ptr<TEstouroMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TEstouroMGR>(db, owner, cad);
    }

    int GetREFEST() const { return FN("BDREFEST").AsInteger(); }
    Currency GetVALEST() const { return FN("BDVALEST").AsCurrency(); }
    int GetTIPO() const { return FN("BDTIPO").AsInteger(); }
};

}  // namespace pm
