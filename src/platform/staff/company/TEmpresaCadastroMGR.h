#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// The company register's record: a row of TEMPRESAS_REF (what it writes) with the company's own
// columns and its payroll parameters in force at that competence beside it, read only:
// BDCNPJEMP (TEMPRESAS), BDPAGEMP and BDPAGEMPCONTR (KPXF_BASE_TEMPCALC), BDCODINSS and BDCODIR
// (KPXF_BASE_TEMPVINC). Those columns are written by TGravadorEmpresa in the same transaction.
class TEmpresaCadastroMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "TEMPRESAS_REF";

    TEmpresaCadastroMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TEmpresaCadastroMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TEmpresaCadastroMGR>(db, owner, cad);
    }

    // The company's row of exactly that competence, with the columns above; no row when the
    // company has none there (the columns are still there, ready to Append).
    bool SelectCadastro(int empresa, int competencia);
};

}  // namespace pm
