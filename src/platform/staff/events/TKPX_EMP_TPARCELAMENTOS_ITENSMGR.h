#pragma once
#include <memory>
#include <string>

#include "platform/core/Currency.h"
#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the instalments of the loans deducted from an employee's pay
// (KPX_EMP_TPARCELAMENTOS_ITENS), one per loan, competence and instalment.
class TKPX_EMP_TPARCELAMENTOS_ITENSMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPX_EMP_TPARCELAMENTOS_ITENS";

    TKPX_EMP_TPARCELAMENTOS_ITENSMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TKPX_EMP_TPARCELAMENTOS_ITENSMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TKPX_EMP_TPARCELAMENTOS_ITENSMGR>(db, owner, cad);
    }

    // The employee's instalments of the competence as the slip tells of them: per row the loan
    // (BDCODPARC), whether it is a consigned credit (BDECONSIGNADO), its contract (BDCONTRATOPAR),
    // the instalment (BDPARCELAPI), its value (BDVALORPI) and what the payroll deducted
    // (BDVALORDESC). `parcelamento` 0: every loan.
    bool Select_ReciboSalario(int empresa, int colaborador, int competencia, int parcelamento = 0);

    bool GetECONSIGNADO() const { return FN("BDECONSIGNADO").AsString() == "TRUE"; }
    std::string GetCONTRATOPAR() const { return FN("BDCONTRATOPAR").IsNull() ? std::string() : FN("BDCONTRATOPAR").AsString(); }
    Currency GetVALORPI() const { return FN("BDVALORPI").IsNull() ? Currency() : FN("BDVALORPI").AsCurrency(); }
    Currency GetVALORDESC() const { return FN("BDVALORDESC").IsNull() ? Currency() : FN("BDVALORDESC").AsCurrency(); }
};

}  // namespace pm
