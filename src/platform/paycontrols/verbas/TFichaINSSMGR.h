#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the INSS record sheet (KPXF_EMP_TFICHAINSS): per competence, the INSS bases and
// contributions of the month and of the 13th salary the employee's payrolls took.
class TFichaINSSMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_EMP_TFICHAINSS";

    TFichaINSSMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TFichaINSSMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TFichaINSSMGR>(db, owner, cad);
    }

    // For the bases consult of a complementary payroll: the sheets of the competences it
    // complements, from `refIni` to `refFim` (YYYYMM), in their order.
    bool SelectCalculosFolhaComplementar(int codEmp, int codCol, int refIni, int refFim);
    bool SelectCalculosFolhaComplementar(int codEmp, int codCol, int competencia) {
        return SelectCalculosFolhaComplementar(codEmp, codCol, competencia, competencia);
    }
};

}  // namespace pm
