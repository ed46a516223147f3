#pragma once
#include <memory>
#include <string>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// What narrows the list of reimbursement values, in the entry screen's order: company,
// employee, operator, origin, competence (YYYYMM) and provider. A zero code, competence or
// empty provider leaves that part open.
struct TFiltroReembolsoPlanoSaude {
    int empresa = 0;
    int colaborador = 0;
    int operadora = 0;
    int origem = 0;
    int competencia = 0;
    std::string prestador;
};

// Manager of the health-plan reimbursement values entered per employee
// (KPX_EMP_REEMBOLSO_PLANOSAUDE). A dependant's value carries its dependant's part in the
// companion table KPX_EMP_REEMBOLSO_PLA_SAUDE_DEP.
class TKPX_EMP_REEMBOLSO_PLANOSAUDEMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPX_EMP_REEMBOLSO_PLANOSAUDE";

    TKPX_EMP_REEMBOLSO_PLANOSAUDEMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TKPX_EMP_REEMBOLSO_PLANOSAUDEMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TKPX_EMP_REEMBOLSO_PLANOSAUDEMGR>(db, owner, cad);
    }

    TFiltroReembolsoPlanoSaude& Filtro() { return filtro_; }

    // The values the filter lets through, with the names of employee, dependant, origin and
    // operator (bdnomcol, bdnomdep, bddescorigem, bdnomeoperadora), by competence and employee.
    void getConsultaValores();
    // Removes the companion row of the current row when it is a dependant's, in the manager's
    // transaction: the row's own deletion must follow in it.
    void ExcluiParteDependente();

private:
    TFiltroReembolsoPlanoSaude filtro_;
};

}  // namespace pm
