#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the loans deducted from an employee's pay (KPX_EMP_TPARCELAMENTOS) and their
// instalments per competence (KPX_EMP_TPARCELAMENTOS_ITENS).
class TKPX_EMP_TPARCELAMENTOSMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPX_EMP_TPARCELAMENTOS";

    TKPX_EMP_TPARCELAMENTOSMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TKPX_EMP_TPARCELAMENTOSMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TKPX_EMP_TPARCELAMENTOSMGR>(db, owner, cad);
    }

    // The employee's instalments due in the competence, loan by loan in the order they started:
    // rows BDCODPARC, BDDATAINI, BDREFINIPAR, BDCONTRATOPAR, BDNOMBAN, BDECONSIGNADO, BDREFPI,
    // BDPARCELAPI, BDVALORPI, BDVALORDESC, and the largest instalment the calculation found possible
    // BDMAXIMOPAR with how it was reached BDDESCCALCPAR, and the vacation's own (BDMAXIMOPAR_FER,
    // BDDESCCALCPAR_FER).
    bool GetSelect_Calc_Individual_Novo(int company, int employee, int competence);
};

}  // namespace pm
