#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"
#include "platform/paycontrols/verbas/PagamentosDaCompetencia.h"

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

    // For the bases consult of a complementary payroll: the payments of the competences it
    // complements, `refIni` to `refFim` (YYYYMM), made before the complement paid on `pagamento`
    // (yyyymmdd), one row each (their columns: PagamentosDaCompetencia.h).
    bool Select_CalculoFolhaComplementar(int codEmp, int codCol, int refIni, int refFim, int pagamento);
    // The same for a complement of an intermittent worker's call: every call's payroll of the
    // competence and the complements paid before this one.
    bool Select_CalculoFolhaComplementarInt(int codEmp, int codCol, int contrato, int competencia, int pagamento);

private:
    bool Pagamentos(const TPagamentosDaCompetencia& p);
};

}  // namespace pm
