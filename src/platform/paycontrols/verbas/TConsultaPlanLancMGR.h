#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"
#include "platform/paycontrols/verbas/TPlanilhaLancMGR.h"

namespace pm {

// The stored rows of one worksheet table (its columns name it) as its consult lists them,
// with the names of company, worker, verba (and its earning/deduction kind BDTIPOCODVER), loose
// type and entry type (BDDESCRICAO); a row deleted here leaves the table.
class TConsultaPlanLancMGR : public TDAOFactory {
public:
    TConsultaPlanLancMGR(DbContext& db, TComponent* owner, bool cad, const TColunasPlanilhaLanc& colunas);
    static std::unique_ptr<TConsultaPlanLancMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad,
                                                           const TColunasPlanilhaLanc& colunas) {
        return std::make_unique<TConsultaPlanLancMGR>(db, owner, cad, colunas);
    }

    const TColunasPlanilhaLanc& Colunas() const { return *colunas_; }

    // The rows of a company and a worker (0: any) whose competence lies from `refInicial` to
    // `refFinal` (YYYYMM; an open end is 0, and a first competence alone is that competence),
    // by company, worker, date and verba. A row whose competence was not kept counts in the month
    // of its date.
    void SelectConsultaPlanLanc(int codEmp, int codCol, int refInicial, int refFinal);

private:
    const TColunasPlanilhaLanc* colunas_;
};

}  // namespace pm
