#pragma once
#include <memory>

#include "platform/core/Currency.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/paycontrols/verbas/CalculoNaCompetencia.h"

namespace pm {

// Manager of the stored 13th-salary advances (KPXF_EMP_TA13SAL). An advance is paid in the month
// of BDDATAPGTOA13, or in its competence BDREFA13 when no date was kept.
class TAd13SalarioMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_EMP_TA13SAL";
    static constexpr int kPagoNoMes = 0;
    static constexpr int kPagoNoMesAnterior = 1;

    TAd13SalarioMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TAd13SalarioMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TAd13SalarioMGR>(db, owner, cad);
    }

    // The employee's advances paid in the competence (BDTIPO 0) and, with `mesAnterior`, those paid
    // in the month before (BDTIPO 1), each with its FGTS as BDFGTS: what a termination of the
    // competence must still deposit.
    bool Select_Calculo_FolhaNormal(int codEmp, int codCol, int competencia, bool mesAnterior);
    // An advance of the 13th salary stored in the competence.
    bool SearchCalculo(int codEmp, int codCol, int competencia) {
        return ExisteCalculoNaCompetencia(Db(), TCalculoArmazenado::Adiantamento13, codEmp, codCol, competencia);
    }

    int GetTIPO() const { return FN("BDTIPO").AsInteger(); }
    Currency GetFGTS() const { return FN("BDFGTS").AsCurrency(); }
};

}  // namespace pm
