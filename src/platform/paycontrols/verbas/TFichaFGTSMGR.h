#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the FGTS record sheet (KPXF_EMP_TFICHAFGTS): per competence and kind of movement,
// the FGTS base and deposit the employee's payrolls took.
class TFichaFGTSMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_EMP_TFICHAFGTS";

    TFichaFGTSMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TFichaFGTSMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TFichaFGTSMGR>(db, owner, cad);
    }

    // For the bases consult of a complementary payroll: the movements of the competence it complements.
    bool SelectCalculosFolhaComplementar(int codEmp, int codCol, int refIni, int refFim);
    bool SelectCalculosFolhaComplementar(int codEmp, int codCol, int competencia) {
        return SelectCalculosFolhaComplementar(codEmp, codCol, competencia, competencia);
    }
};

}  // namespace pm
