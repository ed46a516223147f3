#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// The fixed salary-advance amounts (KPXF_EMP_TADSAL_FIXO): per company, employee and initial
// competence, the amount the advance pays from that competence on, until a later one.
class TKPXF_EMP_TADSAL_FIXOMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_EMP_TADSAL_FIXO";

    TKPXF_EMP_TADSAL_FIXOMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TKPXF_EMP_TADSAL_FIXOMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TKPXF_EMP_TADSAL_FIXOMGR>(db, owner, cad);
    }

    // The rows of a company and employee (0: any), with the employee's name BDNOMCOL, by
    // company, employee and initial competence.
    void Select_Consulta(int empresa, int colaborador);
};

}  // namespace pm
