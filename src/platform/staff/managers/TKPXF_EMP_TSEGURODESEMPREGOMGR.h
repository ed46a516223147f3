#pragma once
#include <memory>

#include "platform/core/Currency.h"
#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the unemployment-insurance data of the dismissed employees
// (KPXF_EMP_TSEGURODESEMPREGO): the salaries of the months before the dismissal.
class TKPXF_EMP_TSEGURODESEMPREGOMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_EMP_TSEGURODESEMPREGO";

    TKPXF_EMP_TSEGURODESEMPREGOMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TKPXF_EMP_TSEGURODESEMPREGOMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TKPXF_EMP_TSEGURODESEMPREGOMGR>(db, owner, cad);
    }

    // The data of the terminations from `refIni` to `refFim` (YYYYMM) of the companies and
    // employees of the conditions (over BDCODEMP and BDCODCOL; all when empty), by company and
    // employee, the latest termination first.
    void Select_ReciboSalario(const SqlCommand& empresas, const SqlCommand& colaboradores, int refIni, int refFim);

    // The highest remuneration of the employee's latest unemployment-insurance data up to `refFim`
    // (YYYYMM; 0: any): the greatest of its last three salaries; zero without data.
    static Currency GetUltimoMaiorRemuneracao(DbContext& db, int empresa, int colaborador, int refFim);

    int GetCODEMP() const { return FN("BDCODEMP").AsInteger(); }
    int GetCODCOL() const { return FN("BDCODCOL").AsInteger(); }
    Currency GetSALULT() const { return FN("BDSALULT").AsCurrency(); }
};

}  // namespace pm
