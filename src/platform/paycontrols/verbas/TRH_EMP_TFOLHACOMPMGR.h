#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the indications that a complement is paid inside a normal payroll
// (RH_EMP_TFOLHACOMP): per employee, the competences it complements (BDREFINI to BDREFFIM) and
// the normal payroll's competence that pays it (BDREFPAGFN).
class TRH_EMP_TFOLHACOMPMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "RH_EMP_TFOLHACOMP";

    TRH_EMP_TFOLHACOMPMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TRH_EMP_TFOLHACOMPMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TRH_EMP_TFOLHACOMPMGR>(db, owner, cad);
    }

    // Positions the indication that the normal payroll of `refPagamento` pays a complement of the
    // employee covering any competence from `refIni` to `refFim`; false when there is none.
    bool SearchProcessoCalculo(int codEmp, int codCol, int refIni, int refFim, int refPagamento);
};

}  // namespace pm
