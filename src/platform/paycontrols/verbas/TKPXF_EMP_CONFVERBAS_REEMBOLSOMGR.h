#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the pay items of health-plan reimbursements per company
// (KPXF_EMP_TCONFVERBAS_REEMBOLSO): for the holder and the dependants, of the current year and
// of previous years. Company 0 is the setting of the companies that have none of their own.
class TKPXF_EMP_CONFVERBAS_REEMBOLSOMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_EMP_TCONFVERBAS_REEMBOLSO";

    TKPXF_EMP_CONFVERBAS_REEMBOLSOMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TKPXF_EMP_CONFVERBAS_REEMBOLSOMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TKPXF_EMP_CONFVERBAS_REEMBOLSOMGR>(db, owner, cad);
    }

    // Every company's setting, with the company's name (BDNOMEMP; the default setting for 0) and
    // the description of each pay item (BDDESCTITULAR, BDDESCDEPENDENTE, BDDESCTITULARRRA,
    // BDDESCDEPENDENTERRA), by company.
    void SelectConsulta();
};

}  // namespace pm
