#pragma once
#include "platform/dao/TDAOFactory.h"

namespace pm {

// The employees a stored CAGED export carried (KPX_EMP_TEXPCAGED).
class TKPX_EMP_TEXPCAGEDMGR : public TDAOFactory {
public:
    explicit TKPX_EMP_TEXPCAGEDMGR(DbContext& db, TComponent* owner = nullptr) : TDAOFactory(db, owner, false, "KPX_EMP_TEXPCAGED") {}

    void SelectConsulta(int empresa, int competenciaOuData, int tipo);
};

}  // namespace pm
