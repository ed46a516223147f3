#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"
#include "platform/paycontrols/verbas/TDescritorPlanLanc.h"

namespace pm {

// The stored rows of one worksheet table (the descriptor names it) as its consult lists them,
// with the names of company, worker, verba (and its earning/deduction kind BDTIPOCODVER), loose
// type and entry type (BDDESCRICAO); a row deleted here leaves the table.
class TConsultaPlanLancMGR : public TDAOFactory {
public:
    TConsultaPlanLancMGR(DbContext& db, TComponent* owner, bool cad, const TDescritorPlanLanc& descritor);
    static std::unique_ptr<TConsultaPlanLancMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad,
                                                           const TDescritorPlanLanc& descritor) {
        return std::make_unique<TConsultaPlanLancMGR>(db, owner, cad, descritor);
    }

    const TDescritorPlanLanc& Descritor() const { return *descritor_; }

    // The rows of a company and a worker (0: any) whose competence lies from `refInicial` to
    // `refFinal` (YYYYMM; an open end is 0, and a first competence alone is that competence),
    // by company, worker, date and verba. A row whose competence was not kept counts in the month
    // of its date.
    void SelectConsultaPlanLanc(int codEmp, int codCol, int refInicial, int refFinal);

private:
    const TDescritorPlanLanc* descritor_;
};

}  // namespace pm
