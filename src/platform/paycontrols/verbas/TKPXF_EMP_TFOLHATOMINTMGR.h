#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"
#include "platform/paycontrols/verbas/TDAORecontabilizavel.h"

namespace pm {

// Manager of the stored intermittent payroll apportioned per service taker
// (KPXF_EMP_TFOLHATOMINT): one per company, employee, call, taker and competence, with its verbas
// in KPXF_EMP_TVERBATOMINT. It posts the apportioned calls on-line.
class TKPXF_EMP_TFOLHATOMINTMGR : public TDAOFactory, public TDAORecontabilizavel {
public:
    static constexpr const char* kTable = "KPXF_EMP_TFOLHATOMINT";

    TKPXF_EMP_TFOLHATOMINTMGR(DbContext& db, TComponent* owner, bool cad)
        : TDAOFactory(db, owner, cad, kTable), TDAORecontabilizavel(db, TFolhaRecontabilizada::FolhaTomadorIntermitente) {}
    static std::unique_ptr<TKPXF_EMP_TFOLHATOMINTMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TKPXF_EMP_TFOLHATOMINTMGR>(db, owner, cad);
    }
};

}  // namespace pm
