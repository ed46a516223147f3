#pragma once
#include "platform/dao/TDAOFactory.h"

namespace pm {

// The stored CAGED exports (KPX_BASE_TEXPCAGED), one per company, kind and competence or day.
class TKPX_BASE_TEXPCAGEDMGR : public TDAOFactory {
public:
    explicit TKPX_BASE_TEXPCAGEDMGR(DbContext& db, TComponent* owner = nullptr) : TDAOFactory(db, owner, false, "KPX_BASE_TEXPCAGED") {}

    // The exports of the companies of the condition over "emp.bdcodemp" (values bound; empty for
    // all), the latest first within each company.
    void SelectConsulta(const SqlCommand& empresas);
};

}  // namespace pm
