#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"
#include "platform/paycontrols/verbas/TDAORecontabilizavel.h"

namespace pm {

// Manager of the stored normal payroll apportioned per service taker (KPXF_EMP_TFOLHATOMADOR):
// one per company, employee, taker (BDORDEM) and competence, with its verbas in
// KPXF_EMP_TVERBATOMADOR. It posts the apportioned calculations on-line.
class TFolhaTomadorMGR : public TDAOFactory, public TDAORecontabilizavel {
public:
    static constexpr const char* kTable = "KPXF_EMP_TFOLHATOMADOR";

    TFolhaTomadorMGR(DbContext& db, TComponent* owner, bool cad)
        : TDAOFactory(db, owner, cad, kTable), TDAORecontabilizavel(db, TFolhaRecontabilizada::FolhaTomador) {}
    static std::unique_ptr<TFolhaTomadorMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TFolhaTomadorMGR>(db, owner, cad);
    }
};

}  // namespace pm
