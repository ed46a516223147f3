#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the RAIS record sheet (KPXF_EMP_TFICHARAIS): per competence, the remuneration the
// employee's payrolls declare to the RAIS, by kind.
class TFichaRaisMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_EMP_TFICHARAIS";

    TFichaRaisMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TFichaRaisMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TFichaRaisMGR>(db, owner, cad);
    }

    // For the bases consult of a complementary payroll: the sheet of the competence it complements.
    bool Select_CalculoFolhaComplementar(int codEmp, int codCol, int refIni, int refFim);
    bool Select_CalculoFolhaComplementar(int codEmp, int codCol, int competencia) {
        return Select_CalculoFolhaComplementar(codEmp, codCol, competencia, competencia);
    }
};

}  // namespace pm
