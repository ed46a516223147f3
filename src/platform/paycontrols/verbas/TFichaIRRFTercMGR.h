#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// Manager of the self-employed income-tax sheet (KPXF_EMP_TFICHAIRRF_TERC): per company, contributor
// and service, the income tax and INSS amounts kept by hand.
class TFichaIRRFTercMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_EMP_TFICHAIRRF_TERC";

    TFichaIRRFTercMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TFichaIRRFTercMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TFichaIRRFTercMGR>(db, owner, cad);
    }
};

}  // namespace pm
